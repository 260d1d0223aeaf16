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

// Opens the window with the keys, waits for it by its title and closes it
// with Escape.
bool OpenAndEscape(CClientProcess& tClient, unsigned long nMain, const std::vector<std::string>& aKeys,
                   const std::string& strTitle)
{
  if (!Keys(tClient, nMain, aKeys))
    return false;
  const unsigned long nWindow = Focused(tClient, strTitle);
  return nWindow != 0 && Keys(tClient, nWindow, {"Escape"});
}

TEST(QuietStartTest, NoGtkWarningFromStartToExit)
{
  TEST::CManagedDisplay tDisplay;
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CTempHome tHome;
  // The file dialog keeps its settings in GSettings; in memory, since the
  // test display has no session bus for dconf.
  CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY, {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)},
                                                     {"KOLVEX_HELP_DIR", std::string(KOLVEX_TEST_HELP_DIR)},
                                                     {"GSETTINGS_BACKEND", std::string("memory")}});
  const unsigned long nMain = tClient.WaitForWindow(MAIN_TITLE, 20s);
  ASSERT_NE(nMain, 0u) << tClient.ReadStderr();
  Pause();
  const std::vector<TStep> aSteps = {
    {"every menu",
     [](CClientProcess& tC, unsigned long nW) {
       for (const char* pszMenu : {"alt+f", "alt+v", "alt+t", "alt+h"})
       {
         if (!Keys(tC, nW, {pszMenu}) || !Keys(tC, nW, {"Escape"}))
           return false;
       }
       return true;
     }},
    {"the About box", [](CClientProcess& tC, unsigned long nW) {
       return OpenAndEscape(tC, nW, {"alt+h", "Up", "Return"}, "About Kolvex");
     }},
    {"the User Guide", [](CClientProcess& tC, unsigned long nW) {
       return OpenAndEscape(tC, nW, {"F1"}, "Help: Kolvex User Guide");
     }},
    {"the Administration Guide", [](CClientProcess& tC, unsigned long nW) {
       return OpenAndEscape(tC, nW, {"alt+h", "Down", "Return"}, "Help: Kolvex Administration Guide");
     }},
    {"the Options sheet", [](CClientProcess& tC, unsigned long nW) {
       return OpenAndEscape(tC, nW, {"ctrl+o"}, "Options");
     }},
    {"the log pane's Save dialog", [](CClientProcess& tC, unsigned long nW) {
       // Show Log is the View menu's last item; a right click on the pane
       // opens its menu, whose Save to File is "v".
       if (!Keys(tC, nW, {"alt+v", "Up", "Return"}) || !tC.Click(nW, 200, 60, 3))
         return false;
       Pause();
       if (!Keys(tC, 0, {"v"}))
         return false;
       const unsigned long nDialog = Focused(tC, "Save As");
       return nDialog != 0 && Keys(tC, nDialog, {"Escape"});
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
  }
}

} // namespace
} // namespace KOLVEX
