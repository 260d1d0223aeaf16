#include "ExitRoads.h"

#include "ClientProcess.h"

#include <chrono>
#include <csignal>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace std::chrono_literals;

// A loaded machine may take its time to draw a menu.
const std::chrono::milliseconds MENU_WAIT = 10s;

} // namespace

// The File menu opens on its mnemonic with its first item selected; Up
// wraps round to its last item, Exit.
const std::vector<TExitRoad>& ExitRoads()
{
  static const std::vector<TExitRoad> s_aRoads = {
    {"FileExit", "alt+f", {"Up"}, {"Return"}, false, 0},
    {"CtrlQ", "", {}, {"ctrl+q"}, false, 0},
    {"CloseButton", "", {}, {}, true, 0},
    {"SIGTERM", "", {}, {}, false, SIGTERM},
    {"SIGINT", "", {}, {}, false, SIGINT},
    {"SIGHUP", "", {}, {}, false, SIGHUP},
  };
  return s_aRoads;
}

// The keys of a request go where the focus is, so that every road's
// request is one program typing its keys and no road's counts a change of
// focus.
bool PrepareExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad)
{
  if (!tRoad.strMenuKey.empty())
    return tClient.OpenMenu(nWindow, tRoad.strMenuKey, MENU_WAIT) && tClient.SendKeys(0, tRoad.aSelectKeys);
  return tRoad.aKeys.empty() || tClient.Focus(nWindow);
}

bool RequestExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad)
{
  if (!tRoad.aKeys.empty())
    return tClient.SendKeys(0, tRoad.aKeys);
  if (tRoad.bCloseRequest)
    return tClient.RequestClose(nWindow);
  return tClient.Signal(tRoad.nSignal);
}

} // namespace TEST
} // namespace KOLVEX
