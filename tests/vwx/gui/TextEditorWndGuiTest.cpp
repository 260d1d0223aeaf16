// The text editor window: the main window's edit commands reach its
// control, the toolbar's tools are the control's, its three ways of being
// filled, the save question when it closes (from a host, or by Escape),
// the pre-submit question, and saving end to end.

#include "StreamBytes.h"
#include "TextEditorFixture.h"
#include "ToolbarClick.h"
#include "VDBMIMERecord.h"
#include "VWXFindDlg.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorToolbar.h"
#include "VWXTextEditorWnd.h"

#include <wx/combobox.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>

namespace KOLVEX {
namespace {

using VWX::CTextEditorCtrl;
using VWX::CTextEditorWnd;

// Escape and the check before a submit offer these two; a close asked for by the host adds Cancel.
const std::vector<std::string> YES_NO = {"btnYes", "btnNo"};
const std::vector<std::string> YES_NO_CANCEL = {"btnYes", "btnNo", "btnCancel"};

// Records the close events that reach the window and lets them go on.
class CCloseSpy : public wxEvtHandler
{
public:
  // Overriding ProcessEvent sees the event ahead of the window's own handlers, so a close is
  // counted even if one of them vetoes it.
  bool ProcessEvent(wxEvent& event) override
  {
    if (event.GetEventType() == wxEVT_CLOSE_WINDOW)
      ++nCloses;
    return wxEvtHandler::ProcessEvent(event);
  }
  int nCloses = 0;
};

class TextEditorWndTest : public TEST::CTextEditorFixture
{
protected:
  // The window goes before the base fixture tears down. The spy comes off first because wxWidgets
  // wants pushed handlers removed before a window is destroyed; it is a member of the fixture, so
  // it is removed and not deleted.
  void TearDown() override
  {
    if (m_pWnd != nullptr)
    {
      if (m_bSpied)
        m_pWnd->RemoveEventHandler(&m_tSpy);
      m_pWnd->Destroy();
    }
    m_pWnd = nullptr;
    TEST::CTextEditorFixture::TearDown();
  }
  // Makes the given window the current one and destroys the one before it. A child window is
  // deleted at once by Destroy, so an editor pointer taken from the earlier window must not be
  // used after this call.
  CTextEditorWnd* Place(CTextEditorWnd* pWnd)
  {
    if (m_pWnd != nullptr)
    {
      if (m_bSpied)
        m_pWnd->RemoveEventHandler(&m_tSpy);
      m_pWnd->Destroy();
    }
    m_bSpied = false;
    m_pWnd = pWnd;
    m_pHost->GetSizer()->Add(pWnd, 1, wxEXPAND);
    m_pHost->Layout();
    m_pEditor = pWnd->GetEditor();
    return pWnd;
  }
  CTextEditorWnd* OpenFile(const wxString& strPath, bool bBig = false)
  {
    return Place(new CTextEditorWnd(m_pHost, strPath, VFH::encUTF8, wxBORDER_RAISED, true, bBig));
  }
  // Call it after the window is placed and once per window: the same handler can't stand twice in
  // a chain, and Place clears the flag for the next window.
  void Spy()
  {
    m_pWnd->PushEventHandler(&m_tSpy);
    m_bSpied = true;
  }
  // Goes through GetEventHandler, so a pushed handler such as the spy sees the command too.
  void Command(int nId)
  {
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    m_pWnd->GetEventHandler()->ProcessEvent(tEvent);
  }
  // True needs a handler that answered and enabled the command; a command nobody answers reads as
  // disabled.
  bool Enabled(int nId)
  {
    wxUpdateUIEvent tEvent(nId);
    m_pWnd->GetEventHandler()->ProcessEvent(tEvent);
    return tEvent.GetSetEnabled() && tEvent.GetEnabled();
  }

  CTextEditorWnd* m_pWnd = nullptr;
  CCloseSpy m_tSpy;
  // Whether the spy is on the current window's handler chain; both places that destroy the window
  // consult it.
  bool m_bSpied = false;
};

TEST_F(TextEditorWndTest, TheMainWindowsEditCommandsReachTheControl)
{
  const wxString strPath = File("a.txt", "alpha beta\n");
  OpenFile(strPath);
  CTextEditorCtrl* pEditor = m_pEditor;
  Command(20302);
  EXPECT_EQ(pEditor->GetSelectedText(), L"alpha beta\n");
  // 20171 leaves the text alone and 20301 takes "alpha" out; 20300 then puts it in at the end,
  // which shows that it reached the clipboard. 20172 and 20173 undo and redo that step.
  pEditor->SetSelection(0, 5);
  Command(20171);
  Command(20301);
  EXPECT_EQ(pEditor->GetText(), L" beta\n");
  pEditor->GotoPos(pEditor->GetLength());
  Command(20300);
  EXPECT_EQ(pEditor->GetText(), L" beta\nalpha");
  Command(20172);
  EXPECT_EQ(pEditor->GetText(), L" beta\n");
  Command(20173);
  EXPECT_EQ(pEditor->GetText(), L" beta\nalpha");
  pEditor->SetSelection(0, 1);
  Command(20166);
  EXPECT_EQ(pEditor->GetText(), L"beta\nalpha");
  Command(20105);
  EXPECT_EQ(TEST::ReadBytes(strPath), "beta\nalpha");
  EXPECT_FALSE(pEditor->IsModified());

  Command(20303);
  ASSERT_NE(pEditor->GetFindDlg(), nullptr);
  // The find commands take their text from the open dialog's box. In "beta\nalpha" the letter
  // stands at 3, 5 and 9, so two steps forward from 0 give 3 and 5, and one step back gives 3
  // again.
  pEditor->GetFindDlg()->GetFindCombo()->SetValue(L"a");
  pEditor->GotoPos(0);
  Command(20305);
  EXPECT_EQ(pEditor->GetSelectionStart(), 3);
  Command(20305);
  EXPECT_EQ(pEditor->GetSelectionStart(), 5);
  Command(20306);
  EXPECT_EQ(pEditor->GetSelectionStart(), 3);
  // The same command opens the replace dialog and, sent again, closes it.
  Command(20304);
  EXPECT_NE(pEditor->GetReplaceDlg(), nullptr);
  Command(20304);
  EXPECT_EQ(pEditor->GetReplaceDlg(), nullptr);

  // Cut, copy and delete need a selection, and undo has the earlier edits to work on. Redo, 20173,
  // is left out because the deletion above ended what could be redone.
  pEditor->SetSelection(0, 2);
  for (int nId : {20105, 20172, 20301, 20171, 20166, 20305, 20306, 20304})
    EXPECT_TRUE(Enabled(nId)) << nId;
  // A read-only text.
  Place(new CTextEditorWnd(m_pHost, L"shown from memory", wxBORDER_RAISED, false, L"a.txt"));
  // With a selection in place, the refusals below come from the text being read-only and not from
  // an empty selection; copying stays possible.
  m_pEditor->SetSelection(0, 5);
  for (int nId : {20105, 20172, 20173, 20301, 20300, 20166, 20304})
    EXPECT_FALSE(Enabled(nId)) << nId;
  EXPECT_TRUE(Enabled(20171));
}

TEST_F(TextEditorWndTest, ClickingFindOnABigToolbarOpensTheControlsDialog)
{
  OpenFile(File("a.txt", "text\n"), true);
  VWX::CTextEditorToolbar* pToolBar = nullptr;
  // The toolbar is looked up by type among the window's direct children.
  for (wxWindow* pChild : m_pWnd->GetChildren())
    if (VWX::CTextEditorToolbar* pFound = dynamic_cast<VWX::CTextEditorToolbar*>(pChild))
      pToolBar = pFound;
  ASSERT_NE(pToolBar, nullptr);
  EXPECT_EQ(pToolBar->FindById(20311)->GetNormalBitmap().GetSize(), wxSize(24, 24));
  // Brings the host to the front so that the click lands on the toolbar and not on a window above
  // it.
  m_pHost->Raise();
  ASSERT_TRUE(TEST::ClickTool(pToolBar, 20311));
  // The dialog opens when the click's event is handled, which may be after ClickTool returns,
  // hence the wait.
  EXPECT_TRUE(TEST::WaitFor([&] { return m_pEditor->GetFindDlg() != nullptr; }));
}

TEST_F(TextEditorWndTest, TheThreeWaysOfFillingTheWindow)
{
  Place(new CTextEditorWnd(m_pHost, L"from memory", wxBORDER_RAISED, false, L"a.py"));
  EXPECT_TRUE(m_pEditor->GetReadOnly());
  EXPECT_EQ(m_pEditor->GetLexer(), 2);
  // The key press goes through, but a text shown from memory does not take it.
  ASSERT_TRUE(Type('x'));
  EXPECT_EQ(m_pEditor->GetText(), L"from memory");

  // A path with no file behind it gives an empty editor; the check for no boxes at the end of the
  // test covers this case as well.
  OpenFile(Path("missing.txt"));
  EXPECT_EQ(m_pEditor->GetLength(), 0);
  OpenFile(File("a.py", "def f():\n"));
  EXPECT_EQ(m_pEditor->GetLexer(), 2);
  EXPECT_FALSE(m_pEditor->GetReadOnly());

  const wxString strTarget = File("target.txt", "t\n");
  // The target is relative, so it is resolved in the link's own directory, where target.txt was
  // just made.
  ASSERT_EQ(::symlink("target.txt", Path("link.txt").utf8_str()), 0);
  VDB::TMIMERecord tLink;
  tLink.Type = L"text/plain";
  tLink.SetSymbolicLink(true);
  Place(new CTextEditorWnd(m_pHost, nullptr, nullptr, Path("link.txt"), Path("link.txt"), L"link.txt", tLink,
                           wxBORDER_RAISED, true, false, VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr));
  EXPECT_TRUE(m_pEditor->GetReadOnly());
  EXPECT_FALSE(m_pEditor->IsEditAllowed());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TextEditorWndTest, ClosingAsksOnlyForAModifiedTextAndCancelOrAFailedSaveKeepsIt)
{
  const wxString strPath = File("a.txt", "old\n");
  OpenFile(strPath);
  // Close(false) may be vetoed, and its result says whether it was. An accepted close leaves the
  // window object alive, and Place destroys it when the next one opens.
  EXPECT_TRUE(m_pWnd->Close(false)) << "unmodified: nothing asked";
  const struct
  {
    const char* pszName;
    int nAnswer;
    bool bReadOnlyFile;
    bool bCloses;
    std::string strFile;
  } aCases[] = {
    {"Cancel", wxID_CANCEL, false, false, "old\n"},
    {"No", wxID_NO, false, true, "old\n"},
    {"Yes", wxID_YES, false, true, "new old\n"},
    {"Yes on a read-only file", wxID_YES, true, false, "old\n"},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // The file is rewritten before its mode is put back to 0644, so the case that leaves it at
    // 0444 stands last.
    TEST::WriteBytes(strPath, "old\n");
    ::chmod(strPath.utf8_str(), 0644);
    OpenFile(strPath);
    m_pEditor->InsertText(0, L"new ");
    // The mode changes after loading, so the text is opened as an ordinary editable one and the
    // save is the step that meets the read-only file.
    if (tCase.bReadOnlyFile)
      ::chmod(strPath.utf8_str(), 0444);
    m_pBoxes->clear();
    // Answers are queued before Close, which does not return until its boxes are answered. They
    // are used in order: the save question first, then the message that the file can't be written.
    AnswerBox(tCase.nAnswer);
    if (tCase.bReadOnlyFile)
      AnswerBox(wxID_OK);
    EXPECT_EQ(m_pWnd->Close(false), tCase.bCloses);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].strText, wxString::Format("Do you want to save changes to '%s'?", strPath).utf8_string());
    EXPECT_EQ(Boxes()[0].strCaption, "Save Editor Changes");
    EXPECT_EQ(Boxes()[0].aButtons, YES_NO_CANCEL);
    if (tCase.bReadOnlyFile)
    {
      ASSERT_EQ(Boxes().size(), 2u);
      EXPECT_EQ(Boxes()[1].strText, "File is Readonly. Make file writable before saving.");
    }
    EXPECT_EQ(TEST::ReadBytes(strPath), tCase.strFile);
  }
}

TEST_F(TextEditorWndTest, EscapeAsksYesOrNoAndAFailedSaveKeepsTheEditor)
{
  const wxString strPath = File("a.txt", "old\n");
  OpenFile(strPath);
  Spy();
  ASSERT_TRUE(Type(WXK_ESCAPE));
  EXPECT_EQ(m_tSpy.nCloses, 1) << "unmodified: closed without a question";
  EXPECT_TRUE(Boxes().empty());

  // The window outlives its close event, so the same editor goes on. Answering No leaves the text
  // modified, and the next Escape therefore asks again.
  m_pEditor->InsertText(0, L"new ");
  AnswerBox(wxID_NO);
  ASSERT_TRUE(Type(WXK_ESCAPE));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].aButtons, YES_NO);
  EXPECT_EQ(m_tSpy.nCloses, 2);
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\n");

  ::chmod(strPath.utf8_str(), 0444);
  AnswerBox(wxID_YES);
  AnswerBox(wxID_OK);
  ASSERT_TRUE(Type(WXK_ESCAPE));
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2].strText, "File is Readonly. Make file writable before saving.");
  // The spy would count even a vetoed close, so a count still at 2 means that no close event was
  // sent after the failed save.
  EXPECT_EQ(m_tSpy.nCloses, 2) << "the editor stays";
  EXPECT_TRUE(m_pEditor->IsModified());
}

TEST_F(TextEditorWndTest, BeforeASubmitTheAnswerSaysWhetherToGoOn)
{
  const wxString strPath = File("a.txt", "old\n");
  OpenFile(strPath);
  EXPECT_TRUE(m_pWnd->CheckForSaves());
  m_pEditor->InsertText(0, L"new ");
  AnswerBox(wxID_NO);
  // No means go on without saving, so the answer is true although the text stays modified; a save
  // that fails is what gives false.
  EXPECT_TRUE(m_pWnd->CheckForSaves());
  ::chmod(strPath.utf8_str(), 0444);
  AnswerBox(wxID_YES);
  AnswerBox(wxID_OK);
  EXPECT_FALSE(m_pWnd->CheckForSaves());
  ::chmod(strPath.utf8_str(), 0644);
  AnswerBox(wxID_YES);
  EXPECT_TRUE(m_pWnd->CheckForSaves());
  EXPECT_EQ(TEST::ReadBytes(strPath), "new old\n");
  // One box for No, two for the refused save and one for the save that works; the first call, on
  // an unmodified text, asked nothing.
  ASSERT_EQ(Boxes().size(), 4u);
  EXPECT_EQ(Boxes()[0].aButtons, YES_NO);
}

TEST_F(TextEditorWndTest, SavingThroughTheWindowReplacesTheFileWhole)
{
  const wxString strPath = File("a.txt", "old\n");
  ::chmod(strPath.utf8_str(), 0640);
  OpenFile(strPath);
  m_pEditor->AppendText(L"new\n");
  Command(20105);
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\nnew\n");
  struct stat tInfo;
  ASSERT_EQ(::stat(strPath.utf8_str(), &tInfo), 0);
  // The mask drops the file type bits. 0640 was set by hand, so a replacement that took the
  // default mode instead of the old file's would show here.
  EXPECT_EQ(tInfo.st_mode & 07777, 0640u);

  // Three times the limit set below, so the write has to fail part of the way through.
  m_pEditor->AppendText(wxString(L'x', 300000));
  rlimit tOld;
  ::getrlimit(RLIMIT_FSIZE, &tOld);
  // The default action of SIGXFSZ ends the process; with the signal ignored, a write past the
  // limit fails with an error the editor can report.
  void (*pfnOld)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tLimit = tOld;
  // Lowers the soft limit alone, since a process without privileges could not raise the hard one
  // again.
  tLimit.rlim_cur = 100000;
  ::setrlimit(RLIMIT_FSIZE, &tLimit);
  AnswerBox(wxID_OK);
  Command(20105);
  ::setrlimit(RLIMIT_FSIZE, &tOld);
  // The limit and the signal are restored before the first check, because a failing ASSERT leaves
  // the function and would pass them on to later tests.
  std::signal(SIGXFSZ, pfnOld);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText.rfind("Caught exception whilst saving file (", 0), 0u);
  // The failed save must leave the old content whole, no temporary file beside it, and the text
  // still marked as modified so that it can be saved again.
  EXPECT_EQ(TEST::ReadBytes(strPath), "old\nnew\n");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(m_pEditor->IsModified());
}

} // namespace
} // namespace KOLVEX
