// The commands of a text view: the pane's search with its wrap-around and
// its message, copy to the clipboard, the font size steps and the stored
// size, and go to line through its dialog.

#include "TextViewFixture.h"
#include "VWXFindDlg.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <fstream>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::CTextViewOwner;
typedef std::vector<unsigned int> TRows;

class TextViewCommandsTest : public TEST::CTextViewFixture
{
protected:
  // Queues the answer to the next message box and keeps its text.
  void ExpectBox(std::vector<std::string>& aTexts)
  {
    // Has to be called before the action that opens the box, since a modal box blocks until it is
    // answered. The list is held by reference and must outlive the box.
    m_pDriver->Answer(wxID_OK, [&aTexts](wxDialog& tBox) {
      wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&tBox);
      aTexts.push_back(pBox != nullptr ? pBox->GetMessage().utf8_string() : "<not a message box>");
    });
  }
  static std::string ClipboardText()
  {
    // Each failure returns a text of its own, so an empty result means that an empty text really
    // was on the clipboard.
    if (!wxTheClipboard->Open())
      return "<no clipboard>";
    wxTextDataObject tData;
    const bool bRead = wxTheClipboard->GetData(tData);
    // Closed before the result is looked at, so a failed read doesn't leave the clipboard open
    // either.
    wxTheClipboard->Close();
    return bRead ? tData.GetText().utf8_string() : "<nothing read>";
  }
  void SetTexts(const std::vector<wxString>& aTexts)
  {
    // The rows keep what MakeRows gives them apart from the text.
    std::vector<TEST::TTextRow> aRows = CTextViewOwner::MakeRows(static_cast<unsigned int>(aTexts.size()));
    for (size_t i = 0; i < aTexts.size(); ++i)
      aRows[i].strText = aTexts[i];
    m_pOwner->SetRows(aRows);
  }
};

TEST_F(TextViewCommandsTest, SearchMatchesCaseOnlyWhenAsked)
{
  SetTexts({L"one", L"two ABC three", L"four"});
  Select({0});
  // After the text come the direction, true for down, and whether case must match.
  EXPECT_TRUE(m_pOwner->Find(L"abc", true, false));
  EXPECT_EQ(m_pOwner->Selected(), TRows{1});
  // The range the owner was asked to bring into view, here the one matching row.
  EXPECT_EQ(m_pOwner->Counts().aEnsured.back(), std::make_pair(1u, 1u));
  Select({0});
  std::vector<std::string> aBoxes;
  // Queued first, because the failing search opens its box before Find returns.
  ExpectBox(aBoxes);
  EXPECT_FALSE(m_pOwner->Find(L"abc", true, true));
  EXPECT_EQ(aBoxes, std::vector<std::string>{"Cannot find the string 'abc'."});
  EXPECT_EQ(m_pOwner->Selected(), TRows{0});
  EXPECT_TRUE(m_pOwner->Find(L"ABC", true, true));
  EXPECT_EQ(m_pOwner->Selected(), TRows{1});
}

// The rows a search reads, in order, from each start.
TEST_F(TextViewCommandsTest, SearchWrapsAroundAndTestsTheStartRowLast)
{
  SetRows(10);
  const struct
  {
    const char* pszName;
    unsigned int nStart;
    bool bDown;
    const char* pszText;
    // The search stops at its first match, so in a found case the last entry is the row that ends
    // up selected. In a case without a match each of the ten rows is read once.
    TRows aTested;
    bool bFound;
  } aCases[] = {
    {"down from the last row", 9, true, "row 2", {0, 1, 2}, true},
    {"up from row 0", 0, false, "row 7", {9, 8, 7}, true},
    {"down without a match", 4, true, "zzz", {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}, false},
    {"up without a match", 4, false, "zzz", {3, 2, 1, 0, 9, 8, 7, 6, 5, 4}, false},
    {"the start row itself matches last", 6, true, "row 6", {7, 8, 9, 0, 1, 2, 3, 4, 5, 6}, true},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    m_pOwner->SetScrollPos(wxVERTICAL, 0, true);
    Select({tCase.nStart});
    // Reset after the selection is set, so only the search's own reads and changes are counted.
    m_pOwner->ResetCounts();
    std::vector<std::string> aBoxes;
    if (!tCase.bFound)
      ExpectBox(aBoxes);
    EXPECT_EQ(m_pOwner->Find(wxString::FromUTF8(tCase.pszText), tCase.bDown, false), tCase.bFound);
    EXPECT_EQ(m_pOwner->Counts().aLineTexts, tCase.aTested);
    if (tCase.bFound)
    {
      EXPECT_EQ(m_pOwner->Selected(), TRows{tCase.aTested.back()});
    }
    else
    {
      EXPECT_EQ(aBoxes, std::vector<std::string>{"Cannot find the string 'zzz'."});
      // A search that finds nothing must leave no trace besides the box: selection, scroll
      // position and counters stay as they were.
      EXPECT_EQ(m_pOwner->Selected(), TRows{tCase.nStart});
      EXPECT_EQ(m_pOwner->Counts().nSelectionChanges, 0);
      EXPECT_TRUE(m_pOwner->Counts().aEnsured.empty());
      EXPECT_EQ(m_pOwner->GetScrollPos(wxVERTICAL), 0);
    }
  }
}

// A selection left from longer content used to keep the search from ever
// meeting its start row again.
TEST_F(TextViewCommandsTest, ASelectionBeyondTheRowsLeftByShrinkingEndsTheSearch)
{
  SetRows(240);
  Select({230});
  // Only 0 to 9 are left, so the search can never arrive at start row 230 and needs another way to
  // end.
  SetRows(10);
  // From a start outside the content, a search down begins at row 0 and a search up at row 9. Each
  // stops after ten reads at the latest.
  const struct
  {
    bool bDown;
    const char* pszText;
    TRows aTested;
  } aCases[] = {
    {true, "zzz", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {false, "zzz", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {true, "row 3", {0, 1, 2, 3}},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszText);
    // Selected again for each case, because a match moves the selection into the content.
    Select({230});
    m_pOwner->ResetCounts();
    std::vector<std::string> aBoxes;
    const bool bMatch = std::string(tCase.pszText) != "zzz";
    if (!bMatch)
      ExpectBox(aBoxes);
    EXPECT_EQ(m_pOwner->Find(wxString::FromUTF8(tCase.pszText), tCase.bDown, false), bMatch);
    EXPECT_EQ(m_pOwner->Counts().aLineTexts, tCase.aTested);
    EXPECT_EQ(aBoxes.size(), bMatch ? 0u : 1u);
  }
  // In a view without rows nothing is read; the box says so.
  SetRows(0);
  m_pOwner->ResetCounts();
  std::vector<std::string> aBoxes;
  ExpectBox(aBoxes);
  EXPECT_FALSE(m_pOwner->Find(L"row", true, false));
  EXPECT_TRUE(m_pOwner->Counts().aLineTexts.empty());
  EXPECT_EQ(aBoxes.size(), 1u);
}

TEST_F(TextViewCommandsTest, CopyPutsTheSelectedRowsInOrderEachEndedByALineFeed)
{
  SetRows(20);
  Select({});
  // Ctrl+clicks out of order show that the copy follows the rows and not the clicks.
  for (int nRow : {3, 1, 2})
    Mouse(m_pOwner->GetLeft(), wxEVT_LEFT_DOWN, nRow, false, true);
  m_pOwner->DoCopy();
  EXPECT_EQ(ClipboardText(), "row 1\nrow 2\nrow 3\n");
  Select({});
  m_pOwner->DoCopy();
  // Copying nothing still replaces what was there: the three rows from before are gone.
  EXPECT_EQ(ClipboardText(), "");
  // A row the content no longer has is not copied.
  SetRows(240);
  Select({4, 230});
  SetRows(10);
  m_pOwner->DoCopy();
  EXPECT_EQ(ClipboardText(), "row 4\n");
}

TEST_F(TextViewCommandsTest, FontSizeStepsByTwoWithinItsBounds)
{
  SetRows(30);
  ASSERT_EQ(m_pOwner->GetFontSize(), 8);
  const int nHeight8 = m_pOwner->GetLineHeight();
  // Seven steps of 2 lead from 8 to 22. The check before each step shows that 20 still allows one
  // more.
  for (int i = 0; i < 7; ++i)
  {
    EXPECT_TRUE(m_pOwner->CanIncreaseFontSize()) << m_pOwner->GetFontSize();
    m_pOwner->DoIncreaseFontSize();
  }
  EXPECT_EQ(m_pOwner->GetFontSize(), 22);
  EXPECT_FALSE(m_pOwner->CanIncreaseFontSize());
  EXPECT_GT(m_pOwner->GetLineHeight(), nHeight8) << "the owner rebuilt its font";
  EXPECT_GT(m_pOwner->GetScrollThumb(wxVERTICAL), 0);
  // Taller rows mean fewer on a page, so the thumb has to shrink without a resize of the window.
  EXPECT_LT(m_pOwner->GetScrollThumb(wxVERTICAL), 15) << "the scroll bars follow the larger rows";
  // A second owner starts at 8 although the first is at 22: the steps belong to one owner. Two
  // steps down take it to 6 and then to the lower bound, 4.
  CTextViewOwner* pOther = new CTextViewOwner(m_pHost);
  EXPECT_EQ(pOther->GetFontSize(), 8);
  pOther->DoDecreaseFontSize();
  EXPECT_TRUE(pOther->CanDecreaseFontSize());
  pOther->DoDecreaseFontSize();
  EXPECT_EQ(pOther->GetFontSize(), 4);
  EXPECT_FALSE(pOther->CanDecreaseFontSize());
  pOther->Destroy();
}

TEST_F(TextViewCommandsTest, TheStoredFontSizeIsReadByANewOwnerAndNeverWritten)
{
  const std::string strPath = HomePath() + "/.KOLVEX Client";
  const struct
  {
    // Null stands for no file at all. The third case has a size under another group, which must
    // not be picked up.
    const char* pszFile;
    int nSize;
  } aCases[] = {{nullptr, 8}, {"[DiffMergeOptions]\nfont size=12\n", 12}, {"[Other]\nfont size=16\n", 8}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.nSize);
    // Removes the file of the case before, which would otherwise be read by this one.
    std::remove(strPath.c_str());
    if (tCase.pszFile != nullptr)
      std::ofstream(strPath) << tCase.pszFile;
    CTextViewOwner* pOwner = new CTextViewOwner(m_pHost);
    EXPECT_EQ(pOwner->GetFontSize(), tCase.nSize);
    // Changes the size in memory, so that a write to the file would show in the comparison below.
    pOwner->DoIncreaseFontSize();
    pOwner->Destroy();
    // Gives a write put off until idle time its chance to happen before the file is read.
    wxTheApp->ProcessIdle();
    std::ifstream tIn(strPath);
    const std::string strText((std::istreambuf_iterator<char>(tIn)), std::istreambuf_iterator<char>());
    // A missing file reads as an empty text, which is what the first case expects.
    EXPECT_EQ(strText, tCase.pszFile != nullptr ? tCase.pszFile : "");
  }
}

TEST_F(TextViewCommandsTest, GoToLinePrefillsTheTopRowAndSelectsTheRowEntered)
{
  SetRows(100);
  m_pOwner->SetScrollPos(wxVERTICAL, 41, true);
  m_pOwner->UpdateTextCtrls();
  ASSERT_EQ(m_pOwner->GetScrollPos(wxVERTICAL), 41);
  // Away from the top row, so the number in the dialog can't have come from the selection.
  Select({50});
  std::string strShown;
  // The steps run in order on the open dialog: the first notes the number shown and enters
  // another, the second closes it.
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       wxTextCtrl* pLine = wxDynamicCast(tDialog.FindWindow(XRCID("edtLineNo")), wxTextCtrl);
                       strShown = pLine != nullptr ? pLine->GetValue().utf8_string() : "<no field>";
                       if (pLine != nullptr)
                         pLine->SetValue(L"7");
                     },
                     CModalDriver::Press("btnOK")});
  m_pOwner->DoGotoLine();
  // The dialog counts from 1 and the rows from 0: top row 41 shows as 42, and an entered 7 selects
  // row 6.
  EXPECT_EQ(strShown, "42");
  EXPECT_EQ(m_pOwner->Selected(), TRows{6});
  // Together with the next check: row 6 lies on the page, wherever on it.
  EXPECT_LE(m_pOwner->GetScrollPos(wxVERTICAL), 6);
  EXPECT_GE(m_pOwner->GetScrollPos(wxVERTICAL) + m_pOwner->GetScrollThumb(wxVERTICAL), 6);
  // Cancel moves nothing.
  m_pOwner->SetScrollPos(wxVERTICAL, 30, true);
  m_pDriver->Script({CModalDriver::Press("btnCancel")});
  m_pOwner->DoGotoLine();
  EXPECT_EQ(m_pOwner->Selected(), TRows{6});
  EXPECT_EQ(m_pOwner->GetScrollPos(wxVERTICAL), 30);
}

TEST_F(TextViewCommandsTest, GoToLineInAViewWithoutRowsSelectsNothing)
{
  SetRows(0);
  // A line number is entered and confirmed, so an empty selection can't come from a cancelled
  // dialog.
  m_pDriver->Script({[](wxDialog& tDialog) {
                       if (wxTextCtrl* pLine = wxDynamicCast(tDialog.FindWindow(XRCID("edtLineNo")), wxTextCtrl))
                         pLine->SetValue(L"12");
                     },
                     CModalDriver::Press("btnOK")});
  m_pOwner->DoGotoLine();
  EXPECT_TRUE(m_pOwner->Selected().empty());
}

TEST_F(TextViewCommandsTest, FindFromTheViewMakesOneDialogAndNextAndPreviousUseIt)
{
  SetRows(30);
  EXPECT_FALSE(m_pOwner->CanFindNext());
  EXPECT_FALSE(m_pOwner->CanFindPrevious());
  // Must do nothing before a dialog exists, since the text to search for comes from there.
  m_pOwner->DoFindNext();
  EXPECT_TRUE(m_pOwner->Counts().aFindEvents.empty()) << "no dialog, nothing sent";
  m_pOwner->DoFind();
  VWX::CFindDlg* pDialog = m_pOwner->GetFindDlg();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->GetParent(), m_pOwner);
  EXPECT_TRUE(pDialog->IsShown());
  EXPECT_TRUE(m_pOwner->CanFindNext());
  EXPECT_TRUE(m_pOwner->CanFindPrevious());
  // The text matches inside a row: going down from 10, "row 20" is the first to contain it, and
  // going up from 20 it is "row 2".
  pDialog->GetFindCombo()->SetValue(L"row 2");
  Select({10});
  m_pOwner->DoFindNext();
  EXPECT_EQ(m_pOwner->Selected(), TRows{20});
  m_pOwner->DoFindPrevious();
  EXPECT_EQ(m_pOwner->Selected(), TRows{2});
  m_pOwner->DoFind();
  EXPECT_EQ(m_pOwner->GetFindDlg(), pDialog) << "the one dialog is reused";
  // Closing the view lets go of the dialog, and with it the next and previous commands go back to
  // being unavailable.
  m_pOwner->OnClose();
  EXPECT_EQ(m_pOwner->GetFindDlg(), nullptr);
  EXPECT_FALSE(m_pOwner->CanFindNext());
}

} // namespace
} // namespace KOLVEX
