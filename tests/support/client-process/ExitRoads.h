#pragma once
// The ways a user or the system asks a running client to end, each as it
// reaches the client from outside: the File menu's Exit by keyboard, the
// Ctrl+Q accelerator, the window manager's close request and the three
// signals of a logout, a terminal's Ctrl+C and a closed terminal.

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CClientProcess;

struct TExitRoad
{
  const char* pszName;
  // Empty for a signal.
  std::vector<std::string> aKeys;
  bool bCloseRequest;
  int nSignal;
};

// File > Exit first: the road the others are measured against.
const std::vector<TExitRoad>& ExitRoads();

// Sends the road's request to the client's main window.
bool RequestExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad);

} // namespace TEST
} // namespace KOLVEX
