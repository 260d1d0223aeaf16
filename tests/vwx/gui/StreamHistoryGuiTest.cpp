// A stream's "History" and the repository's "All Changesets" as a user
// meets them in the main window's Streams perspective, against the local
// server with the demo seed and the history feature (0x20): demo_dev's five
// changesets newest first, their rows and tree texts, a changeset's own list
// of items, its window, the menus that building never connects for, the
// merge of several changesets into another stream, the server-side search
// of all changesets and what the lists show offline.

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VWCComparePanel.h"
#include "VWCCompareTreeHeader.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgRefreshParentsFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXFilterChangesetAllObject.h"
#include "VWXListView.h"
#include "VWXNotebook.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamSelectionDlg.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "WaitFor.h"
#include "WorkspaceSheetSteps.h"

#include <wx/gdicmn.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;
// Issues and the history feature: "History" under each stream, "All
// Changesets" under the repository.
const char HISTORY[] = "demo:0x22";

CStreamNodeFactory* DevFactory(TDemoRepos& t)
{
  CStreamNodePtr stream = t.pFactory->GetStreamNode(DEMO_DEV);
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

CArchivedChangesetsNode* DevHistory(TDemoRepos& t)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  return pDev != nullptr
           ? static_cast<CArchivedChangesetsNode*>(static_cast<CNode*>(CNodePtr(pDev->GetArchivedChangesetsNode())))
           : nullptr;
}

// demo_dev's changeset of that ID text, as its history lists it.
VRO::TChange Submitted(TDemoRepos& t, const wchar_t* pszID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRO::TChange change;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view.IsOk() ? view->EnumSubmittedChanges(DEMO_DEV, 3, 0, true, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    if (change.pszID == VCM::CString(pszID))
      return change;
  return VRO::TChange();
}

// demo_dev's changesets as the server lists them, "|" after each; other
// seed steps may add some of their own.
std::string ServerRows(TDemoRepos& t)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRO::TChange change;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view.IsOk() ? view->EnumSubmittedChanges(DEMO_DEV, 3, 0, true, L"") : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  std::string strRows;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    strRows += change.pszID.ToUTF8String() + "|";
  return strRows;
}

// The number of rows a text of ServerRows names.
int RowCount(const std::string& strRows)
{
  return static_cast<int>(std::count(strRows.begin(), strRows.end(), '|'));
}

// The history's children as ServerRows gives them.
std::string HistoryRows(CArchivedChangesetsNode& tHistory)
{
  std::string strRows;
  for (int i = 0; i < tHistory.GetChildren().GetCount(); ++i)
    strRows +=
      static_cast<CChangesetNode*>(static_cast<CNode*>(tHistory.GetChildren()[i]))->GetChange().pszID.ToUTF8String() + "|";
  return strRows;
}

// The list's load has taken its last record and the view shows it.
bool Loaded(CLoadedChangesetsNode* pList, CRepositoryPspDriver& tPsp, int nRows)
{
  return WaitFor([&] {
    CListView* pShown = dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
    return pList != nullptr && !pList->IsLoading() && pShown != nullptr && pShown->GetItemCount() == nRows;
  });
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
  return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

CChangesetNode* DevChangeset(TDemoRepos& t, const wchar_t* pszID)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  const VRO::TChange change = Submitted(t, pszID);
  if (pDev == nullptr || change.pszID.IsEmpty())
    return nullptr;
  return static_cast<CChangesetNode*>(static_cast<CNode*>(CNodePtr(pDev->GetChangesetNode(change))));
}

CListView* ShownList(CRepositoryPspDriver& tPsp)
{
  return dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
}

std::vector<std::string> Headers(wxListCtrl& tList)
{
  return ListHeaders(tList);
}

std::vector<std::string> Column(wxListCtrl& tList, int nColumn)
{
  return ListColumn(tList, nColumn);
}

void ClickHeader(wxListCtrl& tList, int nColumn)
{
  wxListEvent tEvent(wxEVT_LIST_COL_CLICK, tList.GetId());
  tEvent.SetEventObject(&tList);
  tEvent.m_col = nColumn;
  tList.GetEventHandler()->ProcessEvent(tEvent);
  wxTheApp->ProcessPendingEvents();
}

// The texts of the tree's children of the item of that node.
std::vector<std::string> TreeChildren(CTreeView& tTree, CNode* pNode)
{
  std::vector<std::string> aTexts;
  wxTreeItemId item = tTree.FindItem(pNode);
  if (!item.IsOk())
    return aTexts;
  tTree.Expand(item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    aTexts.push_back(tTree.GetItemText(child).utf8_string());
  return aTexts;
}

// The finished menu's entries as the row's list would show it: labels,
// submenus' indented, "-" for a separator.
std::vector<std::string> FinishedMenu(CNodePtr row, CNodePtr parent)
{
  CCommonMenu menu(nullptr, false, false, true);
  row->PopulateListMenu(menu);
  menu.Finalise(row, parent, nullptr);
  std::vector<std::string> aEntries;
  for (wxMenuItem* pItem : menu.GetMenuItems())
  {
    aEntries.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabelText().utf8_string());
    if (wxMenu* pSub = pItem->GetSubMenu())
      for (wxMenuItem* pSubItem : pSub->GetMenuItems())
        aEntries.push_back("  " + pSubItem->GetItemLabelText().utf8_string());
  }
  return aEntries;
}

// The entries the row adds to a list menu of its own, before the common
// ones are finished in.
size_t OwnEntries(CNodePtr row)
{
  CCommonMenu bare(nullptr, false, false, true);
  CCommonMenu menu(nullptr, false, false, true);
  row->PopulateListMenu(menu);
  return menu.GetMenuItemCount() - bare.GetMenuItemCount();
}

std::vector<std::string> MultiMenu(CArchivedChangesetsNode& history, const VCM::CArray<CNodePtr>& aRows)
{
  CCommonMenu menu(nullptr, false, false, true);
  history.PopulateMultiListMenu(menu, aRows);
  menu.Finalise(aRows, CNodePtr(&history), nullptr);
  std::vector<std::string> aEntries;
  for (wxMenuItem* pItem : menu.GetMenuItems())
    aEntries.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabelText().utf8_string());
  return aEntries;
}

size_t Frames(TDemoRepos& t)
{
  std::istringstream log(t.tServer.Log());
  size_t nFrames = 0;
  for (std::string strLine; std::getline(log, strLine);)
    if (strLine.rfind("recv client=", 0) == 0)
      ++nFrames;
  return nFrames;
}

// Picks the stream in the dialog's tree as a double click would.
CModalDriver::TStep PickStream(TDemoRepos& t, uint32_t nStreamID)
{
  return [&t, nStreamID](wxDialog& tDialog) {
    CStreamAndStreamFolderTreeCtrl* pTree = StreamsPageOf(tDialog);
    ASSERT_NE(pTree, nullptr);
    wxTreeItemId item = pTree->FindItem(static_cast<CNodePtr>(t.pFactory->GetStreamNode(nStreamID)));
    ASSERT_TRUE(item.IsOk());
    pTree->SelectItem(item);
    wxTreeEvent tEvent(wxEVT_TREE_ITEM_ACTIVATED, pTree, item);
    pTree->GetEventHandler()->ProcessEvent(tEvent);
  };
}

} // namespace

// demo_dev's "History" newest first with its four columns; a header click
// keeps the server's order; the tree below "History" holds the changesets.
TEST(StreamHistoryGuiTest, TheHistoryListsTheStreamsChangesetsNewestFirst)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(Loaded(DevHistory(t), tPsp, RowCount(strRows)));
    EXPECT_EQ(tPsp.Rows(), strRows) << "the server's order";
    EXPECT_TRUE(EndsWith(strRows, "|5|4|3|2|1|") || strRows == "5|4|3|2|1|") << strRows;
    CListView* pList = ShownList(tPsp);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Ref No", "Description", "Client", "Date"}));
    const std::vector<std::string> aIDs = Column(*pList, 0);
    const long nThird = static_cast<long>(std::find(aIDs.begin(), aIDs.end(), "3") - aIDs.begin());
    ASSERT_LT(nThird, pList->GetItemCount());
    const VRO::TChange third = Submitted(t, L"3");
    ASSERT_TRUE(third.oTimestamp.IsSet());
    EXPECT_EQ(pList->GetItemText(nThird, 1).utf8_string(), "a.txt, revision 3");
    EXPECT_EQ(pList->GetItemText(nThird, 2).utf8_string(), "demo@localhost");
    EXPECT_EQ(pList->GetItemText(nThird, 3).utf8_string(), third.oTimestamp.Format(wxDateTime::Local).utf8_string())
      << "local time";
    EXPECT_EQ(pList->GetItemText(nThird + 2, 1).utf8_string(), "The first files");
    for (int nColumn : {0, 1, 3})
    {
      ClickHeader(*pList, nColumn);
      EXPECT_EQ(tPsp.Rows(), strRows) << "after a click on header " << nColumn;
    }
    std::vector<std::string> aTree = TreeChildren(*tPsp.GetPerspective()->GetCtrler()->GetTreeView(), DevHistory(t));
    ASSERT_EQ(aTree.size(), aIDs.size());
    EXPECT_EQ(aTree[static_cast<size_t>(nThird)], "3 [a.txt, revision 3]");
    EXPECT_EQ(aTree.back(), "1 [The first files]");
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>{});
  });
}

// A stream not there yet is a row of the list and no item of the tree.
TEST(StreamHistoryGuiTest, APlaceholderIsARowOfTheListOnly)
{
  RunOnDemoRepos({"--repository", HISTORY, "--placeholder-changes"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(Loaded(pHistory, tPsp, RowCount(strRows)));
    std::vector<int> aTypes;
    for (int i = 0; i < pHistory->GetChildren().GetCount(); ++i)
      aTypes.push_back(pHistory->GetChildren()[i].GetType());
    ASSERT_GE(aTypes.size(), 6u);
    EXPECT_EQ(aTypes.front(), NODE_TYPE_STREAM_PLACEHOLDER);
    EXPECT_EQ(std::count(aTypes.begin(), aTypes.end(), NODE_TYPE_CHANGESET), static_cast<long>(aTypes.size() - 1));
    EXPECT_EQ(ShownList(tPsp)->GetItemCount(), static_cast<int>(aTypes.size()));
    const std::vector<std::string> aTree = TreeChildren(*tPsp.GetPerspective()->GetCtrler()->GetTreeView(), pHistory);
    EXPECT_EQ(aTree.size(), aTypes.size() - 1) << "the changesets alone";
    EXPECT_EQ(aTree.back(), "1 [The first files]");

    // "Merge Changes To" refuses a selection holding the placeholder.
    VCM::CArray<CNodePtr> aRows;
    aRows.Add(pHistory->GetChildren()[0]);
    aRows.Add(pHistory->GetChildren()[1]);
    CProbe::Record().aMessageBoxes.clear();
    const std::string strMergesBefore = t.tServer.Rows("SELECT count(*) FROM merge_log");
    EXPECT_TRUE(pHistory->OnListMultiCmd(CArchivedChangesetsNode::ID_MERGE_CHANGES, aRows,
                                         CPerspectivePtr(tPsp.GetPerspective())));
    std::vector<std::string> aLog = LogPaneRows();
    EXPECT_NE(
      std::find(aLog.begin(), aLog.end(), "Failed to merge selected changes. Not all selected items are changesets."),
      aLog.end());
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_log"), strMergesBefore);
  });
}

// demo_rel, made from demo_dev at changeset 5: its "History" lists its own
// changesets, then a light blue row for that point (the reference, the
// source's path, its client and date); the tree under "History" holds the
// changesets alone, and the oldest of them compares with nothing.
TEST(StreamHistoryGuiTest, AStreamMadeAtAChangesetEndsWithThatPoint)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CStreamNodePtr rel = t.pFactory->GetStreamNode(StreamNamed(t, L"demo_rel").nID);
    CStreamNode* pRel = static_cast<CStreamNode*>(rel);
    ASSERT_NE(pRel, nullptr);
    CArchivedChangesetsNode* pHistory = static_cast<CArchivedChangesetsNode*>(
      static_cast<CNode*>(CNodePtr(pRel->GetStreamFactory()->GetArchivedChangesetsNode())));
    ASSERT_TRUE(tPsp.ClickItem("releases/demo_rel/History"));
    ASSERT_TRUE(Loaded(pHistory, tPsp, 4));
    CListView* pList = ShownList(tPsp);
    ASSERT_NE(pList, nullptr);
    const VRO::TChange fifth = Submitted(t, L"5");
    EXPECT_EQ(Column(*pList, 1), (std::vector<std::string>{"Retire the old plan", "notes.txt, revision 2",
                                                           "The release's files", "demo/demo_dev"}));
    EXPECT_EQ(pList->GetItemText(3, 0).utf8_string(), "5");
    EXPECT_EQ(pList->GetItemText(3, 2).utf8_string(), "demo@localhost");
    EXPECT_EQ(pList->GetItemText(3, 3).utf8_string(), fifth.oTimestamp.Format(wxDateTime::Local).utf8_string());
    CNodePtr point = pHistory->GetChildren()[3];
    ASSERT_EQ(point.GetType(), NODE_TYPE_STREAM_PLACEHOLDER);
    wxColour* pColour = nullptr;
    ASSERT_TRUE(point->GetListItemColour(pColour));
    EXPECT_EQ(*pColour, wxTheColourDatabase->Find(L"LIGHT BLUE"));

    const std::string strOldest = Column(*pList, 0)[2];
    const std::vector<std::string> aTree = TreeChildren(*tPsp.GetPerspective()->GetCtrler()->GetTreeView(), pHistory);
    ASSERT_EQ(aTree.size(), 3u) << "the changesets alone";
    EXPECT_EQ(aTree.back().rfind(strOldest + " ", 0), 0u) << aTree.back();

    // Compare with Previous passes over the point: nothing on the right.
    CNodePtr oldest = pHistory->GetChildren()[2];
    const CPerspectivePtr perspective(tPsp.GetPerspective());
    ASSERT_TRUE(pHistory->OnChildListUpdateUI(CArchivedChangesetsNode::ID_COMPARE, oldest));
    EXPECT_TRUE(pHistory->OnChildListCmd(CArchivedChangesetsNode::ID_COMPARE, perspective, oldest));
    std::string strLeft, strRight;
    ASSERT_TRUE(WaitFor([&] {
      VWC::CComparePanel* pPanel =
        dynamic_cast<VWC::CComparePanel*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentPage());
      if (pPanel == nullptr)
        return false;
      strLeft = pPanel->GetHeader(true)->m_headerText->GetValue().utf8_string();
      strRight = pPanel->GetHeader(false)->m_headerText->GetValue().utf8_string();
      return true;
    }));
    EXPECT_TRUE(EndsWith(strLeft, "/demo_rel^" + strOldest)) << strLeft;
    EXPECT_EQ(strRight, "");
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>{});
  });
}

// Double click on changeset 5: the changeset window; its save follow-up
// reads "History" again.
TEST(StreamHistoryGuiTest, ARowOpensTheChangesetWindowAndItsSaveRefreshesTheHistory)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    const std::string strRows = ServerRows(t);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_TRUE(Loaded(pHistory, tPsp, RowCount(strRows)));
    // As the list reports a double click on the row.
    CListView* pList = ShownList(tPsp);
    const long nRow = pList->FindItem(-1, "5");
    ASSERT_GE(nRow, 0);
    DoubleClickRow(*pList, nRow);
    CChangesetDlg* pDlg = ShownChangesetDlg(*tPsp.GetPerspective()->GetNotebook());
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '5'");

    // The row is looked up first: the look-up asks the server itself.
    const CNodePtr five(DevChangeset(t, L"5"));
    const size_t nFrom = Frames(t);
    CChangesetDlgRefreshParentsFunctor(five).Implement();
    EXPECT_TRUE(WaitFor([&] { return Frames(t) > nFrom; })) << "the history asked the server again";
  });
}

// With the right to edit descriptions: the description saved in the
// window that a double click on changeset 5 opened is stored, and the
// history is asked for again.
TEST(StreamHistoryGuiTest, ADescriptionSavedInTheWindowReadsTheHistoryAgain)
{
  RunOnDemoRepos({"--repository", "demo:0x822"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    const std::string strRows = ServerRows(t);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_TRUE(Loaded(pHistory, tPsp, RowCount(strRows)));
    CListView* pList = ShownList(tPsp);
    const long nRow = pList->FindItem(-1, "5");
    ASSERT_GE(nRow, 0);
    DoubleClickRow(*pList, nRow);
    CChangesetDlg* pDlg = ShownChangesetDlg(*tPsp.GetPerspective()->GetNotebook());
    ASSERT_NE(pDlg, nullptr);
    CChangesetDlgDescriptionCtrl& tText = *pDlg->GetTopPane()->GetDescriptionCtrl();
    ASSERT_TRUE(tText.IsEditable());
    tText.SetValue("a.txt, revision 5, described anew");

    const std::string strQuery = "submitted changesets of stream " + std::to_string(DEMO_DEV) + " kind 3";
    auto fnQueries = [&] {
      const std::string strLog = t.tServer.Log();
      size_t nCount = 0;
      for (size_t n = strLog.find(strQuery); n != std::string::npos; n = strLog.find(strQuery, n + 1))
        ++nCount;
      return nCount;
    };
    const size_t nBefore = fnQueries();
    wxCommandEvent tSave(wxEVT_MENU, ChangesetDlgCommands::CMD_SAVE);
    tSave.SetEventObject(pDlg);
    pDlg->GetEventHandler()->ProcessEvent(tSave);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(WaitFor([&] { return fnQueries() > nBefore; })) << "the history asked for again";
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }));
    EXPECT_EQ(DevChangeset(t, L"5")->GetListColTxt(CChangesetNode::N_DESC_COL).utf8_string(),
              "a.txt, revision 5, described anew");
  });
}

// Changeset 1's own list: its files with their revision and time, its
// folders with neither; a file item's menu is its history entry's, found
// once for any number of menus; a revision the history lacks gives no
// menu and is looked for again.
TEST(StreamHistoryGuiTest, AChangesetListsItsItemsAndEachOffersItsStreamNodesMenu)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    CChangesetNode* pFirst = DevChangeset(t, L"1");
    ASSERT_NE(pFirst, nullptr);
    pFirst->Refresh(0, true, false);
    std::vector<std::string> aRows;
    for (int i = 0; i < pFirst->GetChildren().GetCount(); ++i)
    {
      CChangesetItemNode* pItem = static_cast<CChangesetItemNode*>(static_cast<CNode*>(pFirst->GetChildren()[i]));
      aRows.push_back(pItem->GetListColTxt(0).utf8_string() + "|" + pItem->GetListColTxt(1).utf8_string() + "|" +
                      (pItem->GetListColTxt(2).IsEmpty() ? "" : "time") + "|" +
                      std::to_string(pItem->GetTreeImage(false)));
    }
    std::sort(aRows.begin(), aRows.end());
    EXPECT_EQ(aRows, (std::vector<std::string>{"a.txt|1|time|14", "dir/a.txt|1|time|14", "dir/b.txt|1|time|14",
                                               "dir/sub/c.txt|1|time|14", "dir/sub|||21", "dir|||21"}));

    // The folder dir/sub: the stream folder node's menu.
    CChangesetItemNode* pSub = nullptr;
    for (int i = 0; i < pFirst->GetChildren().GetCount(); ++i)
    {
      CChangesetItemNode* pItem = static_cast<CChangesetItemNode*>(static_cast<CNode*>(pFirst->GetChildren()[i]));
      if (pItem->GetListColTxt(0) == VCM::CString(L"dir/sub"))
        pSub = pItem;
    }
    ASSERT_NE(pSub, nullptr);
    CNodePtr folder = pSub->GetFileNode();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder.GetType(), NODE_TYPE_STREAM_FOLDER);
    EXPECT_EQ(folder->GetTreeTxt().utf8_string(), "sub");
    EXPECT_EQ(OwnEntries(CNodePtr(pSub)), OwnEntries(folder));

    // a.txt of changeset 5: its history entry's menu, found by the first
    // menu alone.
    CChangesetNode* pFifth = DevChangeset(t, L"5");
    ASSERT_NE(pFifth, nullptr);
    pFifth->Refresh(0, true, false);
    ASSERT_EQ(pFifth->GetChildren().GetCount(), 1);
    CNodePtr item = pFifth->GetChildren()[0];
    const size_t nBefore = Frames(t);
    const std::vector<std::string> aMenu = FinishedMenu(item, CNodePtr(pFifth));
    EXPECT_GT(OwnEntries(item), 0u) << "the history entry's own entries";
    const size_t nAfterFirst = Frames(t);
    EXPECT_GT(nAfterFirst, nBefore) << "the first menu looks the history up";
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(FinishedMenu(item, CNodePtr(pFifth)), aMenu);
    EXPECT_EQ(Frames(t), nAfterFirst) << "no request for the menus after the first";

    // A revision missing from the file's history.
    VRO::TChangeItem missing = static_cast<CChangesetItemNode*>(static_cast<CNode*>(item))->GetChangeItem();
    missing.nItem = 99;
    missing.nServerNewRevision = 99;
    CNodePtr lost(DevFactory(t)->GetChangesetItemNode(missing));
    EXPECT_EQ(OwnEntries(lost), 0u);
    const size_t nAfterLost = Frames(t);
    EXPECT_EQ(OwnEntries(lost), 0u);
    EXPECT_GT(Frames(t), nAfterLost) << "the next menu asks again";
  });
}

// A file moved and submitted: its item in the changeset's list is one edit
// from the old path with the new one as its rename path, and its menu is
// that of the file's history entry at the new path.
TEST(StreamHistoryGuiTest, AMovedFilesItemActsAsItsHistoryEntryAtTheNewPath)
{
  RunWithTwoUsers({"--repository", HISTORY}, [](TTwoUsers& u) {
    TDemoRepos& t = u.a;
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = u.wsA.GetObject()->GetChangeProxy(nullptr, true);
      VCM::CFilePath from(L"dir/b.txt"), to(L"dir/moved.txt");
      ASSERT_EQ(proxy->MoveFile(from, to, L"", true, false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    unsigned int nChangeset = 0;
    {
      VRW::TObjectInvokeRef<VRO::CReposView> view = u.wsA.GetObject()->GetReposViewProxy()->GetReposViewOnline();
      ASSERT_TRUE(view.IsOk());
      VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(u.wsA.GetObject()), L"");
      ASSERT_TRUE(submit.IsOk());
      uint8_t nStatus = 0xFF;
      submit->SubmitToServer(L"move b", nullptr, false, &nChangeset, &nStatus);
      submit->Release();
      ASSERT_EQ(nStatus, 0);
    }
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    const std::string strRows = ServerRows(t);
    ASSERT_TRUE(Loaded(DevHistory(t), tPsp, RowCount(strRows)));
    CChangesetNode* pMove = DevChangeset(t, std::to_wstring(nChangeset).c_str());
    ASSERT_NE(pMove, nullptr);
    pMove->Refresh(0, true, false);
    ASSERT_EQ(pMove->GetChildren().GetCount(), 1);
    CNodePtr item = pMove->GetChildren()[0];
    EXPECT_EQ(item->GetListColTxt(CChangesetItemNode::N_FILENAME_COL).utf8_string(), "dir/b.txt");
    EXPECT_EQ(item->GetListColTxt(CChangesetItemNode::N_RENAME_COL).utf8_string(), "dir/moved.txt");

    CNodePtr entry = static_cast<CChangesetItemNode*>(static_cast<CNode*>(item))->GetFileNode();
    CFileHistoryBaseNode* pEntry = dynamic_cast<CFileHistoryBaseNode*>(static_cast<CNode*>(entry));
    ASSERT_NE(pEntry, nullptr) << "a history entry";
    EXPECT_EQ(pEntry->GetPath().GeneratePath().utf8_string(), "dir/moved.txt");
    const VRO::TChangeItem moved = static_cast<CChangesetItemNode*>(static_cast<CNode*>(item))->GetChangeItem();
    EXPECT_EQ(pEntry->GetRecord().nRevision, moved.nServerNewRevision);
    EXPECT_GT(OwnEntries(item), 0u);
    EXPECT_EQ(FinishedMenu(item, CNodePtr(pMove)), FinishedMenu(entry, CNodePtr(pMove)));
  });
}

// With the connection up the row's menu offers what this client can do of
// it; building it ten times sends nothing; offline a double click still
// opens the window.
TEST(StreamHistoryGuiTest, AChangesetsMenuNeverConnectsAndOpensOffline)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }));
    CChangesetNode* pRow = DevChangeset(t, L"4");
    ASSERT_NE(pRow, nullptr);
    const size_t nBefore = Frames(t);
    std::vector<std::string> aMenu;
    for (int i = 0; i < 10; ++i)
      aMenu = FinishedMenu(CNodePtr(pRow), CNodePtr(pHistory));
    EXPECT_EQ(Frames(t), nBefore) << "no version request";
    for (const char* pszOn :
         {"Properties", "Compare with Previous", "Merge Change To", "Rollback", "Get Files", "  Stream From"})
      EXPECT_NE(std::find(aMenu.begin(), aMenu.end(), pszOn), aMenu.end()) << pszOn;
    for (const char* pszOff : {"  Version From", "  Release From"})
      EXPECT_EQ(std::find(aMenu.begin(), aMenu.end(), pszOff), aMenu.end()) << pszOff;

    // Two changesets: "Compare" and "Merge Changes To".
    VCM::CArray<CNodePtr> aTwo;
    aTwo.Add(CNodePtr(pRow));
    aTwo.Add(CNodePtr(DevChangeset(t, L"2")));
    const std::vector<std::string> aMulti = MultiMenu(*pHistory, aTwo);
    for (const char* pszOn : {"Compare", "Merge Changes To"})
      EXPECT_NE(std::find(aMulti.begin(), aMulti.end(), pszOn), aMulti.end()) << pszOn;
    VCM::CString strLeft, strRight;
    ASSERT_TRUE(pHistory->GetPairPoints(aTwo, strLeft, strRight));
    EXPECT_EQ(strLeft.utf8_string() + " " + strRight.utf8_string(), "/demo/demo_dev^2 /demo/demo_dev^4")
      << "the smaller reference left, whatever the selection's order";
    ASSERT_TRUE(pHistory->GetPreviousPoints(CNodePtr(pRow), strLeft, strRight));
    EXPECT_EQ(strLeft.utf8_string() + " " + strRight.utf8_string(), "/demo/demo_dev^3 /demo/demo_dev^4");
    ASSERT_TRUE(pHistory->GetPreviousPoints(CNodePtr(DevChangeset(t, L"1")), strLeft, strRight));
    EXPECT_EQ(strLeft.utf8_string() + "|" + strRight.utf8_string(), "/demo/demo_dev^1|");
    aTwo.Add(CNodePtr(DevChangeset(t, L"1")));
    EXPECT_FALSE(pHistory->GetPairPoints(aTwo, strLeft, strRight)) << "three rows";

    t.pServer->GetConnection()->GoOffline();
    EXPECT_FALSE(pRow->OnTreeUpdateUI(CChangesetNode::ID_OPEN)) << "off while offline";
    EXPECT_TRUE(pRow->OnTreeActivateItem(CPerspectivePtr(tPsp.GetPerspective())));
    EXPECT_TRUE(WaitFor([&] {
      return dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail()) != nullptr;
    }));
  });
}

// The comparer opens on a changeset and the one before it, or on two
// changesets, the smaller reference left; both sides are the stream at
// those changesets.
TEST(StreamHistoryGuiTest, TheComparerOpensOnAChangesetAndTheOneBeforeOrOnTwo)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    // The row before another is found among the rows the load made.
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }));
    const CPerspectivePtr perspective(tPsp.GetPerspective());
    auto fnShown = [&](std::string& strLeft, std::string& strRight) {
      return WaitFor([&] {
        VWC::CComparePanel* pPanel =
          dynamic_cast<VWC::CComparePanel*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentPage());
        if (pPanel == nullptr)
          return false;
        strLeft = pPanel->GetHeader(true)->m_headerText->GetValue().utf8_string();
        strRight = pPanel->GetHeader(false)->m_headerText->GetValue().utf8_string();
        return true;
      });
    };
    std::string strLeft, strRight;
    CNodePtr four(DevChangeset(t, L"4"));
    ASSERT_TRUE(pHistory->OnChildListUpdateUI(CArchivedChangesetsNode::ID_COMPARE, four));
    EXPECT_TRUE(pHistory->OnChildListCmd(CArchivedChangesetsNode::ID_COMPARE, perspective, four));
    // The headers are written as each side loads, after the panel is shown.
    WaitFor([&] { return fnShown(strLeft, strRight) && strLeft + " " + strRight == "/demo/demo_dev^3 /demo/demo_dev^4"; });
    EXPECT_EQ(strLeft + " " + strRight, "/demo/demo_dev^3 /demo/demo_dev^4");

    VCM::CArray<CNodePtr> aTwo;
    aTwo.Add(CNodePtr(DevChangeset(t, L"5")));
    aTwo.Add(CNodePtr(DevChangeset(t, L"2")));
    ASSERT_TRUE(pHistory->OnListMultiUpdateUI(CArchivedChangesetsNode::ID_COMPARE, aTwo));
    EXPECT_TRUE(pHistory->OnListMultiCmd(CArchivedChangesetsNode::ID_COMPARE, aTwo, perspective));
    WaitFor([&] { return fnShown(strLeft, strRight) && strLeft + " " + strRight == "/demo/demo_dev^2 /demo/demo_dev^5"; });
    EXPECT_EQ(strLeft + " " + strRight, "/demo/demo_dev^2 /demo/demo_dev^5");
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "both sides load";
  });
}

// Several changesets merged into another stream: refused into their own
// stream, one quick merge each into demo, oldest first.
TEST(StreamHistoryGuiTest, SeveralChangesetsMergeIntoAnotherStream)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    VCM::CArray<CNodePtr> aRows;
    aRows.Add(CNodePtr(DevChangeset(t, L"3")));
    aRows.Add(CNodePtr(DevChangeset(t, L"2")));
    const CPerspectivePtr perspective(tPsp.GetPerspective());
    const std::string strMergesBefore = t.tServer.Rows("SELECT count(*) FROM merge_log");

    CModalDriver tDriver;
    CProbe::Record().aMessageBoxes.clear();
    tDriver.Script({PickStream(t, DEMO_DEV)});
    EXPECT_TRUE(pHistory->OnListMultiCmd(CArchivedChangesetsNode::ID_MERGE_CHANGES, aRows, perspective));
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"You cannot merge a change into itself. Select another stream."});
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_log"), strMergesBefore);

    CProbe::Record().aMessageBoxes.clear();
    tDriver.Script({PickStream(t, DEMO)});
    EXPECT_TRUE(pHistory->OnListMultiCmd(CArchivedChangesetsNode::ID_MERGE_CHANGES, aRows, perspective));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{});
    EXPECT_EQ(t.tServer.Rows("SELECT kind, source_stream_id, dest_stream_id FROM merge_log"), "quick|2|1;quick|2|1");

    // demo's newest changeset is a merge, with the merge's picture.
    CStreamNodePtr demo = t.pFactory->GetStreamNode(DEMO);
    CStreamNodeFactory* pDemo = static_cast<CStreamNode*>(demo)->GetStreamFactory();
    CArchivedChangesetsNode* pDemoHistory =
      static_cast<CArchivedChangesetsNode*>(static_cast<CNode*>(CNodePtr(pDemo->GetArchivedChangesetsNode())));
    pDemoHistory->Refresh(0, true, false);
    ASSERT_TRUE(WaitFor([&] { return !pDemoHistory->IsLoading(); }));
    ASSERT_GT(pDemoHistory->GetChildren().GetCount(), 0);
    EXPECT_EQ(static_cast<int>(pDemoHistory->GetChildren()[0]->GetTreeImage(false)), 100);
  });
}

// "All Changesets": five columns; the filter's text goes to the server and
// only its matches come back; an empty text lists all again; a header
// click sorts by text. Offline the list is marked offline.
TEST(StreamHistoryGuiTest, AllChangesetsAreSearchedOnTheServer)
{
  RunOnDemoRepos({"--repository", HISTORY, "--profile", "2016/1"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CArchivedChangesetsAllNode* pAll = static_cast<CArchivedChangesetsAllNode*>(
      static_cast<CNode*>(CNodePtr(t.pFactory->GetArchivedChangesetsAllNode())));
    tPsp.GetPerspective()->OpenWindow(CNodePtr(pAll), WND_LAUNCH_DEFAULT, 0);
    CListView* pList = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      pList = ShownList(tPsp);
      return pList != nullptr && pList->GetItemCount() > 0;
    }));
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Ref No", "Description", "Client", "Date", "Stream"}));
    const int nAll = pList->GetItemCount();
    EXPECT_GE(nAll, 6) << "demo_dev's five and demo_test's own";

    CFilterChangesetAllObject tFilter(CPerspectivePtr(tPsp.GetPerspective()), CArchivedChangesetsAllNodePtr(pAll));
    std::vector<std::string> aMatches;
    for (long i = 0; i < nAll; ++i)
      if (pList->GetItemText(i, 1).Lower().Contains("revision"))
        aMatches.push_back(pList->GetItemText(i, 0).utf8_string());
    ASSERT_GE(aMatches.size(), 4u) << "demo_dev's revisions 2 to 5";
    const size_t nLogFrom = t.tServer.Log().size();
    tFilter.SetFilterString(L"revision");
    EXPECT_EQ(pAll->GetFilterString().utf8_string(), "revision");
    ASSERT_TRUE(WaitFor([&] { return pList->GetItemCount() == static_cast<int>(aMatches.size()); }));
    EXPECT_EQ(Column(*pList, 0), aMatches) << "the server's matches in its order";
    const std::string strLog = t.tServer.Log().substr(nLogFrom);
    size_t nQueries = 0;
    for (size_t nAt = strLog.find("submitted changesets of stream 0 kind 0 with a filter"); nAt != std::string::npos;
         nAt = strLog.find("submitted changesets of stream 0 kind 0 with a filter", nAt + 1))
      ++nQueries;
    EXPECT_EQ(nQueries, 1u) << strLog;
    const long nFive = static_cast<long>(std::find(aMatches.begin(), aMatches.end(), "5") - aMatches.begin());
    ASSERT_LT(nFive, pList->GetItemCount());
    EXPECT_EQ(pList->GetItemText(nFive, 4).utf8_string(), "/demo/demo_dev");

    tFilter.SetFilterString(L"");
    ASSERT_TRUE(WaitFor([&] { return pList->GetItemCount() == nAll; }));
    ClickHeader(*pList, 1);
    std::vector<std::string> aDescriptions = Column(*pList, 1);
    std::vector<std::string> aSorted = aDescriptions;
    std::sort(aSorted.begin(), aSorted.end(), [](const std::string& a, const std::string& b) {
      return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b)) < 0;
    });
    EXPECT_TRUE(aDescriptions == aSorted || std::equal(aDescriptions.begin(), aDescriptions.end(), aSorted.rbegin()))
      << "sorted by the description's text";

    CChangesetNode* pRow = DevChangeset(t, L"5");
    ASSERT_NE(pRow, nullptr);
    t.pServer->GetConnection()->GoOffline();
    pAll->Refresh(0, true, false);
    EXPECT_TRUE(pAll->IsOffline());
    EXPECT_EQ(pAll->GetChildren().GetCount(), 0);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    pHistory->Refresh(0, true, false);
    EXPECT_TRUE(pHistory->IsOffline());
    pRow->Refresh(0, true, false);
    EXPECT_TRUE(pRow->IsOffline());
    EXPECT_EQ(pRow->GetChildren().GetCount(), 0);
  });
}

// The entries in their order with the submenus' help texts, whatever the
// rules let through; of the commands only opening is this client's yet.
TEST(StreamHistoryGuiTest, AChangesetsMenuListsItsEntriesInOrder)
{
  RunOnDemoRepos({"--repository", HISTORY}, [](TDemoRepos& t) {
    CChangesetNode* pRow = DevChangeset(t, L"3");
    ASSERT_NE(pRow, nullptr);
    CCommonMenu menu(nullptr, false, false, false);
    pRow->PopulateTreeMenu(menu);
    std::vector<std::string> aEntries;
    for (wxMenuItem* pItem : menu.GetMenuItems())
    {
      aEntries.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
      if (wxMenu* pSub = pItem->GetSubMenu())
        for (wxMenuItem* pSubItem : pSub->GetMenuItems())
          aEntries.push_back("  " + pSubItem->GetItemLabel().utf8_string() + " | " + pSubItem->GetHelp().utf8_string());
    }
    aEntries.erase(aEntries.begin(), std::find(aEntries.begin(), aEntries.end(), "Compare with Previous"));
    EXPECT_EQ(aEntries, (std::vector<std::string>{
                          "Compare with Previous", "-", "Merge Change To", "Rollback", "-", "Create",
                          "  Stream From | Create a child stream baased on this changeset",
                          "  Version From | Create a version baased on this changeset",
                          "  Release From | Create a release baased on this changeset", "Get Files", "-", "Advanced",
                          "  Merge Change To (Forced) | Force the change to be merged to the selected stream", "-"}));
    // Those whose procedure this client has are on while connected.
    for (unsigned int nCommand : {20141u, 20341u, 20343u})
      EXPECT_FALSE(pRow->OnTreeUpdateUI(nCommand)) << nCommand;
    for (unsigned int nCommand : {20106u, 20140u, 20154u, 20192u, 20193u, 20204u})
      EXPECT_TRUE(pRow->OnTreeUpdateUI(nCommand)) << nCommand;
    EXPECT_TRUE(pRow->OnTreeUpdateUI(CChangesetNode::ID_OPEN));
  });
}

// With bit 17 on a 2016.1 server the custom actions entry and its
// separator come before "Advanced".
TEST(StreamHistoryGuiTest, CustomActionsAreListedFrom2016WithTheirFeature)
{
  RunOnDemoRepos({"--repository", "demo:0x20022", "--profile", "2016/1"}, [](TDemoRepos& t) {
    CChangesetNode* pRow = DevChangeset(t, L"3");
    ASSERT_NE(pRow, nullptr);
    CCommonMenu menu(nullptr, false, false, false);
    pRow->PopulateTreeMenu(menu);
    std::vector<std::string> aTop;
    for (wxMenuItem* pItem : menu.GetMenuItems())
      aTop.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
    aTop.erase(aTop.begin(), std::find(aTop.begin(), aTop.end(), "Compare with Previous"));
    EXPECT_EQ(aTop, (std::vector<std::string>{"Compare with Previous", "-", "Merge Change To", "Rollback", "-",
                                              "Create", "Get Files", "-", "Custom &Actions", "-", "Advanced", "-"}));
  });
}

// A history of thousands: the refresh returns before any record is in,
// the status counts what came, a second refresh drops the first, and the
// list ends as the server gives it, each changeset once.
TEST(StreamHistoryGuiTest, ALongHistoryLoadsWithoutHoldingTheWindow)
{
  RunOnDemoRepos({"--repository", HISTORY, "--seed-changesets", "2:3000:1"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    const int nRows = RowCount(strRows);
    ASSERT_GT(nRows, 3000);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    pHistory->Refresh(0, true, false);
    EXPECT_TRUE(pHistory->IsLoading());
    EXPECT_EQ(pHistory->GetChildren().GetCount(), 0) << "the refresh returned before the records came";
    EXPECT_EQ(pHistory->GetStatusText().utf8_string(), "Loading changesets... (0)");
    pHistory->Refresh(0, true, false);
    std::vector<int> aSeen;
    // The last row in so far has its earlier changeset still to come: it is
    // never compared as though it were the stream's first.
    int nComparedAlone = 0;
    ASSERT_TRUE(WaitFor(
      [&] {
        const VCM::CArray<CNodePtr>& aIn = pHistory->GetChildren();
        aSeen.push_back(aIn.GetCount());
        VCM::CString strLeft, strRight;
        if (pHistory->IsLoading() && aIn.GetCount() > 0 &&
            (pHistory->GetPreviousPoints(aIn[aIn.GetCount() - 1], strLeft, strRight) ||
             pHistory->OnChildListUpdateUI(CArchivedChangesetsNode::ID_COMPARE, aIn[aIn.GetCount() - 1])))
          ++nComparedAlone;
        return !pHistory->IsLoading();
      },
      std::chrono::seconds(30)));
    EXPECT_EQ(nComparedAlone, 0);
    EXPECT_EQ(pHistory->GetChildren().GetCount(), nRows) << "each changeset once";
    EXPECT_EQ(pHistory->GetStatusText().utf8_string(), std::to_string(nRows) + " Items");
    const std::string strLoaded = HistoryRows(*pHistory);
    EXPECT_EQ(strLoaded, strRows);
    EXPECT_TRUE(std::is_sorted(aSeen.begin(), aSeen.end())) << "rows only come at the end";

    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(Loaded(pHistory, tPsp, nRows));
  });
}

// Read again (a reconnect, a refresh), a history keeps the rows it shows
// while the load remakes them: the list never empties or shrinks, and the
// row the user chose stays chosen, through the load and after it.
TEST(StreamHistoryGuiTest, AHistoryReadAgainKeepsItsRowsAndTheChosenRowThroughTheLoad)
{
  RunOnDemoRepos({"--repository", HISTORY, "--seed-changesets", "2:3000:1"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    const int nRows = RowCount(strRows);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(Loaded(pHistory, tPsp, nRows));
    CListView* pList = ShownList(tPsp);
    ASSERT_NE(pList, nullptr);
    // A row the load remakes late: the history comes newest first.
    const long nChosen = nRows - 2;
    pList->SetItemState(nChosen, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    CNodePtr chosen = pList->GetItemNode(nChosen);
    ASSERT_TRUE(chosen);

    pHistory->Refresh(0, true, false);
    ASSERT_TRUE(pHistory->IsLoading());
    EXPECT_EQ(pHistory->GetChildren().GetCount(), nRows) << "the rows shown stay until remade";
    int nFewest = nRows;
    int nChoiceLost = 0;
    ASSERT_TRUE(WaitFor(
      [&] {
        nFewest = std::min(nFewest, pList->GetItemCount());
        const long nSelected = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (pList->GetSelectedItemCount() != 1 || nSelected < 0 || pList->GetItemNode(nSelected) != chosen)
          ++nChoiceLost;
        return !pHistory->IsLoading();
      },
      std::chrono::seconds(30)));
    EXPECT_EQ(nFewest, nRows);
    EXPECT_EQ(nChoiceLost, 0);
    ASSERT_TRUE(Loaded(pHistory, tPsp, nRows));
    const std::string strLoaded = HistoryRows(*pHistory);
    EXPECT_EQ(strLoaded, strRows) << "each changeset once, in the server's order";
    EXPECT_TRUE(pList->GetItemNode(pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) == chosen);
  });
}

// A history long enough to be still coming while the test clicks, now
// that its records come in batches: 20,000 came whole before a click now
// and then.
const char LONG_HISTORY[] = "2:60000:1";

// The load belongs to the window that shows "History": clicking another
// node while it runs drops it where it stands (no more rows, its status
// back to the count) and leaves the list to be read again; opening
// "History" again loads it whole.
TEST(StreamHistoryGuiTest, ALoadEndsWhenItsWindowShowsAnotherNode)
{
  RunOnDemoRepos({"--repository", HISTORY, "--seed-changesets", LONG_HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    const int nRows = RowCount(strRows);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(pHistory->IsLoading()) << "a long history is still coming when its window shows";
    ASSERT_TRUE(tPsp.ClickItem("demo_dev"));
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }));
    const int nKept = pHistory->GetChildren().GetCount();
    EXPECT_LT(nKept, nRows);
    EXPECT_TRUE(pHistory->IsCutShort()) << "the rows so far are not the list";
    EXPECT_EQ(pHistory->GetStatusText().utf8_string(), std::to_string(nKept) + " Items");
    const auto tUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    WaitFor([&] { return std::chrono::steady_clock::now() >= tUntil; });
    EXPECT_EQ(pHistory->GetChildren().GetCount(), nKept) << "nothing more is made of the records";

    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(Loaded(pHistory, tPsp, nRows));
  });
}

// Closing the tab that shows "History" drops the load as well, though the
// tree still has it selected; expanding it in the tree reads it whole.
TEST(StreamHistoryGuiTest, ALoadEndsWhenItsWindowCloses)
{
  RunOnDemoRepos({"--repository", HISTORY, "--seed-changesets", LONG_HISTORY}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strRows = ServerRows(t);
    const int nRows = RowCount(strRows);
    CArchivedChangesetsNode* pHistory = DevHistory(t);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/History"));
    ASSERT_TRUE(pHistory->IsLoading());
    // Closed once its first rows are in, as a user sees it: the load has
    // then turned with the window showing it (a loaded machine can take
    // longer over the first turn than the test over the close).
    ASSERT_TRUE(WaitFor([&] { return pHistory->GetChildren().GetCount() > 0 || !pHistory->IsLoading(); }));
    ASSERT_TRUE(pHistory->IsLoading()) << "the rest is still coming after the first rows";
    CListView* pList = ShownList(tPsp);
    ASSERT_NE(pList, nullptr);
    // As the tab's close button closes it: the notebook asks, then deletes.
    CNotebook* pBook = tPsp.GetPerspective()->GetNotebook();
    const int nIndex = pBook->GetPageIndex(pList);
    ASSERT_NE(nIndex, wxNOT_FOUND);
    wxAuiNotebookEvent tClose(wxEVT_AUINOTEBOOK_PAGE_CLOSE, pBook->GetId());
    tClose.SetSelection(nIndex);
    tClose.SetEventObject(pBook);
    ASSERT_TRUE(!pBook->GetEventHandler()->ProcessEvent(tClose) || tClose.IsAllowed());
    pBook->DeletePage(static_cast<size_t>(nIndex));
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }));
    const int nKept = pHistory->GetChildren().GetCount();
    EXPECT_LT(nKept, nRows);
    EXPECT_TRUE(pHistory->IsCutShort());
    const auto tUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    WaitFor([&] { return std::chrono::steady_clock::now() >= tUntil; });
    EXPECT_EQ(pHistory->GetChildren().GetCount(), nKept) << "no load started again by itself";
    EXPECT_FALSE(pHistory->IsLoading());

    CTreeView* pTree = tPsp.GetPerspective()->GetCtrler()->GetTreeView();
    wxTreeItemId item = pTree->FindItem(pHistory);
    ASSERT_TRUE(item.IsOk());
    pTree->Expand(item);
    ASSERT_TRUE(WaitFor([&] { return !pHistory->IsLoading(); }, std::chrono::seconds(60)));
    EXPECT_EQ(pHistory->GetChildren().GetCount(), nRows) << "read whole for the tree";
    EXPECT_FALSE(pHistory->IsCutShort());
  });
}

} // namespace TEST
} // namespace KOLVEX
