// The changeset window in the full client against the local server: the
// workspace root's Submit opening it in the workspace perspective, its
// pages, toolbar, items and their check marks; and, over a small data
// variant of the test's own, its views and settings, the bottom pane, the
// item-window dispatch, its keys, closing with an edited description and
// faults while it is built.

#include "ChangesetDlgFixture.h"
#include "ChangesetDlgReadings.h"
#include "GuiHarness.h"
#include "StderrCapture.h"
#include "ToolsOptions.h"
#include "VCMTimestamp.h"
#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgDescriptionPg.h"
#include "VWXChangesetDlgGenPg.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXConnectionNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXFilterCtrl.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNotebook.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char ISSUES_AND_CHANGES[] = "demo:0x82";

// The workspace perspective opened, a.txt and dir/b.txt checked out
// through their Check Out command.
void CheckOutBoth(TTwoUsers& t, CWsPsp*& pPsp)
{
  pPsp = OpenWsPsp(t);
  ASSERT_NE(pPsp, nullptr);
  CMappingFileNode* pA = t.FileNodeA(L"a.txt");
  CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
  ASSERT_TRUE(pA != nullptr && pB != nullptr);
  ASSERT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20169, Nodes({pA, pB}), CPerspectivePtr(pPsp)));
}

} // namespace

// The whole road: a.txt and dir/b.txt checked out through their command,
// the root's Submit Changes opens the window as a tab of the workspace
// perspective, with Save and Submit, both items ticked and a.txt selected.
TEST(ChangesetDlgGuiTest, SubmitChangesOpensTheWindowInTheWorkspacePerspective)
{
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckOutBoth(t, pPsp));

    EXPECT_TRUE(t.pRootA->OnTreeCmd(20115, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg& tDlg = *ShownDlg(*pPsp);
    CNotebook* pTabs = pPsp->GetNotebook();
    EXPECT_EQ(pTabs->GetPageText(static_cast<size_t>(pTabs->GetSelection())).utf8_string(), "Submit changeset");
    EXPECT_EQ(tDlg.GetTitle(), VCM::CString(L"Submit changeset"));

    tDlg.GetToolbar()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_EQ(ToolIds(*tDlg.GetToolbar()), (std::vector<int>{20105, 20115, 20150, 20104, 20134, 20266, 20267, 20268, 20269}));
    EXPECT_TRUE(tDlg.GetToolbar()->GetToolEnabled(20269)) << "a workspace's changeset window views its issues";

    CChangesetDlgTopPane& tTop = *tDlg.GetTopPane();
    wxBookCtrlBase& tPages = *tTop.GetNotebook();
    ASSERT_EQ(tPages.GetPageCount(), 2u);
    EXPECT_EQ(tPages.GetPageText(0).utf8_string(), "General");
    EXPECT_EQ(tPages.GetPageText(1).utf8_string(), "Description");
    EXPECT_EQ(tPages.GetSelection(), 1);
    CChangesetDlgDescriptionCtrl& tText = *tTop.GetDescriptionCtrl();
    EXPECT_EQ(tText.GetValue().utf8_string(), "<<Enter description here>>");
    EXPECT_TRUE(tText.IsEditable());
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &tText; }));

    CListView& tItems = *tTop.GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
    std::vector<std::string> aHeaders;
    for (int i = 0; i < tItems.GetColumnCount(); ++i)
    {
      wxListItem tColumn;
      tColumn.SetMask(wxLIST_MASK_TEXT);
      tItems.GetColumn(i, tColumn);
      aHeaders.push_back(tColumn.GetText().utf8_string());
    }
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"Path", "Revision", "Rename Path", "File Type"}));
    std::vector<std::string> aRows;
    for (long i = 0; i < tItems.GetItemCount(); ++i)
    {
      aRows.push_back(tItems.GetItemText(i).utf8_string());
      EXPECT_TRUE(tItems.GetItemNode(i)->IsChecked()) << aRows.back();
    }
    EXPECT_EQ(aRows, (std::vector<std::string>{"a.txt", "dir/b.txt"}));
    const long nSelected = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(nSelected, 0);
    EXPECT_EQ(tItems.GetItemText(nSelected).utf8_string(), "a.txt");
    EXPECT_EQ(tItems.GetSelectedItemCount(), 1);

    // General, read once as the window was built.
    CCurrentChangesetNodePtr changeset = t.pFactoryA->GetCurrentChangesetNode();
    ASSERT_NE(static_cast<CCurrentChangesetNode*>(changeset), nullptr);
    const VRO::TChange& change = changeset->GetChange();
    const std::vector<std::pair<std::string, std::string>> aGeneral = GeneralRows(*tTop.GetGenPg());
    ASSERT_EQ(aGeneral.size(), 5u);
    EXPECT_EQ(aGeneral[0], std::make_pair(std::string("Change"),
                                          t.wsA.GetObject()->GetDB()->GetChangeIDDisplayName(change.pszID).utf8_string()));
    EXPECT_FALSE(aGeneral[0].second.empty());
    EXPECT_EQ(aGeneral[1].first, "Client");
    EXPECT_EQ(aGeneral[2], std::make_pair(std::string("Stream"), std::string("/demo/demo_dev")));
    EXPECT_EQ(aGeneral[3], std::make_pair(std::string("Date"), change.oTimestamp.Format(wxDateTime::Local).utf8_string()));
    EXPECT_EQ(aGeneral[4], std::make_pair(std::string("Status"), std::string("new")));

    // The views through their tools, then closed.
    for (int nTool : {20266, 20267, 20268, 20266, 20268})
    {
      wxCommandEvent tClick(wxEVT_TOOL, nTool);
      tClick.SetEventObject(tDlg.GetToolbar());
      tDlg.GetToolbar()->GetEventHandler()->ProcessEvent(tClick);
      EXPECT_EQ(static_cast<int>(tDlg.GetView()), nTool - 20265);
      wxTheApp->ProcessIdle();
    }
    tDlg.PerspectiveClose();
    EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) == nullptr; }));
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// A changeset read on a worker (here every one of more than one item): its
// Properties open the window before its items are in, with Shelve held
// back and the list empty; the items then come in, a.txt selected, and
// Shelve is free. A window closed before its items are in leaves the
// changeset unlisted for the next window, which lists it.
TEST(ChangesetDlgGuiTest, ALongChangesetsItemsComeInAfterTheWindowOpens)
{
  CStderrCapture tErrors;
  CChangesetDlgWorkspaceData::SetLaterListingItems(1);
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    ASSERT_NO_FATAL_FAILURE(CheckOutBoth(t, pPsp));
    CCurrentChangesetNodePtr changeset = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t));
    ASSERT_NE(static_cast<CCurrentChangesetNode*>(changeset), nullptr);
    changeset->Empty();

    // Closed before the read is in: nothing is made of it.
    ASSERT_TRUE(changeset->OnTreeCmd(20164, CPerspectivePtr(pPsp)));
    CChangesetDlg* pFirst = ShownDlg(*pPsp);
    ASSERT_NE(pFirst, nullptr) << "the window is there when the command returns";
    EXPECT_TRUE(pFirst->IsListingItems());
    EXPECT_EQ(pFirst->GetTopPane()->GetItemsView()->GetItemCount(), 0);
    pFirst->PerspectiveClose();
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) == nullptr; }));
    ASSERT_TRUE(WaitFor([] { return wxGetApp().GetCommandWorkerCount() == 0; })) << "the read ended";
    EXPECT_FALSE(changeset->IsInitialised()) << "the closed window's read was dropped";

    ASSERT_TRUE(changeset->OnTreeCmd(20164, CPerspectivePtr(pPsp)));
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    ASSERT_NE(pDlg, nullptr);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    EXPECT_TRUE(pDlg->IsListingItems());
    EXPECT_EQ(tItems.GetItemCount(), 0);
    EXPECT_TRUE(pDlg->GetData()->CanShelve());
    EXPECT_FALSE(pDlg->CanShelve()) << "nothing to shelve before the items are in";

    ASSERT_TRUE(
      WaitFor([&] { return !pDlg->IsListingItems() && !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
    EXPECT_EQ(tItems.GetItemText(0).utf8_string() + " " + tItems.GetItemText(1).utf8_string(), "a.txt dir/b.txt");
    EXPECT_TRUE(WaitFor([&] { return SelectedRow(tItems) == "a.txt"; }));
    EXPECT_TRUE(pDlg->CanShelve());
    pDlg->PerspectiveClose();
    EXPECT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) == nullptr; }));
  });
  CChangesetDlgWorkspaceData::SetLaterListingItems(0);
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// Offline the stream's path cannot be had.
TEST(ChangesetDlgGuiTest, OfflineTheStreamIsUnknown)
{
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    t.a.pServer->GetConnection()->GoOffline();
    CDlgHost tHost;
    CChangesetDlg* pDlg = tHost.Open(WorkspaceData(t, CHANGESET_DLG_SUBMIT));
    EXPECT_EQ(ValueOf(*pDlg->GetTopPane()->GetGenPg(), "Stream"), "Unknown");
  });
}

// Which items start ticked: the option, the IDs a file submit passes, the
// folders whatever the IDs, and which row is selected first.
TEST(ChangesetDlgGuiTest, TheItemsStartTickedAsTheOpenerAndTheOptionSay)
{
  struct TCase
  {
    const char* pszName;
    bool bOption;
    std::vector<const wchar_t*> aEdits;
    std::vector<const wchar_t*> aFolders;
    std::vector<const wchar_t*> aListed;
    std::vector<std::string> aTicked;
    const char* pszSelected;
  };
  const std::vector<TCase> aCases = {
    {"option off", false, {L"a.txt", L"dir/b.txt"}, {}, {}, {}, "a.txt"},
    {"b.txt alone", true, {L"a.txt", L"dir/b.txt"}, {}, {L"dir/b.txt"}, {"dir/b.txt"}, "a.txt"},
    {"added folder", true, {L"a.txt"}, {L"newdir"}, {L"dir/b.txt"}, {"newdir"}, "a.txt"},
    {"folders only", true, {}, {L"newdir", L"other"}, {}, {"newdir", "other"}, "newdir"},
    {"empty", true, {}, {}, {}, {}, ""},
  };
  // Each case twice: listed while the window is built, and read on a
  // worker (every changeset of more than one item), the marks set once the
  // items are in.
  for (const uint32_t nLaterAbove : {0u, 1u})
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(std::string(tCase.pszName) + (nLaterAbove != 0 ? ", read on a worker" : ""));
      CChangesetDlgWorkspaceData::SetLaterListingItems(nLaterAbove);
      RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
        VRO::COptionsConfig().SetCheckItemsInChangesetDlg(tCase.bOption);
        for (const wchar_t* pszPath : tCase.aEdits)
          ASSERT_TRUE(Edit(*t.wsA.GetObject(), pszPath));
        for (const wchar_t* pszPath : tCase.aFolders)
          ASSERT_TRUE(AddFolder(t, pszPath));
        VCM::CArray<unsigned int> aIDs;
        for (const wchar_t* pszPath : tCase.aListed)
          aIDs.Add(t.FileNodeA(pszPath)->GetFile().nID);
        const bool bEmpty = tCase.aEdits.empty() && tCase.aFolders.empty();
        CDlgHost tHost;
        CChangesetDlg* pDlg =
          tHost.Open(WorkspaceData(t, CHANGESET_DLG_SUBMIT, aIDs, bEmpty ? L"Nothing in it" : nullptr));
        CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
        ASSERT_TRUE(WaitFor([&] { return !pDlg->IsListingItems() && !tItems.HasPendingWork(); }));
        EXPECT_EQ(Ticked(tItems), tCase.aTicked);
        EXPECT_EQ(SelectedRow(tItems), tCase.pszSelected);
      });
    }
  CChangesetDlgWorkspaceData::SetLaterListingItems(0);
}

// The box of the options sheet's Submit page, set through Tools > Options,
// decides whether a submit's items start ticked; the stored value before
// is the other one, so the window follows the sheet and not a default.
TEST(ChangesetDlgGuiTest, TheSubmitPagesBoxDecidesWhetherTheItemsStartTicked)
{
  struct TCase
  {
    bool bTick;
    std::vector<std::string> aTicked;
  };
  for (const TCase& tCase : {TCase{false, {}}, TCase{true, {"a.txt", "dir/b.txt"}}})
  {
    SCOPED_TRACE(tCase.bTick ? "ticked" : "unticked");
    RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
      VRO::COptionsConfig().SetCheckItemsInChangesetDlg(!tCase.bTick);
      EXPECT_TRUE(OkToolsOptions("Submit", [&](COptionsPropSheet& tSheet) {
        auto* pBox = wxDynamicCast(tSheet.FindWindow("chkCheckAllItems"), wxCheckBox);
        ASSERT_NE(pBox, nullptr);
        ASSERT_TRUE(pBox->IsEnabled());
        CModalDriver::Click(pBox, tCase.bTick);
      }));
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
      CDlgHost tHost;
      CChangesetDlg* pDlg = tHost.Open(WorkspaceData(t, CHANGESET_DLG_SUBMIT));
      CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
      ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork(); }));
      EXPECT_EQ(Ticked(tItems), tCase.aTicked);
    });
  }
}

// The titles of the window and of the nodes that open it.
TEST(ChangesetDlgGuiTest, TheTitlesFollowTheActionAndTheWorkspace)
{
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    VRO::TChange change = LocalChange(t);
    const std::string strName = t.wsA.GetObject()->GetDB()->GetChangeIDDisplayName(change.pszID).utf8_string();
    EXPECT_EQ(strName, "Default") << "the default local changeset's name";
    EXPECT_TRUE(t.wsA.GetObject()->GetDB()->GetChangeIDDisplayName(L"no such changeset").empty());
    EXPECT_TRUE(t.wsA.GetObject()->GetDB()->GetChangeIDDisplayName(L"").empty());
    VRO::TChange shelved;
    shelved.nID = 7;
    const VRW::CWorkspacePtr workspace(t.wsA);
    struct TCase
    {
      TChangesetDlgAction nAction;
      const VRO::TChange* pChange;
      bool bWorkspace;
      std::string strTitle;
    };
    const std::vector<TCase> aCases = {
      {CHANGESET_DLG_SUBMIT, &change, true, "Submit changeset"},
      {CHANGESET_DLG_SHELVE_AND_REVERT, &change, true, "Shelve and revert changeset"},
      {CHANGESET_DLG_VIEW_SHELVED, &shelved, true, "View changeset 'shelveset/7'"},
      {CHANGESET_DLG_AMEND, &change, true, "Amend changeset '" + strName + "'"},
      {CHANGESET_DLG_VIEW, &change, false, "View"},
      {static_cast<TChangesetDlgAction>(9), &change, false, ""},
    };
    for (const TCase& tCase : aCases)
      EXPECT_EQ(CChangesetDlg::GetChangesetDlgTitle(tCase.nAction, *tCase.pChange,
                                                    tCase.bWorkspace ? workspace : VRW::CWorkspacePtr())
                  .utf8_string(),
                tCase.strTitle)
        << tCase.nAction;
    // The window's own: the base's form for a new changeset, the
    // variant's for the others, the bare prefix of 9 handed to the variant.
    EXPECT_EQ(CChangesetDlgWorkspaceData(CHANGESET_DLG_SUBMIT, change, t.pFactoryA, VCM::CArray<unsigned int>())
                .GetTitle()
                .utf8_string(),
              "Submit changeset");
    EXPECT_EQ(CChangesetDlgWorkspaceData(CHANGESET_DLG_AMEND, change, t.pFactoryA, VCM::CArray<unsigned int>())
                .GetTitle()
                .utf8_string(),
              "Amend changeset '" + strName + "'");
    EXPECT_EQ(CTestData(static_cast<TChangesetDlgAction>(9)).GetTitle().utf8_string(), "[]");
    // The node's name is the title, made once.
    CWSChangesetDlgNodePtr node = t.pFactoryA->GetWSChangesetDlgNode(change, CHANGESET_DLG_AMEND,
                                                                     VCM::CArray<unsigned int>());
    EXPECT_EQ(node->GetTitle().utf8_string(), "Amend changeset '" + strName + "'");
  });
}

// A local changeset's Properties and its row's activation open the window
// to amend it, a new one each time: without check boxes, the description
// editable.
TEST(ChangesetDlgGuiTest, PropertiesAndTheRowsActivationOpenTheAmendWindow)
{
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CCurrentChangesetNodePtr changeset = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t));
    ASSERT_NE(static_cast<CCurrentChangesetNode*>(changeset), nullptr);
    EXPECT_TRUE(changeset->OnTreeUpdateUI(20164));
    EXPECT_TRUE(changeset->OnTreeCmd(20164, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg* pFirst = ShownDlg(*pPsp);
    EXPECT_EQ(pFirst->GetTitle(), VCM::CString(L"Amend changeset 'Default'"));
    EXPECT_FALSE(pFirst->GetTopPane()->AreChecksEnabled());
    EXPECT_TRUE(pFirst->GetTopPane()->GetDescriptionCtrl()->IsEditable());
    EXPECT_EQ(ValueOf(*pFirst->GetTopPane()->GetGenPg(), "Status"), "new");
    const VCM::CString strFirstDir = pFirst->GetData()->GetTempDir().GetPath();

    // The tab may take the new window in the old one's place.
    EXPECT_TRUE(changeset->OnListActivateItem(CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] {
      return ShownDlg(*pPsp) != nullptr && ShownDlg(*pPsp)->GetData()->GetTempDir().GetPath() != strFirstDir;
    }));
    EXPECT_EQ(ShownDlg(*pPsp)->GetTitle(), VCM::CString(L"Amend changeset 'Default'"));
  });
}

// A changeset with more items than the lists fetch: the window says so
// (a warning that may be silenced) and shows no check boxes, so that a
// submit sends every item; so too when the items are read on a worker,
// where the warning comes before the read.
TEST(ChangesetDlgGuiTest, MoreItemsThanListedWarnAndTakeTheCheckBoxesAway)
{
  for (const uint32_t nLaterAbove : {0u, 1u})
  {
    SCOPED_TRACE(nLaterAbove != 0 ? "read on a worker" : "listed at once");
    CChangesetDlgWorkspaceData::SetLaterListingItems(nLaterAbove);
    RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [](TTwoUsers& t) {
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
      ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
      {
        VRO::COptionsConfig options;
        options.SetFetchAllChanges(false);
        options.SetFetchChangeCount(1);
      }
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      CDlgHost tHost;
      CChangesetDlg* pDlg = tHost.Open(WorkspaceData(t, CHANGESET_DLG_SUBMIT));
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                (std::vector<std::string>{"Warning: We are only displaying 1 change items but there are\nactually 2 "
                                          "items in the changeset.  You can change this\nbehaviour using "
                                          "Tools->Options."}));
      ASSERT_EQ(CProbe::Record().aMessageStyles.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageStyles[0], static_cast<long>(wxOK | wxCENTRE | wxICON_EXCLAMATION));
      EXPECT_FALSE(pDlg->GetTopPane()->AreChecksEnabled());
      CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
      EXPECT_FALSE(tItems.m_bCheckBoxes);
      ASSERT_TRUE(WaitFor([&] { return !pDlg->IsListingItems() && !tItems.HasPendingWork(); }));
      EXPECT_EQ(tItems.GetItemCount(), 2) << "every item is listed, whatever the limit";
    });
  }
  CChangesetDlgWorkspaceData::SetLaterListingItems(0);
}

} // namespace TEST
} // namespace KOLVEX
