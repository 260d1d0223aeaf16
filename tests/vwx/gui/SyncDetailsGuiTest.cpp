// "Synchronise Details" reached from a file's Synchronise in the full
// client against the local server, and its changeset picker "Select
// Changeset": what they show, what they accept and what they refuse.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ProgressWindowText.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROChangeEnum.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXSyncDetailsDlg.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CDlgSelectChangeset;
using VWX::CSyncDetailsDlg;

const int ID_SYNCHRONISE = 20101;

void Choose(wxDialog& dialog, int nId)
{
  wxRadioButton* pButton = wxDynamicCast(dialog.FindWindow(nId), wxRadioButton);
  ASSERT_NE(pButton, nullptr);
  pButton->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, nId);
  event.SetEventObject(pButton);
  pButton->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> Column(wxListCtrl& list, int nColumn)
{
  std::vector<std::string> aTexts;
  for (int i = 0; i < list.GetItemCount(); ++i)
    aTexts.push_back(list.GetItemText(i, nColumn).utf8_string());
  return aTexts;
}

long Selected(wxListCtrl& list)
{
  return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

long RowOf(wxListCtrl& list, const std::string& strRef)
{
  const std::vector<std::string> aRefs = Column(list, 0);
  const auto it = std::find(aRefs.begin(), aRefs.end(), strRef);
  return it != aRefs.end() ? static_cast<long>(it - aRefs.begin()) : -1;
}

// A double click on the row: selected, then activated.
void DoubleClick(wxListCtrl& list, long nRow)
{
  list.SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
  event.SetEventObject(&list);
  event.m_itemIndex = nRow;
  list.GetEventHandler()->ProcessEvent(event);
}

// The changeset IDs of the stream as numbers, in the list's order.
std::vector<unsigned long> Numbers(wxListCtrl& list)
{
  std::vector<unsigned long> aNumbers;
  for (const std::string& strRef : Column(list, 0))
    aNumbers.push_back(std::stoul(strRef));
  return aNumbers;
}

} // namespace

// A file's Synchronise opens the dialog at its first choice, with the
// detailed choices' controls disabled; OK brings the file to the latest.
TEST(SyncDetailsGuiTest, AFilesSynchroniseOpensTheDialogAtLatestAndOKSynchronisesToLatest)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pFile = t.FileNodeA(L"a.txt");
    ASSERT_NE(pFile, nullptr);
    MarkProgress();
    std::string strTitle, strName, strWarning;
    bool bLatest = false;
    std::vector<bool> aEnabled;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& dialog) {
                      CSyncDetailsDlg& sync = static_cast<CSyncDetailsDlg&>(dialog);
                      strTitle = dialog.GetTitle().utf8_string();
                      strName = dialog.GetName().utf8_string();
                      bLatest = wxDynamicCast(dialog.FindWindow(CSyncDetailsDlg::ID_LATEST), wxRadioButton)->GetValue();
                      aEnabled = {sync.m_pChangesetText->IsEnabled(), sync.m_pChangesetButton->IsEnabled(),
                                  sync.m_pDatePicker->IsEnabled(), sync.m_pTimeText->IsEnabled()};
                      for (wxWindow* pChild : dialog.GetChildren())
                      {
                        wxStaticText* pText = wxDynamicCast(pChild, wxStaticText);
                        if (pText != nullptr && pText->GetLabel().StartsWith("This will overwrite"))
                          strWarning = pText->GetLabel().utf8_string();
                      }
                    },
                    CModalDriver::PressId(wxID_OK)});
    CBarePerspective tPsp;
    EXPECT_TRUE(t.pFactoryA->OnMappingItemCmd(ID_SYNCHRONISE, VWX::CNodePtr(pFile), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, "Synchronise Details");
    EXPECT_EQ(strName, "dialogBox");
    EXPECT_TRUE(bLatest);
    EXPECT_EQ(aEnabled, std::vector<bool>({false, false, false, false}));
    EXPECT_EQ(strWarning, "This will overwrite any edits you have made to files which are not checked out. If this "
                          "is undesirable\nplease run 'Check Consistency' first.");
    EXPECT_EQ(ProgressMessage(), "Synchronising to latest");
  });
}

// The changeset is looked up among all the stream's changesets: one that
// the workspace has not taken in yet is accepted, an unknown or empty text
// refused with the dialog left open.
TEST(SyncDetailsGuiTest, TheChangesetChoiceKnowsChangesetsNotYetTakenIn)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's revision\n");
    unsigned int nB = 0;
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B's change", &nB), 0u);
    VRW::TObjectInvokeRef<VRO::CChangeEnum> taken = t.wsA.GetObject()->GetIntegChanges();
    ASSERT_TRUE(taken.IsOk());
    VRO::TChange change;
    for (bool b = taken->GetFirst(change); b; b = taken->GetNext(change))
      ASSERT_NE(change.nID, nB) << "B's changeset is not yet taken in by A";
    const VCM::CString strB(std::to_wstring(nB));

    CSyncDetailsDlg dialog(&MainWindow(), t.a.pView, t.wsA);
    Choose(dialog, CSyncDetailsDlg::ID_CHANGESET);
    EXPECT_TRUE(dialog.m_pChangesetText->IsEnabled());
    EXPECT_TRUE(dialog.m_pChangesetButton->IsEnabled());
    EXPECT_FALSE(dialog.m_pTimeText->IsEnabled());
    for (const wchar_t* pszText : {L"9999", L""})
    {
      CProbe::Record().aMessageBoxes.clear();
      dialog.m_pChangesetText->ChangeValue(pszText);
      EXPECT_FALSE(dialog.OnOk());
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
                "Couldn't find the submitted changeset '" + wxString(pszText).utf8_string() + "'");
      EXPECT_EQ(CProbe::Record().aMessageStyles[0], 0x104);
    }
    dialog.m_pChangesetText->ChangeValue(strB);
    EXPECT_TRUE(dialog.OnOk()) << "B's changeset, submitted after A's last update";
    EXPECT_EQ(dialog.m_strChangeset, strB);
  });
}

// "..." opens the picker on the box's text: the stream's changesets newest
// first, the text's row selected; a double click puts its number in the
// box, Cancel leaves the box alone.
TEST(SyncDetailsGuiTest, TheChangesetButtonPicksFromTheStreamsChangesets)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CSyncDetailsDlg dialog(&MainWindow(), t.a.pView, t.wsA);
    std::string strTitle, strName, strSelected;
    std::vector<std::string> aHeaders;
    std::vector<unsigned long> aNumbers;
    std::string strPicked;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& picker) {
                      CDlgSelectChangeset& select = static_cast<CDlgSelectChangeset&>(picker);
                      wxListCtrl& list = *select.m_pChangesetList;
                      strTitle = picker.GetTitle().utf8_string();
                      strName = picker.GetName().utf8_string();
                      wxListItem column;
                      for (int c = 0; c < list.GetColumnCount(); ++c)
                        if (list.GetColumn(c, column))
                          aHeaders.push_back(column.GetText().utf8_string());
                      aNumbers = Numbers(list);
                      strSelected = Selected(list) >= 0 ? list.GetItemText(Selected(list)).utf8_string() : "";
                      const long nRow = RowOf(list, "2");
                      ASSERT_GE(nRow, 0);
                      strPicked = list.GetItemText(nRow).utf8_string();
                      DoubleClick(list, nRow);
                    }});
    tDriver.Script({CModalDriver::PressId(wxID_CANCEL)});
    Choose(dialog, CSyncDetailsDlg::ID_CHANGESET);
    dialog.m_pChangesetText->ChangeValue(L"3");
    wxCommandEvent press(wxEVT_BUTTON, CSyncDetailsDlg::ID_CHANGESET_SELECT);
    dialog.GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(strTitle, "Select Changeset");
    EXPECT_EQ(strName, "dialogBox");
    EXPECT_EQ(aHeaders, std::vector<std::string>({"Ref No", "Description"}));
    ASSERT_GE(aNumbers.size(), 3u);
    EXPECT_TRUE(std::is_sorted(aNumbers.rbegin(), aNumbers.rend())) << "newest first";
    EXPECT_EQ(strSelected, "3");
    EXPECT_EQ(dialog.m_pChangesetText->GetValue().utf8_string(), strPicked);
    dialog.GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(dialog.m_pChangesetText->GetValue().utf8_string(), strPicked) << "Cancel leaves the box alone";
  });
}

// The picker's own cases: an unknown text selects the first row; without
// a live view the workspace's taken-in changesets are listed; OK with no
// row selected is refused.
TEST(SyncDetailsGuiTest, ThePickersFirstRowOfflineListAndEmptySelection)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    {
      CDlgSelectChangeset picker(&MainWindow(), t.a.pView, t.wsA, L"no such changeset");
      EXPECT_EQ(Selected(*picker.m_pChangesetList), 0);
      const std::vector<std::string> aDescriptions = Column(*picker.m_pChangesetList, 1);
      EXPECT_FALSE(std::all_of(aDescriptions.begin(), aDescriptions.end(),
                               [](const std::string& s) { return s.empty(); }))
        << "the descriptions are listed";
    }
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's revision\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B's change"), 0u);
    CDlgSelectChangeset online(&MainWindow(), t.a.pView, t.wsA, L"");
    // No view to ask: the list is what the workspace took in, which B's
    // new changeset is not.
    CDlgSelectChangeset offline(&MainWindow(), nullptr, t.wsA, L"");
    std::vector<unsigned long> aOnline = Numbers(*online.m_pChangesetList);
    std::vector<unsigned long> aOffline = Numbers(*offline.m_pChangesetList);
    ASSERT_FALSE(aOnline.empty());
    ASSERT_FALSE(aOffline.empty());
    EXPECT_EQ(std::count(aOffline.begin(), aOffline.end(), aOnline.front()), 0) << "B's changeset is not taken in";
    EXPECT_EQ(aOffline.size(), aOnline.size() - 1);
    // With the server out of reach the workspace lists what it kept.
    t.a.pView->GoOffline();
    CDlgSelectChangeset away(&MainWindow(), t.a.pView, t.wsA, L"");
    EXPECT_EQ(Numbers(*away.m_pChangesetList), aOffline);
    t.a.pView->GoOnline();

    CDlgSelectChangeset none(&MainWindow(), nullptr, VRW::TObjectRef<VRW::CWorkspace>(), L"");
    EXPECT_EQ(none.m_pChangesetList->GetItemCount(), 0);
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_FALSE(none.OnOk());
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "You must select a changeset");
    EXPECT_TRUE(none.m_strSelectedChange.empty());
  });
}

// The stream form, with the mouse: a double click on a row chooses it as
// OK does.
TEST(SyncDetailsGuiTest, ARealDoubleClickOnARowChoosesIt)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CDlgSelectChangeset picker(&MainWindow(), t.a.pView, t.wsA.GetObject()->GetStreamID(), L"");
    wxListCtrl& list = *picker.m_pChangesetList;
    const long nRow = RowOf(list, "3");
    ASSERT_GE(nRow, 0);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      wxRect tRect;
                      ASSERT_TRUE(list.GetItemRect(nRow, tRect));
                      // The row's rectangle is in the list's coordinates,
                      // the header counted.
                      Input().MouseMove(list.ClientToScreen(wxPoint(30, tRect.y + tRect.height / 2)));
                    },
                    [](wxDialog&) { Input().MouseDblClick(); }});
    EXPECT_EQ(picker.ShowModal(), wxID_OK);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(picker.m_strSelectedChange, VCM::CString(L"3"));
  });
}

} // namespace TEST
} // namespace KOLVEX
