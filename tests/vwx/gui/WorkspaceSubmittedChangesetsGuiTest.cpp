// A workspace's "Submitted Changesets" as a user meets it in the workspace
// perspective, against the local server: the stream's changesets the
// workspace has not taken in first, then those it took in from the last
// to the first; a changeset's items; its window; synchronising the
// workspace to it.

#include "ChangesetDlgFixture.h"
#include "ChangesetDlgReadings.h"
#include "ContextMenuChoice.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetNode.h"
#include "VWXIntegChangesetItemNode.h"
#include "VWXIntegChangesetNode.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNotebook.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXPspCtrler.h"
#include "VWXTreeView.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"

#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const int IMG_NOT_TAKEN_IN = 41;

// A's workspace recorded as synchronised to that changeset.
void SetSynchronisedTo(TTwoUsers& t, uint32_t nChangeset)
{
  VRW::CWorkspace& ws = *t.wsA.GetObject();
  VDB::TWSStreamRecord stream;
  ASSERT_TRUE(ws.GetDB()->GetStreamRecord(1, stream));
  stream.SyncChangesetID = nChangeset;
  ws.GetDB()->PutStreamRecord(stream);
  t.pFactoryA->ResetSynchronisedChangesetRef();
}

CIntegChangesetsNode* SubmittedOf(TTwoUsers& t)
{
  return static_cast<CIntegChangesetsNode*>(t.pFactoryA->GetIntegChangesetsNode());
}

// Selects the node in the perspective, as its tree does,
// and waits until the list shows its rows.
CListView* Show(CWsPsp& tPsp, CNode* pNode)
{
  tPsp.SelectNode(CNodePtr(pNode));
  CListView* pList = nullptr;
  WaitFor([&] {
    pList = dynamic_cast<CListView*>(tPsp.GetDisplayIWnd());
    return pList != nullptr && pList->GetNode() == CNodePtr(pNode) && pList->GetItemCount() > 0;
  });
  return pList != nullptr && pList->GetNode() == CNodePtr(pNode) ? pList : nullptr;
}

// A's "Submitted Changesets" shown in A's workspace perspective.
CListView* ShowSubmitted(TTwoUsers& t, CWsPsp*& pPsp)
{
  pPsp = OpenWsPsp(t);
  return pPsp != nullptr ? Show(*pPsp, SubmittedOf(t)) : nullptr;
}

// Each row's "Ref No" and image, "3:28".
std::vector<std::string> RowsAndImages(CListView& tList, CNode& tParent)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < tList.GetItemCount(); ++i)
    aRows.push_back(tList.GetItemText(i, 0).utf8_string() + ":" +
                    std::to_string(static_cast<int>(tParent.GetChildListImage(tList.GetItemNode(i), false))));
  return aRows;
}

std::string Tail(const std::vector<std::string>& aRows, size_t nCount)
{
  std::string strRows;
  for (size_t i = aRows.size() >= nCount ? aRows.size() - nCount : 0; i < aRows.size(); ++i)
    strRows += aRows[i] + " ";
  return strRows;
}

} // namespace

// Synchronised to 3 while 4 and 5 exist: 5 and 4 not taken in (41), then
// 3, 2, 1 (28); offline only 3, 2, 1; the node takes New and offers
// nothing else.
TEST(WorkspaceSubmittedChangesetsGuiTest, TheChangesetsStillToComeComeFirstThenThoseTakenInLastFirst)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(SetSynchronisedTo(t, 3));
    CWsPsp* pPsp = nullptr;
    CListView* pList = ShowSubmitted(t, pPsp);
    ASSERT_NE(pList, nullptr);
    CIntegChangesetsNode* pNode = SubmittedOf(t);
    EXPECT_EQ(ListHeaders(*pList), (std::vector<std::string>{"Ref No", "Description", "Client", "Date"}));
    // The seed may submit more to the stream after 5: still to come too.
    const std::vector<std::string> aRows = RowsAndImages(*pList, *pNode);
    ASSERT_GE(aRows.size(), 5u);
    EXPECT_EQ(Tail(aRows, 5), "5:41 4:41 3:28 2:28 1:28 ");
    const long nThree = pList->FindItem(-1, "3");
    ASSERT_EQ(nThree, static_cast<long>(aRows.size()) - 3);
    for (long i = 0; i < pList->GetItemCount(); ++i)
      EXPECT_EQ(pList->GetItemNode(i).GetType(), i < nThree ? NODE_TYPE_CHANGESET : NODE_TYPE_INTEG_CHANGESET)
        << aRows[static_cast<size_t>(i)];
    EXPECT_EQ(pList->GetItemText(nThree, 1).utf8_string(), "a.txt, revision 3");
    EXPECT_EQ(pList->GetItemText(nThree, 2).utf8_string(), "demo@localhost");

    EXPECT_TRUE(pNode->OnTreeCmd(20118, CPerspectivePtr(pPsp)));
    for (unsigned int nCommand = 20100; nCommand <= 20350; ++nCommand)
      EXPECT_FALSE(pNode->OnTreeUpdateUI(nCommand)) << nCommand;

    t.a.pView->GoOffline();
    pNode->Refresh(0, true, false);
    EXPECT_TRUE(WaitFor([&] { return pList->GetItemCount() == 3; }));
    EXPECT_EQ(RowsAndImages(*pList, *pNode), (std::vector<std::string>{"3:28", "2:28", "1:28"}));
  });
}

// A workspace that has taken nothing in lists every changeset of its
// stream as still to come.
TEST(WorkspaceSubmittedChangesetsGuiTest, AWorkspaceThatTookInNothingListsTheWholeStreamAsToCome)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(SetSynchronisedTo(t, 0));
    CWsPsp* pPsp = nullptr;
    CListView* pList = ShowSubmitted(t, pPsp);
    ASSERT_NE(pList, nullptr);
    CIntegChangesetsNode* pNode = SubmittedOf(t);
    const std::vector<std::string> aRows = RowsAndImages(*pList, *pNode);
    EXPECT_EQ(Tail(aRows, 5), "5:41 4:41 3:41 2:41 1:41 ");
    for (const std::string& strRow : aRows)
      EXPECT_EQ(strRow.substr(strRow.find(':') + 1), std::to_string(IMG_NOT_TAKEN_IN)) << strRow;
  });
}

// Two taken-in rows by number and by time, compared rather than
// subtracted; a row of the stream's among them compares as text.
TEST(WorkspaceSubmittedChangesetsGuiTest, TakenInRowsSortByNumberAndTime)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    CIntegChangesetsNode* pNode = SubmittedOf(t);
    VRO::TChange nine;
    nine.pszID = L"9";
    nine.nRefNo = 9;
    nine.oTimestamp = VCM::CTimestamp(int64_t{2000});
    VRO::TChange ten = nine;
    ten.pszID = L"10";
    ten.nRefNo = 10;
    ten.oTimestamp = VCM::CTimestamp(int64_t{1000});
    VRO::TChange far = nine;
    far.pszID = L"4000000000";
    far.nRefNo = 4000000000u;
    CNodePtr a(t.pFactoryA->GetIntegChangesetNode(nine));
    CNodePtr b(t.pFactoryA->GetIntegChangesetNode(ten));
    CNodePtr c(t.pFactoryA->GetIntegChangesetNode(far));
    EXPECT_EQ(pNode->Sort(a, b, CIntegChangesetsNode::N_REFNO_COL), -1) << "9 before 10, not as text";
    EXPECT_EQ(pNode->Sort(b, a, CIntegChangesetsNode::N_REFNO_COL), 1);
    EXPECT_EQ(pNode->Sort(a, c, CIntegChangesetsNode::N_REFNO_COL), -1) << "no wrap of a difference";
    EXPECT_EQ(pNode->Sort(c, a, CIntegChangesetsNode::N_REFNO_COL), 1);
    EXPECT_EQ(pNode->Sort(a, a, CIntegChangesetsNode::N_REFNO_COL), 0);
    EXPECT_EQ(pNode->Sort(a, b, CIntegChangesetsNode::N_DATE_COL), 1) << "9 is the later";
  });
}

// The items of 3 in its own list; a double click on its row opens its
// window; in the tree a click opens nothing; synchronising to 3 writes a.txt
// as 3 left it.
TEST(WorkspaceSubmittedChangesetsGuiTest, ATakenInChangesetListsItsItemsOpensAndSynchronisesTheWorkspace)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CListView* pList = ShowSubmitted(t, pPsp);
    ASSERT_NE(pList, nullptr);
    const long nThree = pList->FindItem(-1, "3");
    ASSERT_GE(nThree, 0);
    CNodePtr three = pList->GetItemNode(nThree);
    ASSERT_EQ(three.GetType(), NODE_TYPE_INTEG_CHANGESET);
    CIntegChangesetNode* pThree = static_cast<CIntegChangesetNode*>(static_cast<CNode*>(three));
    EXPECT_EQ(pThree->GetTitle().utf8_string(), "Details of change 3 [a.txt, revision 3]");
    EXPECT_FALSE(pThree->OnTreeActivateItem(CPerspectivePtr(pPsp))) << "not in a tree";
    EXPECT_TRUE(pThree->OnTreeUpdateUI(CIntegChangesetNode::ID_ROLLBACK));

    // Its items.
    VCM::CArray<CNodePtr> aItems;
    ASSERT_TRUE(pThree->DoRefreshEx(aItems));
    ASSERT_EQ(aItems.GetCount(), 1);
    EXPECT_EQ(aItems[0]->GetListColTxt(CIntegChangesetNode::N_PATH_COL).utf8_string(), "a.txt");
    EXPECT_EQ(aItems[0]->GetListColTxt(CIntegChangesetNode::N_TYPE_COL).utf8_string(), "Edit");

    // A double click on its row.
    DoubleClickRow(*pList, nThree);
    CChangesetDlg* pDlg = ShownChangesetDlg(*pPsp->GetNotebook());
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '3'");

    // Synchronised to 3 without a dialog.
    CModalDriver tDriver;
    EXPECT_TRUE(pThree->OnTreeCmd(CIntegChangesetNode::ID_SYNCHRONISE, CPerspectivePtr(pPsp)));
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "a 3\n");
  });
}

bool LogHas(const std::string& strRow)
{
  const std::vector<std::string> aLog = LogPaneRows();
  return std::find(aLog.begin(), aLog.end(), strRow) != aLog.end();
}

// "Rollback Changeset" on 4 from its row's menu: the reverse of 4 waits as
// the workspace's one pending merge, whose window opens; a rollback the
// core refuses is told and leaves the pending list as it was.
TEST(WorkspaceSubmittedChangesetsGuiTest, RollingBackATakenInChangesetLeavesItPendingAndOpensIt)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    CPendingChangesetsNode& tPending = *static_cast<CPendingChangesetsNode*>(t.pFactoryA->GetPendingChangesetsNode());
    CWsPsp* pPsp = nullptr;
    CListView* pList = ShowSubmitted(t, pPsp);
    ASSERT_NE(pList, nullptr);
    const long nFour = pList->FindItem(-1, "4");
    ASSERT_GE(nFour, 0);
    ASSERT_EQ(pList->GetItemNode(nFour).GetType(), NODE_TYPE_INTEG_CHANGESET);

    // Refused by the core: told, nothing pending.
    VRW::CChangeProxy::ForceChangesetResult(L"RollbackChange", 1);
    ASSERT_NE(ChooseFromContextMenu(*pList, nFour, "Rollback Changeset"), wxNOT_FOUND);
    EXPECT_TRUE(WaitFor([] { return LogHas("Failed to rollback changeset '4'"); }))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(tPending.GetTreeTxt().utf8_string(), "Pending Changesets (0)");
    EXPECT_EQ(ShownDlg(*pPsp), nullptr);

    ASSERT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "4"), "Rollback Changeset"), wxNOT_FOUND);
    EXPECT_TRUE(WaitFor([] { return LogHas("Changeset '4' has been rolled back"); }))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_TRUE(WaitFor([&] { return tPending.GetTreeTxt().utf8_string() == "Pending Changesets (1)"; }))
      << tPending.GetTreeTxt().utf8_string();
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
    ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
    EXPECT_EQ(pending->GetChange().nItemCount, 1u) << "4 changed a.txt alone";
    bool bNeedsIntegration = false;
    EXPECT_TRUE(pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bNeedsIntegration) &&
                bNeedsIntegration);
    CChangesetDlg* pDlg = nullptr;
    EXPECT_TRUE(WaitFor([&] {
      pDlg = ShownDlg(*pPsp);
      return pDlg != nullptr && pDlg->IsShownOnScreen();
    }));
  });
}

// The items' columns by kind: a folder add and a delete show no revision
// and no time; a file add and an edit do, unless the time is zero.
TEST(WorkspaceSubmittedChangesetsGuiTest, TheItemColumnsFollowTheKind)
{
  RunWithTwoUsers({"--repository", "demo:0x22"}, [](TTwoUsers& t) {
    const VCM::CTimestamp when = VCM::CTimestamp(int64_t{1700000000});
    const struct
    {
      uint16_t nType;
      bool bTimed;
      const char* pszType;
      const char* pszRevision;
      bool bModified;
      int nImage;
    } cases[] = {
      {VRO::TChangeItem::TYPE_ADD, true, "Add", "7", true, 14},
      {VRO::TChangeItem::TYPE_EDIT, true, "Edit", "7", true, 16},
      {VRO::TChangeItem::TYPE_EDIT, false, "Edit", "7", false, 16},
      {VRO::TChangeItem::TYPE_ADD_FOLDER, true, "Add", "", false, 21},
      {VRO::TChangeItem::TYPE_DELETE, true, "Delete", "", false, 15},
      {VRO::TChangeItem::TYPE_DELETE_FOLDER, true, "Delete", "", false, 22},
      {9, true, "", "", false, 13},
    };
    uint32_t nItem = 0;
    for (const auto& c : cases)
    {
      VRO::TChangeItem item;
      item.pszChangeID = L"8";
      item.nItem = ++nItem;
      item.nType = c.nType;
      item.pszPath = VCM::CFilePath(L"dir/x.txt");
      item.nLocalNewRevision = 7;
      if (c.bTimed)
        item.oTimestamp = when;
      CNodePtr node(t.pFactoryA->GetIntegChangesetItemNode(item));
      ASSERT_TRUE(node);
      SCOPED_TRACE(c.nType);
      EXPECT_EQ(node->GetListColTxt(CIntegChangesetNode::N_TYPE_COL).utf8_string(), c.pszType);
      EXPECT_EQ(node->GetListColTxt(CIntegChangesetNode::N_REVISION_COL).utf8_string(), c.pszRevision);
      EXPECT_EQ(node->GetListColTxt(CIntegChangesetNode::N_MODIFIED_COL).utf8_string(),
                c.bModified ? when.Format(wxDateTime::Local).utf8_string() : std::string());
      EXPECT_EQ(static_cast<int>(node->GetTreeImage(false)), c.nImage);
    }
  });
}

// More than 50 items show the progress unless the fetch limit is 1 to 50.
TEST(WorkspaceSubmittedChangesetsGuiTest, OnlyALongListWithoutASmallFetchLimitShowsProgress)
{
  const struct
  {
    unsigned int nLimit, nItems;
    bool bShown;
  } cases[] = {{0, 50, false}, {0, 51, true}, {30, 51, false}, {50, 1000, false}, {51, 51, true}, {51, 50, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CIntegChangesetNode::ShowsProgress(c.nLimit, c.nItems), c.bShown) << c.nLimit << " " << c.nItems;
}

} // namespace TEST
} // namespace KOLVEX
