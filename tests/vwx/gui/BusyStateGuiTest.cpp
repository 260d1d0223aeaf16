// The application's waiting state on the test display: the wait count
// across threads, the busy cursor and the modal dialog it disables, the
// progress state, the shared progress window, and where message boxes and
// dialogs are placed.

#include "IdleDriver.h"
#include "KitFixture.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXMultiProgressDlg.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <atomic>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::App;
using TEST::Idle;



class BusyStateTest : public TEST::CKitFixture
{
protected:
  void TearDown() override
  {
    App().EnableWindowsAfterYield(true);
    TEST::CKitFixture::TearDown();
  }
};

TEST_F(BusyStateTest, WaitCountFromManyThreadsEndsAtZeroAndNeverGoesBelow)
{
  std::atomic<bool> bDone{false};
  std::atomic<int> nLowest{0};
  std::thread tWatcher([&] {
    while (!bDone)
    {
      const int nCount = App().GetWaitCount();
      if (nCount < nLowest)
        nLowest = nCount;
    }
  });
  std::vector<std::thread> aThreads;
  for (int i = 0; i < 8; ++i)
  {
    aThreads.emplace_back([] {
      for (int j = 0; j < 10000; ++j)
      {
        App().IncrementWaitCount();
        App().DecrementWaitCount();
      }
    });
  }
  for (std::thread& tThread : aThreads)
    tThread.join();
  bDone = true;
  tWatcher.join();
  EXPECT_EQ(App().GetWaitCount(), 0);
  EXPECT_EQ(nLowest.load(), 0);
  EXPECT_FALSE(App().IsInProgressAnnounced());
  EXPECT_FALSE(App().IsBusyCursorShown()) << "other threads never touch the cursor";

  App().DecrementWaitCount();
  EXPECT_EQ(App().GetWaitCount(), 0) << "an extra decrement at 0";
  App().IncrementWaitCount();
  EXPECT_EQ(App().GetWaitCount(), 1);
  App().DecrementWaitCount();
}

TEST_F(BusyStateTest, CursorOfAGuiThreadWaitGoesAtTheNextIdlePass)
{
  App().IncrementWaitCount();
  EXPECT_TRUE(wxIsBusy());
  EXPECT_TRUE(App().IsInProgressAnnounced());
  App().DecrementWaitCount();
  EXPECT_TRUE(wxIsBusy()) << "the decrement leaves the cursor";
  EXPECT_FALSE(App().IsInProgressAnnounced());
  Idle();
  EXPECT_FALSE(wxIsBusy());
  EXPECT_FALSE(App().IsBusyCursorShown());

  App().IncrementWaitCount();
  App().DecrementWaitCount();
  Idle();
  EXPECT_FALSE(wxIsBusy()) << "a second round ends the same way";
}

TEST_F(BusyStateTest, OnlyTheOneModalDialogIsDisabledAndEnabledAgain)
{
  VWX::CFrame& tFrame = *App().GetFrame();
  wxDialog* pFirst = new wxDialog(&tFrame, wxID_ANY, L"first");
  wxDialog* pSecond = new wxDialog(&tFrame, wxID_ANY, L"second");
  tFrame.RunModalDialog(pFirst);
  tFrame.RunModalDialog(pSecond);
  App().BeginBusyCursor();
  EXPECT_TRUE(pFirst->IsEnabled());
  EXPECT_TRUE(pSecond->IsEnabled()) << "with two modal dialogs neither is disabled";
  App().EndBusyCursor();

  tFrame.EndModalDialog();
  App().BeginBusyCursor();
  EXPECT_FALSE(pFirst->IsEnabled()) << "the only modal dialog takes no input while busy";
  App().EndBusyCursor();
  EXPECT_TRUE(pFirst->IsEnabled());
  EXPECT_FALSE(wxIsBusy());

  App().BeginBusyCursor();
  tFrame.EndModalDialog();
  delete pFirst;
  App().EndBusyCursor();
  EXPECT_FALSE(wxIsBusy()) << "a disabled dialog gone meanwhile is simply not found";
  delete pSecond;
}

TEST_F(BusyStateTest, EnableWindowsAfterYieldEndsTheCursorUnlessTheProgressDialogNeedsIt)
{
  for (int i = 0; i < 3; ++i)
    App().IncrementWaitCount();
  App().EnableWindowsAfterYield(true);
  EXPECT_EQ(App().GetWaitCount(), 0);
  EXPECT_FALSE(wxIsBusy());
  EXPECT_FALSE(App().IsInProgressAnnounced());

  App().GetProgressWindow();
  App().BeginProgressDlg();
  App().EnableWindowsAfterYield(false);
  EXPECT_TRUE(wxIsBusy()) << "the progress dialog is active";
  EXPECT_NE(App().GetWindowDisabler(), nullptr);
  App().EndProgressDlg();
  EXPECT_NE(App().GetWindowDisabler(), nullptr) << "the disabler stays until the cursor ends";
  App().EnableWindowsAfterYield(false);
  EXPECT_FALSE(wxIsBusy());
  EXPECT_EQ(App().GetWindowDisabler(), nullptr);
}

TEST_F(BusyStateTest, ProgressWindowIsKeptUntilItDestroysItself)
{
  VWX::CMultiProgressDlg* pFirst = App().GetProgressWindow();
  EXPECT_EQ(App().GetProgressWindow(), pFirst);
  EXPECT_EQ(App().GetProgressWindowRaw(), pFirst);
  pFirst->Show();
  EXPECT_TRUE(pFirst->Close(false));
  EXPECT_EQ(App().GetProgressWindowRaw(), nullptr);
  VWX::CMultiProgressDlg* pSecond = App().GetProgressWindow();
  EXPECT_NE(pSecond, pFirst) << "made while the first still awaits deletion";
  EXPECT_EQ(App().GetProgressWindow(), pSecond);
  wxTheApp->ProcessIdle();
}

TEST_F(BusyStateTest, MessageBoxWithoutParentGoesOnTheFocusedDialog)
{
  wxDialog tDialog(App().GetFrame(), wxID_ANY, L"focused");
  wxTextCtrl* pText = new wxTextCtrl(&tDialog, wxID_ANY);
  wxWindow* pParent = nullptr;
  int nAnswer = 0;
  m_pDriver->Script({[&](wxDialog&) { pText->SetFocus(); },
                     [&](wxDialog& tShown) {
                       m_pDriver->Answer(wxID_YES, [&](wxDialog& tBox) { pParent = tBox.GetParent(); });
                       nAnswer = App().DisplayMessage(VCM::CString(L"Go on?"), wxYES_NO, nullptr,
                                                      VCM::CString(L"Kolvex"), VCM::CString());
                       tShown.EndModal(wxID_OK);
                     }});
  tDialog.ShowModal();
  EXPECT_EQ(pParent, &tDialog);
  EXPECT_EQ(nAnswer, wxID_YES);
}

TEST_F(BusyStateTest, VisibleFrameUnderAFocusedDialogIsTheFloatingFrame)
{
  ASSERT_FALSE(App().GetFrame()->IsShown());
  VWX::CFloatingFrame* pFloating = new VWX::CFloatingFrame(false);
  pFloating->Show();
  wxDialog tDialog(pFloating, wxID_ANY, L"over the floating frame");
  wxTextCtrl* pText = new wxTextCtrl(&tDialog, wxID_ANY);
  wxWindow* pVisible = nullptr;
  wxWindow* pFocus = nullptr;
  m_pDriver->Script({[&](wxDialog&) { pText->SetFocus(); },
                     [&](wxDialog& tShown) {
                       pFocus = wxWindow::FindFocus();
                       pVisible = App().GetVisibleFrame();
                       tShown.EndModal(wxID_OK);
                     }});
  tDialog.ShowModal();
  EXPECT_EQ(pFocus, pText);
  EXPECT_EQ(pVisible, pFloating);
  pFloating->Close(true);
}

} // namespace
} // namespace KOLVEX
