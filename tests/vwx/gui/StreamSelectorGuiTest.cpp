// The stream selector against the local server's demo compare streams: the
// selection string each choice makes, what OK refuses, the changeset box's
// state and validator, and the changeset list it opens.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ItemPickerPage.h"
#include "ModalDriver.h"
#include "StreamSelectorSteps.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXStreamSelectionPanel.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::CProbe;
using TEST::Pick;
using TEST::TDemoRepos;
using TEST::TPick;

// The ID text of a stream's oldest submitted changeset.
std::string FirstChangeset(TDemoRepos& t, const wchar_t* pszStream)
{
  // Goes from the view to the stream's ID and on to its changes. An empty text stands for a view
  // that is not available as well as for a stream without a numbered change, so callers must check
  // it.
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  if (!view.IsOk())
    return std::string();
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  const unsigned int nStream = pStreams != nullptr ? pStreams->GetStreamID(VCM::CString(pszStream)) : 0;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->GetStreamChangeEnum(nStream);
  VRO::TChange change;
  std::string strOldest;
  unsigned int nAt = 0;
  // Each numbered change overwrites the last, so the final one in the list remains; this is the
  // oldest because the list runs from new to old. A list of 5, 3 and 0 gives the text of 3, as
  // changes with ID 0 are passed over.
  for (bool bMore = changes.IsOk() && changes->GetFirst(change, nAt); bMore; bMore = changes->GetNext(change, nAt))
    if (change.nID != 0)
      strOldest = change.pszID.ToUTF8String();
  return strOldest;
}

// Gives null both when no window has that name and when the window is of another type, so callers
// check one thing.
template <typename T>
T* Named(wxDialog& tDialog, const char* pszName)
{
  return dynamic_cast<T*>(tDialog.FindWindow(pszName));
}

TEST(StreamSelectorGuiTest, EachChoiceMakesItsSelectionStringAndAnUnusableOneKeepsTheSheetOpen)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const std::string strFirst = FirstChangeset(t, L"/demo/compare_left");
    // The expected text below recognises its changeset case by comparing with strFirst; an empty
    // strFirst would match the cases that give no changeset.
    ASSERT_FALSE(strFirst.empty());
    const struct
    {
      // What is picked, whether the changeset choice is switched on with its box left empty, and
      // the result. aBoxes is empty for the last case too, so that refusal is silent, while
      // changeset 99 is refused with a message.
      TPick tPick;
      bool bGivenButEmpty;
      const char* pszSelection; // null: OK leaves the sheet open
      std::vector<std::string> aBoxes;
    } cases[] = {
      {TPick("/demo/compare_left"), false, "/demo/compare_left", {}},
      {TPick("/demo/compare_left", "dir/sub"), false, "/demo/compare_left`dir/sub", {}},
      {TPick("/demo/compare_left", "", strFirst), false, nullptr, {}},
      {TPick("/demo/compare_left", "", "99"), false, nullptr, {"The selected changeset does not exist."}},
      {TPick("/demo/compare_left"), true, nullptr, {}},
    };
    for (const auto& c : cases)
    {
      // The changeset case has a null selection in the table because its text is known only at run
      // time. If strFirst is "5", it becomes "/demo/compare_left^5"; the other null cases become
      // the empty text, which marks a refusal from here on.
      const std::string strExpected = c.pszSelection != nullptr          ? c.pszSelection
                                      : c.tPick.strChangeset == strFirst ? "/demo/compare_left^" + strFirst
                                                                         : std::string();
      SCOPED_TRACE(c.tPick.strFolder + " " + c.tPick.strChangeset + (c.bGivenButEmpty ? " given, empty" : ""));
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      CProbe::Record().nMessageBoxAnswer = wxID_OK;
      VCM::CFilePath stream, folder;
      // The selector writes to this text while it is used, so the text is declared first and
      // outlives it.
      VCM::CString strChange;
      VWC::CStreamSelector tSelector(nullptr, t.pFactory, stream, folder, strChange, false);
      bool bStillOpen = false;
      CModalDriver tDriver;
      // The steps run in order while the sheet is open. They capture locals by reference, which is
      // fine because RunPropertySheet returns before those locals go out of scope.
      std::vector<CModalDriver::TStep> aSteps{Pick(c.tPick),
                                              [&](wxDialog& tDialog) {
                                                if (c.bGivenButEmpty)
                                                  TEST::ClickRadio(tDialog, "btnSelectedChange");
                                              },
                                              CModalDriver::PressId(wxID_OK)};
      // A refused OK leaves the sheet running, so two more steps follow: one sees that the
      // selector itself is still the open dialog, the other cancels it. Without the cancel,
      // nothing would close the sheet.
      if (strExpected.empty())
      {
        aSteps.push_back([&](wxDialog& tDialog) { bStillOpen = &tDialog == &tSelector; });
        aSteps.push_back(CModalDriver::PressId(wxID_CANCEL));
      }
      // The script has to be in place first, since RunPropertySheet does not return until the
      // sheet is closed.
      tDriver.Script(aSteps);
      const int nResult = tSelector.RunPropertySheet();
      // A sheet that closed too early would leave steps unused, so this also catches an OK
      // accepted where it should be refused.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(CProbe::Record().aMessageBoxes, c.aBoxes);
      if (strExpected.empty())
      {
        EXPECT_EQ(nResult, wxID_CANCEL);
        EXPECT_TRUE(bStillOpen) << "OK kept the sheet open";
        if (!c.aBoxes.empty())
        {
          EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION | wxCENTRE});
        }
        // A refused case ends with Cancel and has no selection to compare.
        continue;
      }
      ASSERT_EQ(nResult, wxID_OK);
      EXPECT_EQ(tSelector.GetSelection().ToUTF8String(), strExpected);
      EXPECT_EQ(strChange.ToUTF8String(), c.tPick.strChangeset) << "the box edits the caller's text";
    }
  });
}

// A project item chosen in the picker is named by its linked stream's
// path. The picker's project pages are not built, so a test page offers
// the item.
TEST(StreamSelectorGuiTest, AProjectItemNamesItsLinkedStream)
{
  TEST::RunOnDemoRepos(
    {"--repository", "demo:0x100002", "--project-item", "demo:0:Compare Project", "--item-stream", "compare_right"},
    [](TDemoRepos& t) {
      VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
      ASSERT_TRUE(view.IsOk());
      // The item is found backwards: from the path to the stream's ID, from there to the ID of the
      // item linked to it, where 0 means there is none, and then to the item's record.
      const unsigned int nRight = view->GetStreamEnum()->GetStreamID(VCM::CString(L"/demo/compare_right"));
      VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnum();
      ASSERT_TRUE(items.IsOk());
      const unsigned int nItem = items->GetLinkedStreamDataID(nRight);
      ASSERT_NE(nItem, 0u);
      VRO::TStreamData item;
      ASSERT_TRUE(items->GetByID(nItem, item));
      VCM::CFilePath stream, folder;
      VCM::CString strChange;
      VWC::CStreamSelector tSelector(nullptr, t.pFactory, stream, folder, strChange, true);
      CModalDriver tDriver;
      // The test page is added while the sheet is already open, and the next step presses OK on
      // it. An ASSERT that fails in here ends only this step; the OK still follows and closes the
      // sheet or leaves it waiting.
      tDriver.Script({[&](wxDialog&) {
                        VWX::CStreamSelectionPanel* pPicker = tSelector.GetPage()->GetPanel();
                        ASSERT_NE(pPicker, nullptr);
                        TEST::CItemPage* pPage = new TEST::CItemPage(pPicker, item, true);
                        pPicker->AddPickerPage(pPage, pPage, L"Projects", true);
                      },
                      CModalDriver::PressId(wxID_OK)});
      ASSERT_EQ(tSelector.RunPropertySheet(), wxID_OK);
      EXPECT_TRUE(tDriver.AllUsed());
      // No stream was picked, so this path can only come from the item's link.
      EXPECT_EQ(tSelector.GetSelection().ToUTF8String(), "/demo/compare_right");
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    });
}

TEST(StreamSelectorGuiTest, TheChangesetBoxFollowsTheRadioButtonsAndTakesAsciiOnly)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const struct
    {
      // The caller's text decides the starting choice: an empty one selects the latest change, any
      // other the given changeset, with the box switched on.
      const wchar_t* pszStartText;
      bool bLatest;
    } cases[] = {{L"", true}, {L"2", false}};
    for (const auto& c : cases)
    {
      SCOPED_TRACE(wxString(c.pszStartText));
      VCM::CFilePath stream(L"/demo/compare_left"), folder;
      VCM::CString strChange(c.pszStartText);
      VWC::CStreamSelector tSelector(nullptr, t.pFactory, stream, folder, strChange, false);
      // The step copies the state of the controls into these while the sheet is open, and the
      // checks follow after it has closed. The flags start false, so a step that stops early fails
      // the checks that expect true.
      std::string strTitle, strPage, strStream;
      bool bLatestSet = false, bGivenSet = false, bBoxOn = false, bButtonOn = false, bRefused = false, bTaken = false,
           bAfterSwitch = false;
      std::string strBox;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDialog) {
                        strTitle = tDialog.GetTitle().utf8_string();
                        VWC::CStreamSelectorMainPg* pPage = tSelector.GetPage();
                        strPage = pPage->GetName().utf8_string();
                        strStream = pPage->GetPanel()->GetSelectedStreamPath().utf8_string();
                        wxRadioButton* pLatest = Named<wxRadioButton>(tDialog, "btnLatestChange");
                        wxRadioButton* pGiven = Named<wxRadioButton>(tDialog, "btnSelectedChange");
                        wxTextCtrl* pText = Named<wxTextCtrl>(tDialog, "edtChangeset");
                        wxButton* pButton = Named<wxButton>(tDialog, "btnChangeset");
                        ASSERT_TRUE(pLatest != nullptr && pGiven != nullptr && pText != nullptr && pButton != nullptr);
                        bLatestSet = pLatest->GetValue();
                        bGivenSet = pGiven->GetValue();
                        bBoxOn = pText->IsEnabled();
                        bButtonOn = pButton->IsEnabled();
                        strBox = pText->GetValue().utf8_string();
                        // Typed characters go through the box's validator.
                        wxValidator* pValidator = pText->GetValidator();
                        ASSERT_NE(pValidator, nullptr);
                        // Both code fields are set because a validator may read either one. The
                        // value is 233, beyond the ASCII range that ends at 127.
                        wxKeyEvent tAccent(wxEVT_CHAR);
                        tAccent.m_uniChar = 0xE9;
                        tAccent.m_keyCode = 0xE9;
                        tAccent.SetEventObject(pText);
                        pValidator->ProcessEvent(tAccent);
                        // A handler that does not skip the event keeps it to itself, so the
                        // character would never reach the box. A skipped event goes on to the
                        // control and is typed. The events go to the validator alone, so the box's
                        // text does not change here.
                        bRefused = !tAccent.GetSkipped();
                        wxKeyEvent tDigit(wxEVT_CHAR);
                        tDigit.m_uniChar = '7';
                        tDigit.m_keyCode = '7';
                        tDigit.SetEventObject(pText);
                        pValidator->ProcessEvent(tDigit);
                        bTaken = tDigit.GetSkipped();
                        // Clicks the button that is not set at the start, so both directions of
                        // the switch are covered.
                        TEST::ClickRadio(tDialog, c.bLatest ? "btnSelectedChange" : "btnLatestChange");
                        // After the switch the enabled state must be the opposite of the start.
                        // With an empty start text the changeset button is clicked and both
                        // controls must be on, which equals bLatest; with "2" both must be off.
                        bAfterSwitch = pText->IsEnabled() == c.bLatest && pButton->IsEnabled() == c.bLatest;
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      EXPECT_EQ(tSelector.RunPropertySheet(), wxID_CANCEL);
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(strTitle, "Stream Selector");
      EXPECT_EQ(strPage, "StreamSelectorMainPg");
      EXPECT_EQ(strStream, "/demo/compare_left") << "the caller's stream is preselected";
      EXPECT_EQ(bLatestSet, c.bLatest);
      EXPECT_EQ(bGivenSet, !c.bLatest);
      EXPECT_EQ(bBoxOn, !c.bLatest);
      EXPECT_EQ(bButtonOn, !c.bLatest);
      EXPECT_EQ(strBox, wxString(c.pszStartText).utf8_string());
      EXPECT_TRUE(bRefused) << "a non-ASCII character is refused";
      EXPECT_TRUE(bTaken) << "an ASCII one is typed";
      EXPECT_TRUE(bAfterSwitch) << "the other radio button turns the box and its button over";
    }
  });
}

TEST(StreamSelectorGuiTest, TheChangesetButtonListsTheChosenStreamsChangesetsAndFillsTheBox)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VCM::CFilePath stream(L"/demo/compare_left"), folder;
    // Any text other than empty starts the sheet with the changeset box and its button switched
    // on, so no radio button has to be clicked first.
    VCM::CString strChange(L"99");
    VWC::CStreamSelector tSelector(nullptr, t.pFactory, stream, folder, strChange, false);
    std::string strTitle, strInitial, strPicked, strBox;
    unsigned int nListStream = 0, nChosenStream = 0;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      nChosenStream = tSelector.GetPage()->GetPanel()->GetSelectedStreamID();
                      // The box now differs from the caller's original "99", so the list's initial
                      // value shows which of the two it was given.
                      Named<wxTextCtrl>(tDialog, "edtChangeset")->SetValue(L"1");
                      // The changeset list runs as a dialog of its own inside this call, so the
                      // line after it reads the box once the list has been closed with OK.
                      TEST::PressChangesetButton(tDialog);
                      strBox = Named<wxTextCtrl>(tDialog, "edtChangeset")->GetValue().utf8_string();
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    // A second script for the second dialog: the first one belongs to the sheet and is still in
    // its first step when the list opens.
    tDriver.Script({[&](wxDialog& tDialog) {
                      VWX::CDlgSelectChangeset* pList = dynamic_cast<VWX::CDlgSelectChangeset*>(&tDialog);
                      ASSERT_NE(pList, nullptr);
                      strTitle = tDialog.GetTitle().utf8_string();
                      // Read before the pick below, so that it is the value the list was opened
                      // with.
                      strInitial = pList->m_strInitialChange.ToUTF8String();
                      nListStream = pList->m_nStreamID;
                      TEST::PickFirstChangeset(tDialog, strPicked);
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tSelector.RunPropertySheet(), wxID_CANCEL);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, "Select Changeset");
    EXPECT_NE(nChosenStream, 0u);
    EXPECT_EQ(nListStream, nChosenStream) << "the list is of the chosen stream";
    EXPECT_EQ(strInitial, "1") << "the box's text goes to the list first";
    // Needed before the comparison: if nothing had been picked, two empty texts would match.
    ASSERT_FALSE(strPicked.empty());
    EXPECT_EQ(strBox, strPicked) << "the chosen changeset fills the box";
    // The changeset button writes through to the caller at once, so Cancel does not bring back the
    // "99".
    EXPECT_EQ(strChange.ToUTF8String(), strPicked) << "and the caller's text, even though the sheet was cancelled";
  });
}

} // namespace
} // namespace KOLVEX
