// The wizard on the test display: its frame from the shared resource, the
// buttons on each page, moves between pages and their refusals, Finish and
// the ways to cancel, the farewell page, the restored size, labelled edit
// rows, a first page that refuses and wizards without their resources.

#include "PageFixture.h"
#include "ResourceArchive.h"
#include "VWXApplication.h"
#include "VWXWizard.h"
#include "VWXWizardFarewellPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace {

using TEST::CallsOf;
using TEST::CModalDriver;
using TEST::CountOf;
using TEST::CRecWizardPage;
using TEST::TCalls;
using VWX::CApplication;
using VWX::CWizard;

// Passed by each CKitWizard to its base. OnePageWizardOffersOnlyOk compares the last help location
// with the same text written out again, so change both together.
const wchar_t WIZARD_HELP[] = L"kolvex-user-guide:ch01s02.html#id374762";

// Adds nothing of its own: the scripted driver m_pDriver, the log m_pLog, Frame() and the settings
// helpers used by the tests are inherited.
class WizardTest : public TEST::CPageFixture
{
};

wxButton* Button(wxWindow& tWizard, const char* pszName)
{
  // The result is null when no child has that identifier or when it is not a wxButton. Callers use
  // the pointer unchecked, so pass names that the wizard frame really has.
  return dynamic_cast<wxButton*>(tWizard.FindWindow(XRCID(pszName)));
}

// The wizard under test. It writes to the same call list as its pages, so a test can check the
// order of page and wizard calls against each other. The list must outlive the wizard.
class CKitWizard : public CWizard
{
public:
  // The configuration name picks the settings group for the stored geometry: L"KitGeoWizard" goes
  // with [Dlgs/KitGeoWizard]. Tests that care about the stored size or position pass a name of
  // their own.
  CKitWizard(TCalls* pCalls, const wchar_t* pszConfig = L"KitWizard")
    : CWizard(nullptr, VCM::CString(L"Kit wizard"), WIZARD_HELP, VCM::CString(pszConfig), VWX::IMG_APPLICATION,
              VWX::CDlgConfig::eSizeSmall),
      m_pCalls(pCalls)
  {
    // A show event is also sent on hiding, so IsShown() is tested to count appearances alone.
    // Skip() lets the event go on to the other handlers.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      if (event.IsShown())
        ++m_nShown;
      event.Skip();
    });
  }

  bool OnFinished() override
  {
    // Recorded before the answer is given, so a refused Finish leaves its entry in the list too.
    m_pCalls->push_back("Wizard.OnFinished");
    return m_bFinish;
  }
  VCM::CString GetFarewellText() override
  {
    // An empty m_strFarewell means the base class text, which lets a test see the default first
    // and then switch to its own wording during the run.
    return m_strFarewell.empty() ? CWizard::GetFarewellText() : m_strFarewell;
  }
  void OnPostModal(int nResult) override { m_nResult = nResult; }

  // A chain of recording pages, built in code.
  std::vector<CRecWizardPage*> Pages(int nCount)
  {
    // The vector holds plain pointers; the pages are children of the wizard and are destroyed with
    // it.
    std::vector<CRecWizardPage*> aPages;
    for (int i = 1; i <= nCount; ++i)
    {
      aPages.push_back(new CRecWizardPage(this, "P" + std::to_string(i), m_pCalls));
      // Chaining starts with the second page: for i = 2 it links aPages[0] to aPages[1], that is
      // P1 to P2. With nCount 1 nothing is linked, so the single page is both first and last.
      if (i > 1)
        VWX::CWizardPage::Chain(aPages[i - 2], aPages[i - 1]);
    }
    return aPages;
  }

  // The answer OnFinished gives; false keeps the wizard open after Finish.
  bool m_bFinish = true;
  VCM::CString m_strFarewell;
  // Stays -1 until OnPostModal runs, a value that differs from both wxID_OK and wxID_CANCEL.
  int m_nResult = -1;
  int m_nShown = 0;

private:
  TCalls* m_pCalls;
};

// A copy of the button states at one moment. The scripted steps take it while the dialog is up,
// and the expectations read it after Run has returned.
struct TButtons
{
  bool bBack;
  bool bNext;
  bool bFinish;
  const char* pszDefault;
};

TButtons ButtonsOf(wxDialog& tWizard)
{
  TButtons tState;
  tState.bBack = Button(tWizard, "btnBack")->IsEnabled();
  tState.bNext = Button(tWizard, "btnNext")->IsEnabled();
  tState.bFinish = Button(tWizard, "btnFinish")->IsEnabled();
  wxWindow* pDefault = tWizard.GetDefaultItem();
  // The default item is compared by pointer with the two buttons; anything else is reported as
  // "other". The names are string literals, so the pointer stays valid after the dialog is gone.
  tState.pszDefault = pDefault == Button(tWizard, "btnNext")     ? "btnNext"
                      : pDefault == Button(tWizard, "btnFinish") ? "btnFinish"
                                                                             : "other";
  return tState;
}

TEST_F(WizardTest, OnePageWizardOffersOnlyOk)
{
  struct TCase
  {
    const char* pszPress;
    bool bResult;
  };
  // The same wizard is closed once by each button: Finish must make Run return true with one
  // OnFinished call, Cancel must make it return false with none.
  for (const TCase& tCase : {TCase{"btnFinish", true}, TCase{"btnCancel", false}})
  {
    SCOPED_TRACE(tCase.pszPress);
    TCalls aCalls;
    CKitWizard tWizard(&aCalls);
    VWX::CWizardPage* pOnly = tWizard.Pages(1)[0];
    // Both flags start as true, the opposite of what is expected, so the test fails if the
    // scripted step does not run.
    bool bBackShown = true;
    bool bNextShown = true;
    wxString strFinish;
    TButtons tButtons = {};
    // Run blocks until the dialog closes, so everything that needs the live dialog is done in
    // these steps, and the step that closes it comes last.
    m_pDriver->Script({[&](wxDialog& tDialog) {
                         bBackShown = Button(tDialog, "btnBack")->IsShown();
                         bNextShown = Button(tDialog, "btnNext")->IsShown();
                         strFinish = Button(tDialog, "btnFinish")->GetLabel();
                         tButtons = ButtonsOf(tDialog);
                       },
                       CModalDriver::Press("btnHelp"), CModalDriver::Press(tCase.pszPress)});
    EXPECT_EQ(tWizard.Run(pOnly), tCase.bResult);
    EXPECT_FALSE(bBackShown);
    EXPECT_FALSE(bNextShown);
    EXPECT_EQ(strFinish, "OK");
    EXPECT_TRUE(tButtons.bFinish);
    EXPECT_STREQ(tButtons.pszDefault, "btnFinish");
    EXPECT_EQ(Frame().GetLastHelpLocation().ToUTF8String(), "kolvex-user-guide:ch01s02.html#id374762");
    EXPECT_EQ(CountOf(aCalls, "Wizard.OnFinished"), tCase.bResult ? 1 : 0);
  }
}

TEST_F(WizardTest, ButtonsFollowThePageShown)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  std::vector<CRecWizardPage*> aPages = tWizard.Pages(3);
  std::vector<TButtons> aSeen;
  // Takes one snapshot for each page visited; the script calls it before the first Next and after
  // each of the two moves.
  const auto Note = [&](wxDialog& tDialog) { aSeen.push_back(ButtonsOf(tDialog)); };
  m_pDriver->Script({Note, CModalDriver::Press("btnNext"), Note, CModalDriver::Press("btnNext"), Note,
                     CModalDriver::Press("btnFinish")});
  EXPECT_TRUE(tWizard.Run(aPages[0]));
  // Stops the test here if a step was missed, since the loop below indexes three entries.
  ASSERT_EQ(aSeen.size(), 3u);
  // The columns are Back, Next, Finish and the default button. Finish is enabled on the last page
  // alone, where it also takes over as the default.
  const TButtons aExpected[] = {{false, true, false, "btnNext"},
                                {true, true, false, "btnNext"},
                                {true, false, true, "btnFinish"}};
  for (size_t i = 0; i < 3; ++i)
  {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_EQ(aSeen[i].bBack, aExpected[i].bBack);
    EXPECT_EQ(aSeen[i].bNext, aExpected[i].bNext);
    EXPECT_EQ(aSeen[i].bFinish, aExpected[i].bFinish);
    EXPECT_STREQ(aSeen[i].pszDefault, aExpected[i].pszDefault);
  }
  EXPECT_EQ(tWizard.m_nResult, wxID_OK);
}

TEST_F(WizardTest, ControlsAreMadeOnTheFirstVisitAndEveryVisitIsAsked)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
  wxString strTitle;
  wxString strQuestion;
  // P2 is entered twice and P1 is entered again by Back, so each page shows one first visit and
  // one repeat.
  m_pDriver->Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnBack"), CModalDriver::Press("btnNext"),
                     [&](wxDialog& tDialog) {
                       // The frame's labels must be read before Cancel is pressed, while P2 is the
                       // current page.
                       strTitle = dynamic_cast<wxStaticText*>(tDialog.FindWindow(XRCID("lblTitle")))->GetLabel();
                       strQuestion =
                         dynamic_cast<wxStaticText*>(tDialog.FindWindow(XRCID("lblQuestion")))->GetLabel();
                     },
                     CModalDriver::Press("btnCancel")});
  EXPECT_FALSE(tWizard.Run(aPages[0]));
  // The number is the direction of the move: 0 for Next, 1 for Back. The second visit to P2
  // repeats TransferDataToWindow and OnEnter but not OnCreateControls, and the closing Cancel adds
  // no call.
  const TCalls aSecond = {"OnCreateControls", "TransferDataToWindow", "OnEnter(0)", "TransferDataFromWindow",
                          "OnExit(1)", "TransferDataToWindow", "OnEnter(0)"};
  EXPECT_EQ(CallsOf(aCalls, "P2"), aSecond);
  // P1 is left forwards twice and re-entered from P2, hence OnEnter(1) in the middle.
  const TCalls aFirst = {"OnCreateControls", "TransferDataToWindow", "OnEnter(0)", "TransferDataFromWindow",
                         "OnExit(0)", "TransferDataToWindow", "OnEnter(1)", "TransferDataFromWindow", "OnExit(0)"};
  EXPECT_EQ(CallsOf(aCalls, "P1"), aFirst);
  EXPECT_EQ(strTitle, "P2");
  EXPECT_EQ(strQuestion, "Question of P2");
}

TEST_F(WizardTest, RefusedMovesKeepThePageShown)
{
  struct TCase
  {
    const char* pszName;
    int nRefusing;       // index of the page that refuses
    bool bRefusesExit;   // else its OnEnter refuses
    const char* pszPress;
    int nKept;           // index of the page still shown
    TCalls aKeptCalls;   // the kept page's calls after it was entered
  };
  // Each case starts on P2, index 1, in a chain of three: one tries to go back to P1, the other to
  // go on to P3. P2 must remain the page shown in both.
  const TCase aCases[] = {
    {"Back from a page whose OnExit(1) refuses", 1, true, "btnBack", 1, {"TransferDataFromWindow", "OnExit(1)"}},
    {"Next to a page whose OnEnter(0) refuses", 2, false, "btnNext", 1, {"TransferDataFromWindow", "OnExit(0)"}},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    TCalls aCalls;
    CKitWizard tWizard(&aCalls);
    std::vector<CRecWizardPage*> aPages = tWizard.Pages(3);
    VWX::CWizardPage* pCurrent = nullptr;
    std::vector<bool> aShown;
    size_t nBefore = 0;
    // The refusal is switched on after the first Next, so that P2 is entered normally. nBefore
    // then marks where P2's calls for the refused move begin: three calls for its first entry, so
    // the comparison starts at index 3.
    m_pDriver->Script({CModalDriver::Press("btnNext"),
                       [&](wxDialog&) {
                         if (tCase.bRefusesExit)
                           aPages[tCase.nRefusing]->m_tAnswers.bExit = false;
                         else
                           aPages[tCase.nRefusing]->m_tAnswers.bEnter = false;
                         nBefore = CallsOf(aCalls, "P2").size();
                       },
                       CModalDriver::Press(tCase.pszPress),
                       [&](wxDialog&) {
                         pCurrent = tWizard.GetCurrentPage();
                         for (CRecWizardPage* pPage : aPages)
                           aShown.push_back(pPage->IsShown());
                       },
                       CModalDriver::Press("btnCancel")});
    EXPECT_FALSE(tWizard.Run(aPages[0]));
    EXPECT_EQ(pCurrent, aPages[tCase.nKept]);
    EXPECT_EQ(aShown, (std::vector<bool>{false, true, false}));
    const TCalls aKept = CallsOf(aCalls, "P2");
    // When the target refuses, the kept page has already handed over its data and been asked to
    // exit, and it gets no new OnEnter. A page must therefore not take an accepted OnExit as proof
    // that it was left.
    EXPECT_EQ(TCalls(aKept.begin() + nBefore, aKept.end()), tCase.aKeptCalls);
    if (!tCase.bRefusesExit)
    {
      // P3 is prepared in full before its OnEnter can refuse, so its controls exist although it
      // was not shown.
      const TCalls aTarget = {"OnCreateControls", "TransferDataToWindow", "OnEnter(0)"};
      EXPECT_EQ(CallsOf(aCalls, "P3"), aTarget);
    }
  }
}

TEST_F(WizardTest, FinishAsksThePageThenTheWizard)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
  // The wizard refuses the first Finish after the page has agreed, which must leave the dialog
  // modal and ready for another try.
  tWizard.m_bFinish = false;
  bool bStillModal = false;
  size_t nAfterFirst = 0;
  m_pDriver->Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish"),
                     [&](wxDialog& tDialog) {
                       bStillModal = tDialog.IsModal();
                       // Marks the end of the first attempt in the common list. Entering and
                       // leaving P1 gives 5 calls, entering P2 gives 3 and the refused Finish 3,
                       // so the value is 11.
                       nAfterFirst = aCalls.size();
                       tWizard.m_bFinish = true;
                     },
                     CModalDriver::Press("btnFinish")});
  EXPECT_TRUE(tWizard.Run(aPages[0]));
  EXPECT_TRUE(bStillModal);
  const TCalls aFinish = {"P2.TransferDataFromWindow", "P2.OnExit(2)", "Wizard.OnFinished"};
  // Two attempts of three calls each are the least the slices below need; a shorter list would put
  // their iterators out of range.
  ASSERT_GE(aCalls.size(), 6u);
  EXPECT_EQ(TCalls(aCalls.end() - 3, aCalls.end()), aFinish);
  // With 11 calls after the first attempt this compares entries 8 to 10, and the line before
  // compares the last three of 14. The second Finish asks the page again and does not rely on its
  // earlier consent.
  EXPECT_EQ(TCalls(aCalls.begin() + nAfterFirst - 3, aCalls.begin() + nAfterFirst), aFinish);
  EXPECT_EQ(tWizard.m_nResult, wxID_OK);
}

TEST_F(WizardTest, EveryWayToCancelEndsWithoutAskingAPage)
{
  // The Escape step sends the key event straight to the dialog, so it does not depend on keyboard
  // focus or on a real key press.
  const std::pair<const char*, CModalDriver::TStep> aWays[] = {
    {"Cancel button", CModalDriver::Press("btnCancel")},
    {"a button with the cancel identifier", CModalDriver::PressId(wxID_CANCEL)},
    {"Escape", [](wxDialog& tDialog) {
       wxKeyEvent tEvent(wxEVT_CHAR_HOOK);
       tEvent.m_keyCode = WXK_ESCAPE;
       tEvent.SetEventObject(&tDialog);
       tDialog.ProcessWindowEvent(tEvent);
     }}};
  for (const auto& tWay : aWays)
  {
    SCOPED_TRACE(tWay.first);
    TCalls aCalls;
    CKitWizard tWizard(&aCalls);
    std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
    // Gives PressId(wxID_CANCEL) a button to find, placed on the second page because the script
    // has moved there by then. The page owns it as its parent.
    new wxButton(aPages[1], wxID_CANCEL, "Stop");
    size_t nBefore = 0;
    // The count is taken after the move to P2, so an unchanged size at the end shows that
    // cancelling caused neither a data transfer nor an OnExit.
    m_pDriver->Script({CModalDriver::Press("btnNext"), [&](wxDialog&) { nBefore = aCalls.size(); }, tWay.second});
    EXPECT_FALSE(tWizard.Run(aPages[0]));
    EXPECT_EQ(tWizard.m_nResult, wxID_CANCEL);
    EXPECT_EQ(aCalls.size(), nBefore) << "no page was asked";
  }
}

TEST_F(WizardTest, FarewellPageShowsTheClosingTextOnEveryEntry)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  std::vector<CRecWizardPage*> aPages = tWizard.Pages(1);
  // Placed between two recording pages so that it can be entered from either side. Its text
  // control exists straight after construction, before the wizard runs.
  VWX::CWizardFarewellPage* pFarewell = new VWX::CWizardFarewellPage(&tWizard, L"Done", L"Ready?");
  CRecWizardPage* pLast = new CRecWizardPage(&tWizard, "P3", &aCalls);
  VWX::CWizardPage::Chain(aPages[0], pFarewell);
  VWX::CWizardPage::Chain(pFarewell, pLast);
  wxTextCtrl* pText = pFarewell->GetTextCtrl();
  EXPECT_TRUE(pText->IsMultiLine());
  EXPECT_FALSE(pText->IsEditable());
  EXPECT_TRUE(pText->HasFlag(wxTE_RICH));
  EXPECT_TRUE(pText->HasFlag(wxTE_PROCESS_TAB));
  std::vector<std::string> aTexts;
  // Clears the control after reading it, so the next text noted must have been written by a new
  // entry and cannot be left over from the last one.
  const auto Note = [&](wxDialog&) {
    aTexts.push_back(pText->GetValue().utf8_string());
    pText->SetValue("");
  };
  // The three notes follow an entry by Next, one by Back from P3, and one by Next after the
  // wizard's text was changed. The first two must give the default text and the third the new one.
  m_pDriver->Script({CModalDriver::Press("btnNext"), Note, CModalDriver::Press("btnNext"), CModalDriver::Press("btnBack"),
                     Note, [&](wxDialog&) { tWizard.m_strFarewell = L"Finish creates the stream."; },
                     CModalDriver::Press("btnBack"), CModalDriver::Press("btnNext"), Note,
                     CModalDriver::Press("btnCancel")});
  tWizard.Run(aPages[0]);
  const std::vector<std::string> aExpected = {"Press Finish to complete the wizard.",
                                              "Press Finish to complete the wizard.",
                                              "Finish creates the stream."};
  EXPECT_EQ(aTexts, aExpected);
}

TEST_F(WizardTest, FrameHasABoldTitleTheLogoAndPagesBehindTheHeader)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  ASSERT_TRUE(tWizard.IsCreated());
  std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
  wxStaticText* pTitle = dynamic_cast<wxStaticText*>(tWizard.FindWindow(XRCID("lblTitle")));
  ASSERT_NE(pTitle, nullptr);
  EXPECT_EQ(pTitle->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(tWizard.GetTitle(), "Kit wizard");
  wxStaticBitmap* pLogo = dynamic_cast<wxStaticBitmap*>(tWizard.FindWindow(XRCID("bmpHeader")));
  ASSERT_NE(pLogo, nullptr);
  const wxBitmap tLogo = Frame().GetWizardLogoBitmap();
  ASSERT_TRUE(tLogo.IsOk());
  EXPECT_EQ(pLogo->GetBitmap().GetSize(), tLogo.GetSize());
  // Escape is tied to the frame's own Cancel button, whose identifier is not wxID_CANCEL.
  EXPECT_EQ(tWizard.GetEscapeId(), XRCID("btnCancel"));

  wxSizer* pTop = tWizard.GetSizer();
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(pTop->GetItem(1)->GetWindow(), tWizard.FindWindow(XRCID("slnTop")));
  for (CRecWizardPage* pPage : aPages)
  {
    // The item is looked up by its window, so these checks do not depend on the order of the
    // pages.
    wxSizerItem* pItem = pTop->GetItem(pPage);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetBorder(), 10);
    // Masked so that just the expand and border bits are compared; further flags on the item would
    // not matter.
    EXPECT_EQ(pItem->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
    EXPECT_EQ(pItem->GetProportion(), 1);
    EXPECT_FALSE(pPage->IsShown()) << "pages wait hidden";
  }
  // Each page is inserted right below the header line at index 1 and pushes the earlier ones down:
  // P1 starts at 2 and moves to 3 when P2 is added.
  EXPECT_EQ(pTop->GetItem(2)->GetWindow(), aPages[1]) << "the newest page goes in at index 2";
  EXPECT_EQ(pTop->GetItem(3)->GetWindow(), aPages[0]);
}

TEST_F(WizardTest, StayOnTopIsToggledInTheWorkspaceMonitorOnly)
{
  CApplication& tApp = wxGetApp();
  // The mode belongs to the whole application, so it is saved here and put back after the loop for
  // the tests that follow. The loop uses EXPECT, which does not leave the test early and skip
  // that.
  const CApplication::TAppMode nPrevious = tApp.GetAppMode();
  for (CApplication::TAppMode nMode : {CApplication::APP_MODE_GUI, CApplication::APP_MODE_HOSTED,
                                       CApplication::APP_MODE_WS_MONITOR,
                                       CApplication::APP_MODE_WS_MONITOR_NO_CRASH_HANDLER})
  {
    // Set before the wizard is constructed, because the flag is checked on the new window without
    // running it.
    tApp.SetAppMode(nMode);
    TCalls aCalls;
    CKitWizard tWizard(&aCalls);
    EXPECT_EQ(tWizard.HasFlag(wxSTAY_ON_TOP), nMode == CApplication::APP_MODE_WS_MONITOR) << "mode " << nMode;
  }
  tApp.SetAppMode(nPrevious);
}

TEST_F(WizardTest, RestoredSizeGrowsToTheFittedSizeInEachDimension)
{
  // The fitted size of the same wizard, without a stored one.
  wxSize tFitted;
  {
    TCalls aCalls;
    // A separate configuration name keeps the stored sizes written below away from this
    // measurement.
    CKitWizard tTwin(&aCalls, L"KitTwinWizard");
    std::vector<CRecWizardPage*> aPages = tTwin.Pages(2);
    // Brings in the first page without Run, so that Fit measures the frame with a visible page, as
    // it will be when shown.
    tTwin.NavigateToPage(aPages[0], CWizard::DIR_FORWARD);
    tTwin.Layout();
    tTwin.Fit();
    tFitted = tTwin.GetSize();
  }
  // Makes sure that the stored width 50 and height 40 used below really are smaller than the
  // fitted size.
  ASSERT_GT(tFitted.x, 60);
  ASSERT_GT(tFitted.y, 60);
  // Each case stores one dimension too small and the other larger than needed. If the fitted size
  // were 400x300, a stored 50x600 should open as 400x600, and a stored 600x40 as 600x300 or a
  // little higher.
  struct TCase
  {
    wxSize tStored;
    wxSize tExpected;
  };
  // A window the toolkit has drawn may ask for a little more than the size
  // fitted before it was shown, and is never smaller than that.
  const TCase aCases[] = {{wxSize(50, tFitted.y + 300), wxSize(tFitted.x, tFitted.y + 300)},
                          {wxSize(tFitted.x + 200, 40), wxSize(tFitted.x + 200, tFitted.y)}};
  for (const TCase& tCase : aCases)
  {
    // Must be written before the wizard is made, and the group name must match the configuration
    // name passed to it.
    WriteSettings("[Dlgs]\n[Dlgs/KitGeoWizard]\nx=20\ny=20\nw=" + std::to_string(tCase.tStored.x) +
                  "\nh=" + std::to_string(tCase.tStored.y) + "\n");
    TCalls aCalls;
    CKitWizard tWizard(&aCalls, L"KitGeoWizard");
    std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
    wxSize tShown;
    // The size is read while the dialog is up, since it is the size actually shown that counts.
    m_pDriver->Script({[&](wxDialog& tDialog) { tShown = tDialog.GetSize(); }, CModalDriver::Press("btnCancel")});
    tWizard.Run(aPages[0]);
    SCOPED_TRACE("stored " + std::to_string(tCase.tStored.x) + "x" + std::to_string(tCase.tStored.y));
    EXPECT_EQ(tShown.x, tCase.tExpected.x);
    if (tCase.tStored.y > tFitted.y)
      EXPECT_EQ(tShown.y, tCase.tExpected.y);
    else
      EXPECT_GE(tShown.y, tCase.tExpected.y);
  }
}

// A page building its rows with AddEdit.
class CEditPage : public VWX::CWizardPage
{
public:
  explicit CEditPage(CWizard* pWizard) : VWX::CWizardPage(pWizard, L"Edits", L"") {}
  void OnCreateControls() override
  {
    m_pSizer = new wxBoxSizer(wxVERTICAL);
    // The validator is given the address of a member, so the string lives as long as the page and
    // receives the edited value.
    AddEdit(m_pSizer, L"Name", wxTextValidator(wxFILTER_NONE, &m_strName), 120, 0);
    // The null label and the width 0 are the edge cases: the row still gets a label, with empty
    // text, and the edit gets the default width.
    AddEdit(m_pSizer, nullptr, wxTextValidator(wxFILTER_NONE, &m_strSecret), 0, wxTE_PASSWORD);
    SetSizer(m_pSizer);
  }
  // Null until OnCreateControls has run; SetSizer then hands ownership to the page.
  wxSizer* m_pSizer = nullptr;
  // Starts with a value so that the transfer into the window can be told from an empty field.
  wxString m_strName = "kept";
  wxString m_strSecret;
};

TEST_F(WizardTest, AddEditAppendsALabelledRow)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls);
  CEditPage* pPage = new CEditPage(&tWizard);
  // Builds the controls directly, without running the wizard or entering the page.
  pPage->CreateControlsOnce();
  ASSERT_NE(pPage->m_pSizer, nullptr);
  ASSERT_EQ(pPage->m_pSizer->GetItemCount(), 2u);
  struct TRow
  {
    const char* pszLabel;
    int nWidth;
    long nStyle;
  };
  // The width passed as 0 is expected back as wxDefaultCoord, while 120 is kept as it is.
  const TRow aRows[] = {{"Name", 120, 0}, {"", wxDefaultCoord, wxTE_PASSWORD}};
  std::vector<wxTextCtrl*> aEdits;
  for (size_t i = 0; i < 2; ++i)
  {
    SCOPED_TRACE(aRows[i].pszLabel);
    wxSizerItem* pRow = pPage->m_pSizer->GetItem(i);
    EXPECT_EQ(pRow->GetProportion(), 0);
    EXPECT_EQ(pRow->GetFlag(), wxEXPAND | wxBOTTOM);
    EXPECT_EQ(pRow->GetBorder(), 20);
    wxSizer* pCells = pRow->GetSizer();
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(pCells->GetItemCount(), 2u);
    // The cast is needed because a plain 0 is also a null pointer, which would make the call
    // ambiguous between the GetItem overloads.
    wxStaticText* pLabel = dynamic_cast<wxStaticText*>(pCells->GetItem(size_t(0))->GetWindow());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetLabel(), aRows[i].pszLabel);
    EXPECT_EQ(pCells->GetItem(size_t(0))->GetFlag(), wxALIGN_CENTER_VERTICAL | wxRIGHT);
    EXPECT_EQ(pCells->GetItem(size_t(0))->GetBorder(), 15);
    wxTextCtrl* pEdit = dynamic_cast<wxTextCtrl*>(pCells->GetItem(1)->GetWindow());
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pCells->GetItem(1)->GetFlag(), wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(pCells->GetItem(1)->GetBorder(), 0);
    EXPECT_EQ(pEdit->GetMinSize(), wxSize(aRows[i].nWidth, 21));
    // Building a row does not fill it: the first edit is still empty although m_strName already
    // holds "kept".
    EXPECT_TRUE(pEdit->IsEmpty());
    EXPECT_EQ(pEdit->HasFlag(wxTE_PASSWORD), aRows[i].nStyle == wxTE_PASSWORD);
    EXPECT_NE(dynamic_cast<wxTextValidator*>(pEdit->GetValidator()), nullptr);
    aEdits.push_back(pEdit);
  }
  // The validators are the page's: its values go in and come out.
  EXPECT_TRUE(pPage->TransferDataToWindow());
  EXPECT_EQ(aEdits[0]->GetValue(), "kept");
  // Sets the second field in the window alone; m_strSecret changes when TransferDataFromWindow
  // runs the validators.
  aEdits[1]->SetValue("typed");
  EXPECT_TRUE(pPage->TransferDataFromWindow());
  EXPECT_EQ(pPage->m_strSecret, "typed");
}

TEST_F(WizardTest, RefusingFirstPageLeavesTheWizardUnshown)
{
  // The first page can refuse at either of two points, when its data goes into the window or in
  // OnEnter. Both must end the same way.
  for (bool bRefuseTransfer : {true, false})
  {
    SCOPED_TRACE(bRefuseTransfer ? "TransferDataToWindow refuses" : "OnEnter refuses");
    TCalls aCalls;
    CKitWizard tWizard(&aCalls, L"KitRefusedWizard");
    std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
    if (bRefuseTransfer)
      aPages[0]->m_tAnswers.bTransferIn = false;
    else
      aPages[0]->m_tAnswers.bEnter = false;
    // No script is set, as the refusal comes before any modal loop starts; Run must return false
    // by itself.
    EXPECT_FALSE(tWizard.Run(aPages[0]));
    EXPECT_EQ(tWizard.m_nShown, 0);
    EXPECT_FALSE(tWizard.IsShown());
    EXPECT_TRUE(m_pDriver->GetEntered().empty());
    EXPECT_EQ(Frame().HaveModalDialogs(), 0);
    // The refused page must not stay behind as the current one.
    EXPECT_EQ(tWizard.GetCurrentPage(), nullptr);
    EXPECT_EQ(CountOf(aCalls, "Wizard.OnFinished"), 0);
    EXPECT_FALSE(SettingsExist()) << "no geometry stored";
  }
}

TEST_F(WizardTest, WizardWithoutItsResourceBuildsItsPagesAndNeverRuns)
{
  // Made before the wizard, so the frame's resource is already absent when the constructor looks
  // for it.
  TEST::CArchiveWithout tArchive(HomePath(), {"WizardBase.xrc"});
  ASSERT_TRUE(tArchive.IsReady());
  // Declared outside the inner block, so the list can still be checked after the wizard and its
  // pages have been destroyed.
  TCalls aCalls;
  {
    CKitWizard tWizard(&aCalls, L"KitBareWizard");
    EXPECT_FALSE(tWizard.IsCreated());
    EXPECT_NE(tWizard.GetHandle(), nullptr) << "a plain window holds the pages";
    std::vector<CRecWizardPage*> aPages = tWizard.Pages(2);
    // Only the frame's resource was left out, so a page that loads its own resource must still
    // succeed on the bare window.
    CRecWizardPage* pResourcePage = new CRecWizardPage(&tWizard, L"KitTestPg", "R", &aCalls);
    EXPECT_FALSE(pResourcePage->IsResourceMissing());
    // Not kept in a variable: the wizard is its parent and destroys it. Constructing it here
    // checks that this page can be built without the frame as well.
    new VWX::CWizardFarewellPage(&tWizard, L"Done", L"");
    EXPECT_FALSE(tWizard.Run(aPages[0]));
    EXPECT_EQ(tWizard.m_nShown, 0);
  }
  EXPECT_TRUE(aCalls.empty()) << "no page was entered";
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
  // The absence must be reported in the log, not just through the false result of Run.
  EXPECT_FALSE(m_pLog->GetErrors().empty());
}

TEST_F(WizardTest, WizardWithAPageMissingItsResourceNeverRuns)
{
  TCalls aCalls;
  CKitWizard tWizard(&aCalls, L"KitHalfWizard");
  ASSERT_TRUE(tWizard.IsCreated());
  CRecWizardPage* pFirst = new CRecWizardPage(&tWizard, "P1", &aCalls);
  CRecWizardPage* pMissing = new CRecWizardPage(&tWizard, L"KitNoSuchPg", "M", &aCalls);
  // The incomplete page comes second, so Run must check the chain beyond the page it starts with
  // and refuse although P1 is usable.
  VWX::CWizardPage::Chain(pFirst, pMissing);
  EXPECT_TRUE(pMissing->IsResourceMissing());
  // Even without its resource the page is a real child of the wizard, so it is destroyed along
  // with it.
  EXPECT_EQ(pMissing->GetParent(), &tWizard);
  EXPECT_FALSE(tWizard.Run(pFirst));
  EXPECT_EQ(tWizard.m_nShown, 0);
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
}

} // namespace
} // namespace KOLVEX
