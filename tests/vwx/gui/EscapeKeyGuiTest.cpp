// Escape pressed on the keyboard closes the About box and the help window
// as their Close buttons do. A window manager gives the windows the focus
// the key needs.

#include "GuiHarness.h"
#include "ManagedDisplay.h"
#include "VWXAboutDlg.h"
#include "VWXApplication.h"
#include "VWXFrame.h"

#include <wx/dialog.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace KOLVEX {
namespace {

using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::WaitFor;

const int ID_USER_GUIDE = 20279;

wxDialog* ActiveAboutBox()
{
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    VWX::CAboutDlg* pBox = dynamic_cast<VWX::CAboutDlg*>(pWindow);
    if (pBox != nullptr && pBox->IsShown() && pBox->IsActive())
      return pBox;
  }
  return nullptr;
}

TEST(EscapeKeyTest, EscapeClosesTheAboutBox)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    ASSERT_TRUE(WaitFor([] { return MainFrame().IsActive(); })) << "the window manager never focused the frame";
    // The box runs a loop of its own: the key comes from a timer once the
    // box has the focus, and a second timer ends a box the key left open.
    bool bKeySent = false;
    wxTimer tKey;
    tKey.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (bKeySent || ActiveAboutBox() == nullptr)
        return;
      bKeySent = true;
      TEST::Input().Char(WXK_ESCAPE);
    });
    tKey.Start(50);
    bool bForced = false;
    wxTimer tGuard;
    tGuard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* pWindow : wxTopLevelWindows)
        if (VWX::CAboutDlg* pBox = dynamic_cast<VWX::CAboutDlg*>(pWindow); pBox != nullptr && pBox->IsModal())
        {
          bForced = true;
          pBox->EndModal(wxID_ABORT);
        }
    });
    tGuard.StartOnce(10000);
    TEST::SendFrameCommand(wxID_ABOUT);
    tKey.Stop();
    tGuard.Stop();
    EXPECT_TRUE(bKeySent) << "the box never had the focus";
    EXPECT_FALSE(bForced) << "Escape left the box open";
  });
}

TEST(EscapeKeyTest, EscapeClosesTheHelpWindow)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  ::setenv("KOLVEX_HELP_DIR", KOLVEX_TEST_HELP_DIR, 1);
  RunInFullClient([] {
    TEST::SendFrameCommand(ID_USER_GUIDE);
    wxHtmlHelpController* pHelp = MainFrame().GetHelpController();
    ASSERT_NE(pHelp, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pHelp->GetFrame() != nullptr && pHelp->GetFrame()->IsActive(); }))
      << "the help window never had the focus";
    TEST::Input().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return pHelp->GetFrame() == nullptr; })) << "Escape left the help window open";
    EXPECT_EQ(wxGetApp().GetFrame(), &MainFrame()) << "the client goes on";
  });
  ::setenv("KOLVEX_HELP_DIR", "", 1);
}

} // namespace
} // namespace KOLVEX
