// The find dialog over one view and restarts of it: its history, direction
// and case setting as stored, the events it sends to the view, and its
// hiding; and the go-to-line dialog's accepted numbers and messages.

#include "TextViewFixture.h"
#include "VROOptionsConfig.h"
#include "VWXFindDlg.h"
#include "VWXGotoLineDlg.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CFindDlg;
using VWX::CGotoLineDlg;
// The find tests set the dialog's controls, press its buttons through events handled on the spot,
// and compare what the dialog holds, what the settings hold and which find events the owning view
// counted. Restart() replaces the dialog, so whatever the new one knows has come from the
// settings. The go-to-line tests run a modal dialog instead: their steps are scripted on m_pDriver
// beforehand and carried out while ShowModal() blocks.
typedef std::vector<std::string> TTexts;
// The flags of a find event and its text. 1 is the toolkit's flag for down and 4 the one for
// matching case, so 5 is down with case and 0 is up without; -1 with an empty text is the dialog's
// close.
typedef std::vector<std::pair<int, std::string>> TEvents;

class FindDlgTest : public TEST::CTextViewFixture
{
protected:
  void SetUp() override
  {
    CTextViewFixture::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so it has to be checked
    // before m_pOwner is used.
    if (HasFatalFailure())
      return;
    SetRows(30);
    m_pOwner->SetSearchOnFind(false);
  }
  // A dialog as a view makes it; the previous one goes, as with its view.
  CFindDlg* Restart()
  {
    // The old dialog is not closed first, so a test about the stored history closes it itself
    // before calling this.
    if (m_pDialog != nullptr)
      m_pDialog->Destroy();
    m_pDialog = new CFindDlg(m_pOwner);
    return m_pDialog;
  }
  // The click is handled before this returns, so results can be checked on the next line. The
  // button must exist, as it is used without a check.
  static void Press(wxWindow* pButton)
  {
    wxCommandEvent event(wxEVT_BUTTON, pButton->GetId());
    event.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(event);
  }
  // The dialog's find button has the id wxID_OK. The text replaces what the box held, and an empty
  // one is sent as well.
  void Search(const wxString& strText)
  {
    m_pDialog->GetFindCombo()->SetValue(strText);
    Press(m_pDialog->FindWindow(wxID_OK));
  }
  TTexts History() const
  {
    TTexts aTexts;
    for (int i = 0; i < m_pDialog->GetHistoryCount(); ++i)
      aTexts.push_back(m_pDialog->GetHistoryEntry(i).utf8_string());
    return aTexts;
  }
  // Reads the entries of the drop-down, which are kept apart from the history and have to match
  // it.
  TTexts ListOf() const
  {
    TTexts aTexts;
    for (unsigned int i = 0; i < m_pDialog->GetFindCombo()->GetCount(); ++i)
      aTexts.push_back(m_pDialog->GetFindCombo()->GetString(i).utf8_string());
    return aTexts;
  }
  // Reads through a fresh COptionsConfig, so it shows what was written and not what the dialog
  // still has in memory.
  static TTexts Stored()
  {
    VCM::CArray<VCM::CString> arrStored;
    VRO::COptionsConfig().GetFindHistory(arrStored);
    TTexts aTexts;
    for (int i = 0; i < arrStored.GetCount(); ++i)
      aTexts.push_back(arrStored[i].utf8_string());
    return aTexts;
  }
  // Counts down, as the history has its newest entry first: Numbered(20, 1) is "text 20" to "text
  // 1", twenty entries.
  static TTexts Numbered(int nFrom, int nTo)
  {
    TTexts aTexts;
    for (int i = nFrom; i >= nTo; --i)
      aTexts.push_back("text " + std::to_string(i));
    return aTexts;
  }
  const TEvents& Events() { return m_pOwner->Counts().aFindEvents; }
  // A value of the dialog's group in .kolvexrc, read as the file says;
  // -1 when it is not there.
  long Stored(const wchar_t* pszKey) const
  {
    wxFileConfig tFile(wxEmptyString, wxEmptyString, wxString::FromUTF8(SettingsPath()), wxEmptyString,
                       wxCONFIG_USE_LOCAL_FILE);
    // Only the slash separates groups here; the backslash is part of the name of one group below
    // Dlgs.
    return tFile.ReadLong(wxString(L"/Dlgs/Diff Wnd\\Find/") + pszKey, -1);
  }

  CFindDlg* m_pDialog = nullptr;
};

TEST_F(FindDlgTest, NothingStoredStartsDownCaseClearAndEmpty)
{
  Restart();
  EXPECT_FALSE(m_pDialog->IsShown());
  EXPECT_EQ(m_pDialog->GetTitle(), "Find");
  EXPECT_EQ(m_pDialog->GetName(), "dialogBox");
  // Dialogs block command events from their parent by default; with this style cleared they can
  // travel on to the view.
  EXPECT_EQ(m_pDialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS, 0);
  EXPECT_TRUE(m_pDialog->IsNext());
  EXPECT_EQ(m_pDialog->GetDirectionRadio()->GetString(0), "Up");
  EXPECT_EQ(m_pDialog->GetDirectionRadio()->GetString(1), "Down");
  EXPECT_FALSE(m_pDialog->IsCaseSensitive());
  EXPECT_EQ(m_pDialog->GetSrchTxt(), "");
  EXPECT_TRUE(ListOf().empty());
  EXPECT_GE(m_pDialog->GetSize().GetWidth(), 300);
  EXPECT_GE(m_pDialog->GetSize().GetHeight(), 200);
  EXPECT_EQ(m_pDialog->GetMinSize(), wxSize(300, 200));
  EXPECT_TRUE(m_pDialog->ShowFindDlg(wxEmptyString));
  EXPECT_TRUE(m_pDialog->IsShown());
}

// Each step searches for a text on the dialog of the moment, or starts a
// new dialog; then the history the dialog holds.
TEST_F(FindDlgTest, TheHistoryOverSearchesAndRestarts)
{
  // A null pointer marks a restart among the steps, so no search text can be mistaken for it.
  const char* RESTART = nullptr;
  // The cases build on each other and must keep their order: the dialog and its history carry over
  // from one to the next. After six texts "text 0" is the oldest, at index 5; searching for it
  // again moves it to index 0 and the list stays at six.
  const struct
  {
    const char* pszName;
    std::vector<const char*> aSteps;
    TTexts aHistory;
  } aCases[] = {
    {"six texts", {"text 0", "text 1", "text 2", "text 3", "text 4", "text 5"}, Numbered(5, 0)},
    {"entry 5 again moves to the front", {"text 0"}, {"text 0", "text 5", "text 4", "text 3", "text 2", "text 1"}},
    {"entry 0 again changes nothing", {"text 0"}, {"text 0", "text 5", "text 4", "text 3", "text 2", "text 1"}},
    {"a case apart is another entry", {"Abc", "abc"}, {"abc", "Abc", "text 0", "text 5", "text 4", "text 3",
                                                       "text 2", "text 1"}},
    {"after a restart", {RESTART}, {"abc", "Abc", "text 0", "text 5", "text 4", "text 3", "text 2", "text 1"}},
  };
  Restart();
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    for (const char* pszStep : tCase.aSteps)
    {
      if (pszStep == RESTART)
      {
        // Closing stores the history, which the new dialog then reads.
        m_pDialog->DoClose();
        Restart();
      }
      else
        Search(wxString::FromUTF8(pszStep));
    }
    EXPECT_EQ(History(), tCase.aHistory);
    EXPECT_EQ(ListOf(), tCase.aHistory);
    EXPECT_EQ(m_pDialog->GetSrchTxt().utf8_string(), tCase.aHistory.front());
  }
}

TEST_F(FindDlgTest, TwentyOneTextsKeepTheLastTwentyAlsoAfterARestart)
{
  Restart();
  // Twenty-one texts, 0 to 20, for twenty places: "text 0" is the oldest and drops out.
  for (int i = 0; i <= 20; ++i)
    Search(wxString::Format(L"text %d", i));
  EXPECT_EQ(History(), Numbered(20, 1));
  EXPECT_EQ(ListOf().size(), 20u);
  Press(m_pDialog->FindWindow(wxID_CANCEL));
  EXPECT_EQ(Stored(), Numbered(20, 1));
  Restart();
  EXPECT_EQ(History(), Numbered(20, 1));
  EXPECT_EQ(m_pDialog->GetSrchTxt(), "text 20");
}

TEST_F(FindDlgTest, AnEmptyFindNextIsSentButKeepsNoEntryAndCutsNoneOnClosing)
{
  Restart();
  for (const char* pszText : {"one", "two", "three"})
    Search(pszText);
  // Forgets the three searches above, so that the empty one is the only event left to compare.
  m_pOwner->ResetCounts();
  Search(wxEmptyString);
  EXPECT_EQ(Events(), (TEvents{{1, ""}}));
  EXPECT_EQ(History(), (TTexts{"three", "two", "one"}));
  // The dialog closes with an empty box, and still all three entries must be stored.
  Press(m_pDialog->FindWindow(wxID_CANCEL));
  EXPECT_EQ(Stored(), (TTexts{"three", "two", "one"}));
  Restart();
  EXPECT_EQ(History(), (TTexts{"three", "two", "one"}));
}

TEST_F(FindDlgTest, FindNextStoresDirectionAndCaseAndSendsTheirFlags)
{
  Restart();
  m_pDialog->GetDirectionRadio()->SetSelection(0);
  m_pDialog->GetCaseCheck()->SetValue(true);
  Search(L"needle");
  // Up contributes nothing and matching case gives 4; after the restart, down without case gives
  // 1. The stored direction is the index of the radio button, 0 for up and 1 for down.
  EXPECT_EQ(Events(), (TEvents{{4, "needle"}}));
  EXPECT_EQ(Stored(L"direction"), 0) << SettingsText();
  EXPECT_EQ(Stored(L"casesensitive"), 1) << SettingsText();
  // No close comes before this restart, so both settings must have been stored by the search
  // itself.
  Restart();
  EXPECT_FALSE(m_pDialog->IsNext());
  EXPECT_TRUE(m_pDialog->IsCaseSensitive());
  m_pDialog->GetDirectionRadio()->SetSelection(1);
  m_pDialog->GetCaseCheck()->SetValue(false);
  m_pOwner->ResetCounts();
  Search(L"needle");
  EXPECT_EQ(Events(), (TEvents{{1, "needle"}}));
  EXPECT_EQ(Stored(L"direction"), 1);
}

TEST_F(FindDlgTest, FindSelectedShowsThePassedSelectionElseTheLastText)
{
  Restart();
  Search(L"last");
  const struct
  {
    bool bFindSelected;
    const char* pszPassed;
    const char* pszShown;
  } aCases[] = {{true, "picked", "picked"}, {true, "", "last"}, {false, "picked", "last"}};
  for (const auto& tCase : aCases)
  {
    // The dialog was made before the loop, so a changed option takes effect only if it is read at
    // each show.
    VRO::COptionsConfig().SetFindSelected(tCase.bFindSelected);
    // A text that is neither the selection nor the last search, so that either expected result
    // must have been put there by ShowFindDlg().
    m_pDialog->GetFindCombo()->SetValue(L"typed");
    m_pDialog->ShowFindDlg(wxString::FromUTF8(tCase.pszPassed));
    EXPECT_EQ(m_pDialog->GetSrchTxt().utf8_string(), tCase.pszShown) << tCase.pszPassed;
    EXPECT_TRUE(m_pDialog->IsShown());
  }
}

TEST_F(FindDlgTest, HideOnFindSendsThenHidesWithTheHistoryStored)
{
  VRO::COptionsConfig().SetHideOnFind(true);
  Restart();
  m_pDialog->ShowFindDlg(wxEmptyString);
  Search(L"gone");
  // The order matters: the view gets the search first and the close after it.
  EXPECT_EQ(Events(), (TEvents{{1, "gone"}, {-1, ""}}));
  EXPECT_FALSE(m_pDialog->IsShown());
  EXPECT_EQ(Stored(), TTexts{"gone"});
  // Read at every show: switched off, the dialog stays.
  VRO::COptionsConfig().SetHideOnFind(false);
  m_pDialog->ShowFindDlg(wxEmptyString);
  Search(L"stays");
  EXPECT_TRUE(m_pDialog->IsShown());
  // A search that leaves the dialog open does not write the history; "stays" is only in the dialog
  // so far.
  EXPECT_EQ(Stored(), TTexts{"gone"});
}

TEST_F(FindDlgTest, NextAndPreviousFromTheViewTouchNeitherHistoryNorSettings)
{
  // The view makes the dialog itself here, because its own next and previous commands are under
  // test and use that dialog.
  m_pOwner->DoFind();
  m_pDialog = m_pOwner->GetFindDlg();
  ASSERT_NE(m_pDialog, nullptr);
  m_pDialog->GetDirectionRadio()->SetSelection(0);
  Search(L"first");
  const std::string strSettings = SettingsText();
  m_pDialog->GetFindCombo()->SetValue(L"second");
  m_pOwner->ResetCounts();
  m_pOwner->DoFindNext();
  m_pOwner->DoFindPrevious();
  m_pDialog->GetCaseCheck()->SetValue(true);
  m_pOwner->DoFindNext();
  m_pOwner->DoFindPrevious();
  // The radio button stays on up throughout, so the direction comes from the command: next gives
  // 1, previous 0. The case box is read at each call, which adds 4 to the last two. The text is
  // the one typed, though it was never searched for with the button.
  EXPECT_EQ(Events(), (TEvents{{1, "second"}, {0, "second"}, {5, "second"}, {4, "second"}}));
  EXPECT_EQ(History(), TTexts{"first"});
  EXPECT_EQ(SettingsText(), strSettings);
  EXPECT_FALSE(m_pDialog->IsNext());
}

TEST_F(FindDlgTest, CancelAndTheTitleBarCloseEachSendOneCloseAndHide)
{
  m_pOwner->DoFind();
  m_pDialog = m_pOwner->GetFindDlg();
  ASSERT_NE(m_pDialog, nullptr);
  Search(L"kept");
  m_pOwner->ResetCounts();
  Press(m_pDialog->FindWindow(wxID_CANCEL));
  EXPECT_EQ(Events(), (TEvents{{-1, ""}}));
  EXPECT_FALSE(m_pDialog->IsShown());
  EXPECT_EQ(Stored(), TTexts{"kept"});
  m_pOwner->DoFind();
  EXPECT_EQ(m_pOwner->GetFindDlg(), m_pDialog) << "reused";
  EXPECT_TRUE(m_pDialog->IsShown());
  EXPECT_EQ(m_pDialog->GetSrchTxt(), "kept");
  m_pOwner->ResetCounts();
  // Close() sends the same close event as the title bar; the dialog must answer it by hiding,
  // since the view keeps its pointer for the next DoFind().
  m_pDialog->Close();
  EXPECT_EQ(Events(), (TEvents{{-1, ""}}));
  EXPECT_FALSE(m_pDialog->IsShown());
  EXPECT_EQ(m_pOwner->GetFindDlg(), m_pDialog) << "hidden, not destroyed";
  m_pDialog = nullptr;
}

TEST_F(FindDlgTest, HelpOpensThePageOnFinding)
{
  Restart();
  wxHelpEvent event(wxEVT_HELP, m_pDialog->GetId());
  event.SetEventObject(m_pDialog);
  m_pDialog->GetEventHandler()->ProcessEvent(event);
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetLastHelpLocation(), "kolvex-user-guide:ch06s02.html#find");
}

// ---- Go to line -----------------------------------------------------------------------------

class GotoLineDlgTest : public TEST::CKitFixture
{
protected:
  // Types the text and presses OK; a message box, when one comes, is
  // answered and its text kept, then the dialog is cancelled.
  CModalDriver::TStep Enter(const char* pszText, std::vector<std::string>& aBoxes, bool bExpectBox)
  {
    // The step runs later, while the dialog is shown, and holds pszText and aBoxes by reference,
    // so both must outlive ShowModal().
    return [this, pszText, &aBoxes, bExpectBox](wxDialog& tDialog) {
      if (wxTextCtrl* pLine = wxDynamicCast(tDialog.FindWindow(XRCID("edtLineNo")), wxTextCtrl))
        pLine->SetValue(wxString::FromUTF8(pszText));
      // The answer has to be arranged before OK is pressed: the message box is modal and blocks
      // inside ProcessEvent() until it is answered.
      if (bExpectBox)
        m_pDriver->Answer(wxID_OK, [&aBoxes](wxDialog& tBox) {
          wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&tBox);
          aBoxes.push_back(pBox != nullptr ? pBox->GetMessage().utf8_string() : "<not a message box>");
        });
      wxCommandEvent event(wxEVT_BUTTON, XRCID("btnOK"));
      event.SetEventObject(tDialog.FindWindow(XRCID("btnOK")));
      tDialog.FindWindow(XRCID("btnOK"))->GetEventHandler()->ProcessEvent(event);
      // A refused number leaves the dialog open, and it would wait for ever. Ending it here is why
      // the refused rows expect wxID_CANCEL.
      if (bExpectBox && tDialog.IsModal())
        tDialog.EndModal(wxID_CANCEL);
    };
  }
};

TEST_F(GotoLineDlgTest, AcceptsNumbersFromOneUpToTheBound)
{
  const char* BOUNDED = "You must provide a valid line number (1-100)";
  const char* UNBOUNDED = "You must provide a valid line number";
  // An nMax of 0 means no upper bound, and the message then names no range. Leading blanks, a plus
  // sign and trailing letters are accepted, so "12ab" gives 12; an empty field reads as 0 and is
  // refused.
  const struct
  {
    int nLine;
    int nMax;
    bool bSet;
    const char* pszShown;
    const char* pszEntered;
    int nResult;
    long nRead;
    const char* pszBox;
  } aCases[] = {
    {5, 100, true, "5", "100", wxID_OK, 100, nullptr},
    {5, 100, true, "5", "1", wxID_OK, 1, nullptr},
    {5, 100, true, "5", "101", wxID_CANCEL, 101, BOUNDED},
    {5, 100, true, "5", "0", wxID_CANCEL, 0, BOUNDED},
    {7, 0, true, "7", "123456", wxID_OK, 123456, nullptr},
    {7, 0, true, "7", "0", wxID_CANCEL, 0, UNBOUNDED},
    {7, 0, true, "7", "-3", wxID_CANCEL, -3, UNBOUNDED},
    {7, 0, true, "7", "", wxID_CANCEL, 0, UNBOUNDED},
    {7, 0, true, "7", "12ab", wxID_OK, 12, nullptr},
    {7, 0, true, "7", "  +9", wxID_OK, 9, nullptr},
    {0, 0, false, "1", "3", wxID_OK, 3, nullptr},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(std::string(tCase.pszEntered) + " of " + std::to_string(tCase.nMax));
    CGotoLineDlg tDialog(nullptr);
    if (tCase.bSet)
      tDialog.SetLine(tCase.nLine, tCase.nMax);
    std::string strShown;
    std::vector<std::string> aBoxes;
    // The steps run in this order; the offered text must be read before Enter() overwrites it.
    m_pDriver->Script({[&](wxDialog& tShown) {
                         wxTextCtrl* pLine = wxDynamicCast(tShown.FindWindow(XRCID("edtLineNo")), wxTextCtrl);
                         strShown = pLine != nullptr ? pLine->GetValue().utf8_string() : "<no field>";
                       },
                       CModalDriver::Screenshot("goto-line"), Enter(tCase.pszEntered, aBoxes, tCase.pszBox != nullptr)});
    EXPECT_EQ(tDialog.ShowModal(), tCase.nResult);
    EXPECT_EQ(strShown, tCase.pszShown);
    // GetLine() returns a refused number too, such as 101 of 100, so a caller must look at the
    // result of ShowModal() first.
    EXPECT_EQ(tDialog.GetLine(), tCase.nRead);
    if (tCase.pszBox != nullptr)
    {
      EXPECT_EQ(aBoxes, std::vector<std::string>{tCase.pszBox});
    }
    else
      EXPECT_TRUE(aBoxes.empty());
  }
}

TEST_F(GotoLineDlgTest, CancelAndTheLayoutTheOpenersRelyOn)
{
  CGotoLineDlg tDialog(nullptr);
  EXPECT_EQ(tDialog.GetTitle(), "Go To Line");
  for (const char* pszName : {"edtLineNo", "btnOK", "btnCancel"})
    EXPECT_NE(tDialog.FindWindow(XRCID(pszName)), nullptr) << pszName;
  wxButton* pOK = wxDynamicCast(tDialog.FindWindow(XRCID("btnOK")), wxButton);
  ASSERT_NE(pOK, nullptr);
  // The default button is the one the Enter key presses, so a number can be typed and confirmed
  // without the mouse.
  EXPECT_EQ(tDialog.GetDefaultItem(), pOK);
  m_pDriver->Script({CModalDriver::Press("btnCancel")});
  EXPECT_EQ(tDialog.ShowModal(), wxID_CANCEL);
  // Help opens the page on going to a line.
  wxHelpEvent event(wxEVT_HELP, tDialog.GetId());
  event.SetEventObject(&tDialog);
  tDialog.GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(VWX::GetMainFrameBase()->GetLastHelpLocation(),
            "kolvex-user-guide:ch06s02.html#go-to-line");
}

} // namespace
} // namespace KOLVEX
