#include "ExitRoads.h"

#include "ClientProcess.h"

#include <csignal>

namespace KOLVEX {
namespace TEST {

// The File menu opens on its mnemonic with its first item selected; Up
// wraps round to its last item, Exit.
const std::vector<TExitRoad>& ExitRoads()
{
  static const std::vector<TExitRoad> s_aRoads = {
    {"FileExit", {"alt+f", "Up", "Return"}, false, 0},
    {"CtrlQ", {"ctrl+q"}, false, 0},
    {"CloseButton", {}, true, 0},
    {"SIGTERM", {}, false, SIGTERM},
    {"SIGINT", {}, false, SIGINT},
    {"SIGHUP", {}, false, SIGHUP},
  };
  return s_aRoads;
}

bool RequestExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad)
{
  if (!tRoad.aKeys.empty())
    return tClient.SendKeys(nWindow, tRoad.aKeys);
  if (tRoad.bCloseRequest)
    return tClient.RequestClose(nWindow);
  return tClient.Signal(tRoad.nSignal);
}

} // namespace TEST
} // namespace KOLVEX
