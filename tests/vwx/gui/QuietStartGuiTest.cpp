// The client run as a process, as a user would go through it: every menu of
// the menu bar, the About box, both help books, the Options sheet, the log
// pane's Save dialog, then Ctrl+Q. Its standard error holds no warning or
// critical message of GTK. It runs on a display with a window manager of its
// own: wxWidgets shows a top-level window differently when one is there
// (it waits for the frame's extents first), and a user always has one.

#include "ClientProcess.h"
#include "ManagedDisplay.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace std::chrono_literals;
using TEST::CClientProcess;

const char MAIN_TITLE[] = "Kolvex";

void Pause()
{
  ::usleep(400000);
}

// A window of the client titled so, given the focus, or 0.
unsigned long Focused(CClientProcess& tClient, const std::string& strTitle)
{
  return tClient.WaitForWindow(strTitle, 20s);
}

struct TStep
{
  const char* pszWhat;
  std::function<bool(CClientProcess&, unsigned long)> fnDo;
};

bool Keys(CClientProcess& tClient, unsigned long nWindow, const std::vector<std::string>& aKeys)
{
  const bool bSent = tClient.SendKeys(nWindow, aKeys);
  Pause();
  return bSent;
}

const std::chrono::milliseconds MENU_WAIT = 10s;

// Opens the menu of the menu bar with its key and, once it is on the
// screen, types the keys into it.
bool MenuKeys(CClientProcess& tClient, unsigned long nMain, const std::string& strMenuKey,
              const std::vector<std::string>& aKeys)
{
  return tClient.OpenMenu(nMain, strMenuKey, MENU_WAIT) && Keys(tClient, 0, aKeys);
}

// Waits for the window that was opened by its title and closes it with
// Escape.
bool EscapeFrom(CClientProcess& tClient, const std::string& strTitle)
{
  const unsigned long nWindow = Focused(tClient, strTitle);
  return nWindow != 0 && Keys(tClient, nWindow, {"Escape"});
}

TEST(QuietStartTest, NoGtkWarningFromStartToExit)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CTempHome tHome;
  // The file dialog keeps its settings in GSettings; in memory, since the
  // test display has no session bus for dconf.
  CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY, {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)},
                                                     {"KOLVEX_HELP_DIR", std::string(KOLVEX_TEST_HELP_DIR)},
                                                     {"GSETTINGS_BACKEND", std::string("memory")}});
  // The first start's wizard and repository dialog are part of the road.
  ASSERT_TRUE(tClient.PassFirstStart(20s)) << tClient.ReadStderr();
  const unsigned long nMain = tClient.WaitForWindow(MAIN_TITLE, 20s);
  ASSERT_NE(nMain, 0u) << tClient.ReadStderr();
  Pause();
  const std::vector<TStep> aSteps = {
    {"every menu",
     [](CClientProcess& tC, unsigned long nW) {
       for (const char* pszMenu : {"alt+f", "alt+v", "alt+t", "alt+h"})
       {
         if (!MenuKeys(tC, nW, pszMenu, {"Escape"}))
           return false;
       }
       return true;
     }},
    {"the About box", [](CClientProcess& tC, unsigned long nW) {
       return MenuKeys(tC, nW, "alt+h", {"Up", "Return"}) && EscapeFrom(tC, "About Kolvex");
     }},
    {"the User Guide", [](CClientProcess& tC, unsigned long nW) {
       return Keys(tC, nW, {"F1"}) && EscapeFrom(tC, "Help: Kolvex User Guide");
     }},
    {"the Administration Guide", [](CClientProcess& tC, unsigned long nW) {
       return MenuKeys(tC, nW, "alt+h", {"Down", "Return"}) && EscapeFrom(tC, "Help: Kolvex Administration Guide");
     }},
    {"the Options sheet", [](CClientProcess& tC, unsigned long nW) {
       return Keys(tC, nW, {"ctrl+o"}) && EscapeFrom(tC, "Kolvex Options");
     }},
    {"the log pane's Save dialog", [](CClientProcess& tC, unsigned long nW) {
       // Show Log is the View menu's last item; a right click on the pane
       // opens its menu, whose Save to File is "v".
       return MenuKeys(tC, nW, "alt+v", {"Up", "Return"}) && tC.Click(nW, 200, 60, 3) &&
              tC.WaitForMenu(MENU_WAIT) && Keys(tC, 0, {"v"}) && EscapeFrom(tC, "Save As");
     }},
  };
  for (const TStep& tStep : aSteps)
    EXPECT_TRUE(tStep.fnDo(tClient, nMain)) << tStep.pszWhat;
  EXPECT_TRUE(tClient.SendKeys(nMain, {"ctrl+q"}));
  EXPECT_EQ(tClient.WaitForExit(10s), 0);

  std::istringstream tLines(tClient.ReadStderr());
  for (std::string strLine; std::getline(tLines, strLine);)
  {
    EXPECT_EQ(strLine.find("Gtk-CRITICAL"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("Gtk-WARNING"), std::string::npos) << strLine;
    EXPECT_EQ(strLine.find("not supported as a keyboard accelerator"), std::string::npos) << strLine;
  }
}

} // namespace
} // namespace KOLVEX
