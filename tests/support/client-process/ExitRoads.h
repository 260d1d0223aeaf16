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
  // The road's menu, by the key that opens it ("alt+f"), and the keys that
  // select its item; empty for the roads without a menu.
  std::string strMenuKey;
  std::vector<std::string> aSelectKeys;
  // The request's keys; empty for a signal and the close request.
  std::vector<std::string> aKeys;
  bool bCloseRequest;
  int nSignal;
};

// File > Exit first: the road the others are measured against.
const std::vector<TExitRoad>& ExitRoads();

// Takes the client to where the road's request is a single act: its menu
// open, once it is on the screen, with the item selected, or the main
// window focused for the keys. True for a road with nothing to prepare.
bool PrepareExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad);
// Sends the road's request: the keys where the focus is (the open menu or
// the main window), the close request to the main window, or the signal.
bool RequestExit(const CClientProcess& tClient, unsigned long nWindow, const TExitRoad& tRoad);

} // namespace TEST
} // namespace KOLVEX
