// The text editor's searches: the start point met again after a wrap, the
// messages and their names, the dialog's text and flags, FindText,
// replace with and without match case, replace all, the replace dialog's
// toggle, and go to line.

#include "GuiHarness.h"
#include "StreamBytes.h"
#include "TextEditorFixture.h"
#include "VWXFindDlg.h"
#include "VWXTextEditorCtrl.h"

#include <wx/combobox.h>
#include <wx/fdrepdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using VWX::CTextEditorCtrl;

// The box text is compared whole, so any rewording in the editor fails the test that reads this.
const char START_REACHED[] = "Find reached the start point of the search";

class TextEditorFindTest : public TEST::CTextEditorFixture
{
protected:
  // MakeEditor destroys the editor before, so a pointer from an earlier Show dangles once this
  // returns.
  CTextEditorCtrl* Show(const wchar_t* pszText)
  {
    CTextEditorCtrl* pEditor = MakeEditor();
    pEditor->PopulateFromString(pszText, L"a.txt", true);
    return pEditor;
  }
  // The line of the selection's start, 1-based, and the text selected.
  std::pair<int, std::string> Selected() const
  {
    // Scintilla counts lines from 0; the 1 added makes the result match the digits in the texts,
    // so a hit in "foo 2" gives 2.
    return {m_pEditor->LineFromPosition(m_pEditor->GetSelectionStart()) + 1,
            m_pEditor->GetSelectedText().utf8_string()};
  }
  void Command(int nId)
  {
    // ProcessEvent runs the handler before it returns, so a caller can check the outcome on its
    // next line without waiting.
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    m_pEditor->GetEventHandler()->ProcessEvent(tEvent);
  }
  // Stands in for the button of a find or replace dialog: nType says which button. Flags without
  // wxFR_DOWN mean a search upwards, as 0 does in SearchTable.
  void SendFind(wxEventType nType, const wchar_t* pszFind, int nFlags, const wchar_t* pszReplace = L"")
  {
    wxFindDialogEvent tEvent(nType, wxID_ANY);
    tEvent.SetFindString(pszFind);
    tEvent.SetReplaceString(pszReplace);
    tEvent.SetFlags(nFlags);
    m_pEditor->GetEventHandler()->ProcessEvent(tEvent);
  }
};

// Ctrl+F and F3 come from the keyboard, the focus given without a click;
// the find dialog's own controls are driven as a click on them would.
TEST_F(TextEditorFindTest, TheStartPointIsMetOnceAfterTheWrap)
{
  CTextEditorCtrl* pEditor = Show(L"foo 1\nfoo 2\nfoo 3\n");
  pEditor->GotoPos(pEditor->PositionFromLine(1));
  ASSERT_TRUE(FocusWithoutClick());
  ASSERT_EQ(pEditor->GetCurrentPos(), pEditor->PositionFromLine(1));
  wxUIActionSimulator& tInput = TEST::Input();
  tInput.Char('f', wxMOD_CONTROL);
  ASSERT_TRUE(TEST::WaitFor([&] { return pEditor->GetFindDlg() != nullptr; })) << "Ctrl+F opened no dialog";
  VWX::CFindDlg* pDialog = pEditor->GetFindDlg();
  pDialog->GetFindCombo()->SetValue(L"foo");
  pDialog->DoOK();
  EXPECT_EQ(Selected(), std::make_pair(2, std::string("foo")));
  pDialog->DoClose();
  EXPECT_EQ(pEditor->GetFindDlg(), nullptr);
  // F3 is a real key press and goes to whatever has the focus, so the editor must have it back
  // after the dialog closes.
  pEditor->SetFocus();
  ASSERT_TRUE(TEST::WaitFor([&] { return pEditor->HasFocus(); }));

  tInput.Char(WXK_F3);
  Settle();
  EXPECT_EQ(Selected().first, 3);
  tInput.Char(WXK_F3);
  Settle();
  EXPECT_EQ(Selected().first, 1);
  EXPECT_TRUE(Boxes().empty());
  // The answer is queued before the key, since the box is modal and would otherwise wait for a
  // reply.
  AnswerBox(wxID_OK);
  tInput.Char(WXK_F3);
  Settle();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, START_REACHED);
  EXPECT_EQ(Boxes()[0].strCaption, "Find");
  EXPECT_EQ(Selected(), std::make_pair(1, std::string("foo")));
  tInput.Char(WXK_F3);
  Settle();
  EXPECT_EQ(Selected().first, 2);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(TextEditorFindTest, SearchTable)
{
  CTextEditorCtrl* pEditor = Show(L"foo 1\nfoo 2\nFOO 3\n");
  EXPECT_FALSE(pEditor->DoFind(true)) << "no search text";
  // Position 8 lies inside the second line ("foo 1\n" is 6 long), so the checks below can tell a
  // caret left alone from one sent to either end of the text.
  pEditor->GotoPos(8);
  AnswerBox(wxID_OK);
  SendFind(wxEVT_FIND, L"zzz", wxFR_DOWN);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].strText, "Cannot find 'zzz'");
  EXPECT_EQ(pEditor->GetCurrentPos(), 8);
  EXPECT_EQ(pEditor->GetSelectedText(), L"");

  // One occurrence: found again and again, without a message.
  pEditor = Show(L"one bar here\n");
  // The match starts at 4, after "one ". Every further search wraps to the same place and still
  // returns true.
  SendFind(wxEVT_FIND, L"bar", wxFR_DOWN);
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_TRUE(pEditor->DoFind(true));
    EXPECT_EQ(pEditor->GetSelectionStart(), 4);
  }
  // Boxes() adds up over the whole test, so the 1 is still the box for 'zzz'.
  EXPECT_EQ(Boxes().size(), 1u);

  // Up from the start wraps to the last one and passes the start point:
  // the box under its own name, whose kept answer shows nothing.
  WriteSettings("[Dlgs/MsgFindReachedStartPoint2]\nshow=0\nretcode=5100\n");
  pEditor = Show(L"foo 1\nfoo 2\nfoo 3\n");
  SendFind(wxEVT_FIND, L"foo", 0);
  EXPECT_EQ(Selected().first, 3);
  EXPECT_TRUE(pEditor->DoFind(false));
  EXPECT_EQ(Selected().first, 2);
  EXPECT_TRUE(pEditor->DoFind(false));
  EXPECT_EQ(Selected().first, 1);
  // Returns true although the selection does not move: the start point was met, which is not a
  // failed search.
  EXPECT_TRUE(pEditor->DoFind(false));
  EXPECT_EQ(Selected().first, 1) << "the selection before the start point comes back";
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(pEditor->DoFind(false));
  EXPECT_EQ(Selected().first, 3);
}

TEST_F(TextEditorFindTest, TheOpenDialogsTextAndTheLastFlagsDecide)
{
  CTextEditorCtrl* pEditor = Show(L"foo 1\nFoo 2\nfoo 3\nbar\n");
  Command(CTextEditorCtrl::ID_FIND);
  ASSERT_NE(pEditor->GetFindDlg(), nullptr);
  pEditor->GetFindDlg()->GetFindCombo()->SetValue(L"foo");
  SendFind(wxEVT_FIND, L"foo", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_EQ(Selected().first, 1);
  EXPECT_TRUE(pEditor->DoFind(true));
  EXPECT_EQ(Selected().first, 3) << "match case skips Foo";
  // Only the dialog's field changes and no find event is sent, so "bar" can reach the search only
  // if the next command reads the open dialog.
  pEditor->GetFindDlg()->GetFindCombo()->SetValue(L"bar");
  Command(CTextEditorCtrl::ID_FIND_NEXT);
  EXPECT_EQ(Selected(), std::make_pair(4, std::string("bar")));
  EXPECT_EQ(pEditor->GetFindText(), L"bar");
  pEditor->GetFindDlg()->DoClose();

  // FindText ignores case whatever the search before it.
  pEditor->FindText(L"FOO", 3);
  EXPECT_EQ(Selected(), std::make_pair(3, std::string("foo")));
  EXPECT_EQ(pEditor->GetFindFlags(), 0);
  pEditor->FindText(L"FOO", 2);
  EXPECT_EQ(Selected(), std::make_pair(2, std::string("Foo")));
}

TEST_F(TextEditorFindTest, ReplaceHonoursMatchCaseAndReplaceAllEnds)
{
  CTextEditorCtrl* pEditor = Show(L"Foo x foo y\n");
  pEditor->SetSelection(0, 3);
  // With match case the selected "Foo" is no match, so nothing is replaced and the search just
  // moves on to the "foo" at 6, after "Foo x ".
  SendFind(wxEVT_FIND_REPLACE, L"foo", wxFR_DOWN | wxFR_MATCHCASE, L"bar");
  EXPECT_EQ(pEditor->GetText(), L"Foo x foo y\n");
  EXPECT_EQ(pEditor->GetSelectionStart(), 6);
  EXPECT_EQ(pEditor->GetSelectedText(), L"foo");

  pEditor->SetSelection(0, 3);
  // Without match case the same selection counts as a match: it becomes "bar", and the next "foo"
  // is selected for the following replace.
  SendFind(wxEVT_FIND_REPLACE, L"foo", wxFR_DOWN, L"bar");
  EXPECT_EQ(pEditor->GetText(), L"bar x foo y\n");
  EXPECT_EQ(pEditor->GetSelectedText(), L"foo");
  EXPECT_TRUE(pEditor->GetFindText().empty()) << "replacing is no search";

  pEditor = Show(L"a a a");
  pEditor->GotoPos(pEditor->GetLength());
  // The caret is at the end, yet all three are replaced, so the whole text is covered. The
  // replacement contains the search text; looking again at what was just inserted would never end.
  SendFind(wxEVT_FIND_REPLACE_ALL, L"a", wxFR_DOWN, L"aa");
  EXPECT_EQ(pEditor->GetText(), L"aa aa aa");

  EXPECT_EQ(pEditor->GetReplaceDlg(), nullptr);
  Command(CTextEditorCtrl::ID_REPLACE);
  ASSERT_NE(pEditor->GetReplaceDlg(), nullptr);
  EXPECT_EQ(pEditor->GetReplaceDlg()->GetTitle(), "Replace dialog");
  EXPECT_TRUE(pEditor->GetReplaceDlg()->HasFlag(wxFR_REPLACEDIALOG));
  // The same command closes the dialog that it opened.
  Command(CTextEditorCtrl::ID_REPLACE);
  EXPECT_EQ(pEditor->GetReplaceDlg(), nullptr);

  wxFindDialogEvent tOther(wxEVT_FIND, wxID_ANY);
  // A type just created has no handler bound to it, so the event could not arrive by dispatch and
  // OnFindDialog is called directly.
  tOther.SetEventType(wxNewEventType());
  pEditor->OnFindDialog(tOther);
  EXPECT_EQ(m_pLog->GetErrors(), std::vector<std::string>{"Unknown find dialog event!"});
}

TEST_F(TextEditorFindTest, GoToLineStartsAtTheCurrentLineAndStopsAtTheLast)
{
  wxString strText;
  for (int i = 1; i <= 10; ++i)
    strText += wxString::Format(L"line %d\n", i);
  CTextEditorCtrl* pEditor = Show(strText.wc_str());
  const int nLast = pEditor->GetLineCount() - 1;
  const struct
  {
    const char* pszEntered;
    int nLine;
  } aCases[] = {{"3", 2}, {"99", nLast}};
  for (const auto& tCase : aCases)
  {
    pEditor->GotoLine(3);
    std::string strShown;
    // The script is set before the command because the dialog is modal: it runs while Command is
    // still waiting. A failed ASSERT inside leaves the lambda only, not the test.
    m_pDriver->Script({[&](wxDialog& tDialog) {
      wxTextCtrl* pLine = wxDynamicCast(tDialog.FindWindow(XRCID("edtLineNo")), wxTextCtrl);
      ASSERT_NE(pLine, nullptr);
      strShown = pLine->GetValue().utf8_string();
      pLine->SetValue(tCase.pszEntered);
      wxCommandEvent tOK(wxEVT_BUTTON, XRCID("btnOK"));
      tOK.SetEventObject(tDialog.FindWindow(XRCID("btnOK")));
      tDialog.FindWindow(XRCID("btnOK"))->GetEventHandler()->ProcessEvent(tOK);
    }});
    Command(CTextEditorCtrl::ID_GOTO_LINE);
    EXPECT_EQ(strShown, "4");
    EXPECT_EQ(pEditor->GetCurrentLine(), tCase.nLine) << tCase.pszEntered;
    EXPECT_EQ(pEditor->GetCurrentPos(), pEditor->PositionFromLine(tCase.nLine));
  }
}

} // namespace
} // namespace KOLVEX
