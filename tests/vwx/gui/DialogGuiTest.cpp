// The dialog base on the test display: the product icon, the modal-dialog
// stack of the main frame (nested runs, the guard on every way out of an
// override), the hooks, the stay-on-top rule of the workspace monitor and a
// dialog without a window.

#include "KitFixture.h"
#include "VWXApplication.h"
#include "VWXDialog.h"
#include "VWXDialogShowModalHelper.h"
#include "VWXMainFrame.h"
#include "VWXMsgBox.h"
#include "VWXMsgBoxDialog.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

#include <stdexcept>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CApplication;
using VWX::CDialog;

// Each test scripts m_pDriver before it calls ShowModal, because ShowModal returns only once a
// step has ended the dialog. The checks of the main frame's stack expect it to be empty when a
// test starts.
class DialogTest : public TEST::CKitFixture
{
protected:
  // Dereferences the main frame without a check, so it may only be called while that frame exists.
  static VWX::CFrameBase& Frame() { return *VWX::GetMainFrameBase(); }
};

// Records what the hooks saw and how deep the stack was meanwhile.
class CHookDlg : public CDialog
{
public:
  CHookDlg() : CDialog(nullptr, wxID_ANY, VCM::CString(L"Hooks")) {}
  // The int is a tag that picks this overload and its value is ignored. The base is
  // default-constructed, so the object has no window behind it, which is the state
  // DialogWithoutAWindowIsNeverShown needs.
  CHookDlg(int) {}

  void OnPreModal() override
  {
    // Counted instead of flagged, so that a hook run twice in one modal run fails the test as
    // well.
    ++m_nPre;
    // HaveModalDialogs gives the number of registered dialogs, not a yes or no. A 1 here means the
    // dialog was registered before its hook ran.
    m_nDepthInPre = VWX::GetMainFrameBase()->HaveModalDialogs();
  }
  void OnPostModal(int nResult) override
  {
    ++m_nPost;
    m_nPostResult = nResult;
    m_nDepthInPost = VWX::GetMainFrameBase()->HaveModalDialogs();
  }

  int m_nPre = 0;
  int m_nPost = 0;
  // The -1 marks a hook that never ran. It is neither a result the tests use nor a possible depth,
  // while 0 would look like a stack seen empty.
  int m_nPostResult = -1;
  int m_nDepthInPre = -1;
  int m_nDepthInPost = -1;
};

TEST_F(DialogTest, DialogWithoutAnIconGetsTheProductIconAndAnOwnIconIsKept)
{
  CHookDlg tPlain;
  m_pDriver->Script({CModalDriver::EndWith(wxID_OK)});
  tPlain.ShowModal();
  const wxIconBundle& tProduct = Frame().GetImageFactory()->GetKolvexIcon();
  // Without this check two empty bundles would pass the count comparison, and there would be no
  // icon 0 to compare.
  ASSERT_GT(tProduct.GetIconCount(), 0u);
  ASSERT_EQ(tPlain.GetIcons().GetIconCount(), tProduct.GetIconCount());
  // IsSameAs compares the shared data of the two wx objects, not their pixels, so the dialog must
  // hold the product icon itself.
  EXPECT_TRUE(tPlain.GetIcons().GetIconByIndex(0).IsSameAs(tProduct.GetIconByIndex(0)));

  CHookDlg tOwn;
  wxIcon tIcon;
  // The bitmap's content is of no interest; the icon is recognised by its size of 16 by 16 alone.
  tIcon.CopyFromBitmap(wxBitmap(16, 16));
  tOwn.SetIcon(tIcon);
  m_pDriver->Script({CModalDriver::EndWith(wxID_OK)});
  tOwn.ShowModal();
  ASSERT_EQ(tOwn.GetIcons().GetIconCount(), 1u);
  EXPECT_EQ(tOwn.GetIcons().GetIconByIndex(0).GetSize(), wxSize(16, 16));
  // Proves that the size tells the two icons apart. If the product icon were 16 by 16 too, the
  // check above would pass even for a replaced icon.
  EXPECT_NE(tProduct.GetIconByIndex(0).GetSize(), wxSize(16, 16));
}

TEST_F(DialogTest, HooksSeeTheDialogRegisteredAndPostModalGetsTheResult)
{
  // 1234 is no standard button id, so the loop also shows that a result reaches the caller and the
  // hook unchanged and is not mapped to OK or Cancel.
  const int aResults[] = {wxID_OK, wxID_CANCEL, 1234};
  for (int nResult : aResults)
  {
    // A new dialog for each result starts the counters at 0, which is what lets the expected count
    // stay 1.
    CHookDlg tDialog;
    m_pDriver->Script({CModalDriver::EndWith(nResult)});
    EXPECT_EQ(tDialog.ShowModal(), nResult);
    EXPECT_EQ(tDialog.m_nPre, 1);
    EXPECT_EQ(tDialog.m_nPost, 1);
    EXPECT_EQ(tDialog.m_nPostResult, nResult);
    EXPECT_EQ(tDialog.m_nDepthInPre, 1);
    EXPECT_EQ(tDialog.m_nDepthInPost, 1) << "the dialog leaves the stack after the hook";
    EXPECT_EQ(Frame().HaveModalDialogs(), 0);
  }
  // Closing from the title bar is a cancel.
  CHookDlg tClosed;
  m_pDriver->Script({CModalDriver::Close()});
  EXPECT_EQ(tClosed.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(tClosed.m_nPostResult, wxID_CANCEL);
}

TEST_F(DialogTest, DialogOpenedFromAnotherStacksInnerLast)
{
  CHookDlg tOuter;
  CHookDlg tInner;
  int nDepthInInner = -1;
  wxWindow* pTopInInner = nullptr;
  int nDepthAfterInner = -1;
  wxWindow* pTopAfterInner = nullptr;
  // This step runs inside the outer dialog's modal loop, and tInner.ShowModal() blocks it until
  // the inner dialog has ended. The depth therefore goes 1, 2 in the inner step, 1 after it, and 0
  // once the outer dialog has ended too.
  m_pDriver->Script({[&](wxDialog&) {
                       // Scripted while the outer list still holds its EndWith step. The inner
                       // dialog has to take this new step first; had it taken the waiting one,
                       // nDepthInInner would stay -1.
                       m_pDriver->Script({[&](wxDialog& tDialog) {
                         nDepthInInner = Frame().HaveModalDialogs();
                         pTopInInner = Frame().GetTopModalDlg();
                         tDialog.EndModal(wxID_OK);
                       }});
                       tInner.ShowModal();
                       nDepthAfterInner = Frame().HaveModalDialogs();
                       pTopAfterInner = Frame().GetTopModalDlg();
                     },
                     CModalDriver::EndWith(wxID_OK)});
  tOuter.ShowModal();
  EXPECT_EQ(nDepthInInner, 2);
  EXPECT_EQ(pTopInInner, &tInner);
  EXPECT_EQ(nDepthAfterInner, 1);
  EXPECT_EQ(pTopAfterInner, &tOuter);
  EXPECT_EQ(Frame().HaveModalDialogs(), 0);
}

// An override that does more after the modal loop, with each way out of it.
class CGuardedDlg : public CDialog
{
public:
  // The value picks what ShowModal does after the modal loop: run to its last line, return before
  // it, or leave by an exception.
  enum TExit
  {
    EXIT_NORMAL,
    EXIT_EARLY,
    EXIT_THROW
  };

  explicit CGuardedDlg(TExit nExit) : CDialog(nullptr, wxID_ANY, VCM::CString(L"Guarded")), m_nExit(nExit) {}

  int ShowModal() override
  {
    // Has to be built before the base call and live to the end of the scope. It registers the
    // dialog once, the modal run registers it a second time, and the destructor takes the first
    // entry back on a return as well as during unwinding. The depth goes 1, 2, 1, 0.
    VWX::CDialogShowModalHelper tGuard(this);
    const int nResult = CDialog::ShowModal();
    m_nDepthAfterLoop = VWX::GetMainFrameBase()->HaveModalDialogs();
    if (m_nExit == EXIT_EARLY)
      return nResult;
    if (m_nExit == EXIT_THROW)
      throw std::runtime_error("follow-up failed");
    return nResult + 1;
  }

  TExit m_nExit;
  int m_nDepthAfterLoop = -1;
};

TEST_F(DialogTest, GuardKeepsTheDialogRegisteredUntilTheOverrideReturnsByAnyWay)
{
  const CGuardedDlg::TExit aExits[] = {CGuardedDlg::EXIT_NORMAL, CGuardedDlg::EXIT_EARLY, CGuardedDlg::EXIT_THROW};
  for (CGuardedDlg::TExit nExit : aExits)
  {
    CGuardedDlg tDialog(nExit);
    int nDepthInLoop = -1;
    m_pDriver->Script({[&](wxDialog& tShown) {
      nDepthInLoop = Frame().HaveModalDialogs();
      tShown.EndModal(wxID_OK);
    }});
    // EXPECT_THROW catches the exception outside ShowModal, so the guard has already been
    // destroyed by unwinding when the depth is compared with 0 below.
    if (nExit == CGuardedDlg::EXIT_THROW)
      EXPECT_THROW(tDialog.ShowModal(), std::runtime_error);
    else
      EXPECT_NE(tDialog.ShowModal(), 0);
    EXPECT_EQ(nDepthInLoop, 2) << "guard and modal run, exit " << nExit;
    EXPECT_EQ(tDialog.m_nDepthAfterLoop, 1) << "the follow-up work still sees the dialog";
    EXPECT_EQ(Frame().HaveModalDialogs(), 0) << "exit " << nExit;
  }
}

TEST_F(DialogTest, ModalRunAsksForADeferredRaiseOnce)
{
  // One dialog is run twice, so both runs ask under the same window id and a repeated request can
  // be recognised.
  CHookDlg tDialog;
  for (int i = 0; i < 2; ++i)
  {
    m_pDriver->Script({CModalDriver::EndWith(wxID_OK)});
    tDialog.ShowModal();
  }
  // Counts the entries with this dialog's id instead of taking the length of the list, which may
  // hold requests of other windows. Two runs must leave one entry.
  int nQueued = 0;
  const VCM::CArray<long>& aRaises = wxGetApp().GetDeferredRaises();
  for (int i = 0; i < aRaises.GetCount(); ++i)
    nQueued += aRaises[i] == tDialog.GetId() ? 1 : 0;
  EXPECT_EQ(nQueued, 1);
}

TEST_F(DialogTest, DialogWithoutAWindowIsNeverShown)
{
  CHookDlg tUncreated(0);
  // No step is scripted, since no modal loop may start. The call has to come back by itself with a
  // cancel, run neither hook and leave the driver without an entered dialog.
  EXPECT_EQ(tUncreated.ShowModal(), wxID_CANCEL);
  EXPECT_EQ(tUncreated.m_nPre, 0);
  EXPECT_EQ(tUncreated.m_nPost, 0);
  EXPECT_EQ(Frame().HaveModalDialogs(), 0);
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
}

TEST_F(DialogTest, StayOnTopOnlyInTheWorkspaceMonitorWithItsCrashHandler)
{
  const CApplication::TAppMode aModes[] = {CApplication::APP_MODE_GUI, CApplication::APP_MODE_HOSTED,
                                           CApplication::APP_MODE_WS_MONITOR,
                                           CApplication::APP_MODE_WS_MONITOR_NO_CRASH_HANDLER};
  // The mode belongs to the application object, which outlives this test, so it is remembered here
  // and put back after the loop.
  const CApplication::TAppMode nWas = wxGetApp().GetAppMode();
  for (CApplication::TAppMode nMode : aModes)
  {
    wxGetApp().SetAppMode(nMode);
    const bool bOnTop = nMode == CApplication::APP_MODE_WS_MONITOR;
    // Built after the mode is set and never shown: the flag must be there once the constructor is
    // done.
    CHookDlg tDialog;
    EXPECT_EQ(tDialog.HasFlag(wxSTAY_ON_TOP), bOnTop) << "mode " << nMode;
    EXPECT_TRUE(tDialog.HasFlag(wxCAPTION)) << "only the one bit flips";

    // The message box brings a dialog of its own, so the rule is checked there a second time.
    VWX::CMessageBox tBox(nullptr, L"Kit", L"On top?", wxYES_NO, L"MsgKitOnTop");
    ASSERT_NE(tBox.GetDialog(), nullptr);
    EXPECT_EQ(tBox.GetDialog()->HasFlag(wxSTAY_ON_TOP), bOnTop) << "mode " << nMode;
  }
  wxGetApp().SetAppMode(nWas);
}

} // namespace
} // namespace KOLVEX
