// A repository's merge rules as a user meets them in the Merging
// perspective of the main window, against the demo seed of the local
// server on 127.0.0.1 with merge rules offered: the rules under "Merge
// Rules", the six lists of a rule, and the changesets each list shows.

#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "MergingPsp.h"
#include "ModalFrames.h"
#include "ToolbarClick.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgSlowMergeData.h"
#include "VWXChangesetDlgSlowMergeFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetItemNode.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXListView.h"
#include "VWXMergeManagerPsp.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergePathMergedChangesetsNode.h"
#include "VWXMergePathUnmergedChangesetsNodeBase.h"
#include "VWXMergeTool.h"
#include "VWXNode.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXTreeView.h"

#include "VWXApplication.h"
#include "VWXFloatingFrame.h"

#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunOnDemoRepos;
using TEST::TDemoRepos;
using TEST::WaitFor;
using namespace TEST::MERGING;

// The order matters twice: the tests compare the whole vector with a rule's children, so it is
// also the order on screen, and two tests pick entries by position (0 Merged, 1 In Progress, 2
// Pending, 4 Partial, 5 Excluded). A name inserted in the middle shifts those positions.
const std::vector<std::string> SIX_LISTS = {"Merged Changesets",   "In Progress Changesets", "Pending Changesets",
                                            "Unmerged Changesets", "Partial Changesets",     "Excluded Changesets"};

TEST(MergeRuleListsGuiTest, MergeRulesShowEachRuleWithItsWaitingCountAndItsSixLists)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    // Vectors are compared whole, so this fails on a missing rule, an extra one or a changed
    // order.
    EXPECT_EQ(tPsp.Children({"Merge Rules"}), (std::vector<std::string>{RULE_DEV, RULE_TEST}));
    EXPECT_TRUE(tPsp.IsBold({"Merge Rules", RULE_DEV})) << "changesets wait on it";
    EXPECT_FALSE(tPsp.IsBold({"Merge Rules", RULE_TEST}));
    EXPECT_EQ(tPsp.Children({"Merge Rules", RULE_DEV}), SIX_LISTS);
  });
}

TEST(MergeRuleListsGuiTest, AServerBefore2012Point2HasNoPartialList)
{
  RunInMerging({"--profile", "2012/1"}, [](TDemoRepos&, CMergingPsp& tPsp) {
    std::vector<std::string> aFive = SIX_LISTS;
    // Position 4 is "Partial Changesets". Erasing it keeps the other five in order, so "Excluded
    // Changesets" must follow directly after "Unmerged Changesets".
    aFive.erase(aFive.begin() + 4);
    EXPECT_EQ(tPsp.Children({"Merge Rules", RULE_DEV}), aFive);
  });
}

TEST(MergeRuleListsGuiTest, EachListShowsTheRulesChangesetsInItsState)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CListView* pPending = tPsp.Open({"Merge Rules", RULE_DEV, "Pending Changesets"}, 3);
    ASSERT_NE(pPending, nullptr);
    EXPECT_EQ(Headers(*pPending), (std::vector<std::string>{"Source Stream", "Destination Stream", "Ref No",
                                                            "Description", "Client", "Date"}));
    const std::vector<std::string> aRefs = Column(*pPending, 2);
    // The third pending row is recognised by its description, not its number, so nothing here
    // depends on which number the seed gave it.
    EXPECT_TRUE(Has(aRefs, "2") && Has(aRefs, "3")) << ::testing::PrintToString(aRefs);
    EXPECT_TRUE(Has(Column(*pPending, 3), "Edit b on dev")) << ::testing::PrintToString(Column(*pPending, 3));
    // Comparing with a vector of three equal strings checks two things at once: there are exactly
    // three rows, and each of them comes from the rule's source stream.
    EXPECT_EQ(Column(*pPending, 0), std::vector<std::string>(3, "/demo/demo_dev"));
    EXPECT_EQ(Column(*pPending, 1), std::vector<std::string>(3, "/demo"));

    CListView* pExcluded = tPsp.Open({"Merge Rules", RULE_DEV, "Excluded Changesets"}, 1);
    ASSERT_NE(pExcluded, nullptr);
    EXPECT_EQ(Column(*pExcluded, 2), std::vector<std::string>{"4"});

    CListView* pMerged = tPsp.Open({"Merge Rules", RULE_DEV, "Merged Changesets"}, 1);
    ASSERT_NE(pMerged, nullptr);
    // The Merged list has no stream columns, so its description sits in column 1, while in the
    // Pending list above it is column 3.
    EXPECT_EQ(Headers(*pMerged), (std::vector<std::string>{"Ref No", "Description", "Client", "Date"}));
    EXPECT_EQ(Column(*pMerged, 1), std::vector<std::string>{"Merged change 1 from '/demo/demo_dev'"});
  });
}

// The server begins every change list with an entry of number 0, which no
// list shows; the real rows are all there.
TEST(MergeRuleListsGuiTest, AnEntryWithoutANumberIsInNoList)
{
  RunInMerging({"--placeholder-changes"}, [](TDemoRepos&, CMergingPsp& tPsp) {
    // The empty last element is a slot that the loop overwrites with each list's name in turn.
    std::vector<std::string> aPath = {"Merge Rules", RULE_DEV, ""};
    std::vector<int> aCounts;
    for (const std::string& strList : SIX_LISTS)
    {
      aPath.back() = strList;
      CNode* pList = tPsp.ListNode(aPath);
      ASSERT_NE(pList, nullptr) << strList;
      // Read explicitly before counting, because the lists are never opened in a view here and the
      // count must come from a finished read.
      pList->Refresh(0, true, false);
      aCounts.push_back(pList->GetChildren().GetCount());
      for (int i = 0; i < pList->GetChildren().GetCount(); ++i)
      {
        // The tree text of a row is expected to begin with its changeset number, which is what the
        // check below relies on.
        const std::string strRow = static_cast<CNode*>(pList->GetChildren()[i])->GetTreeTxt().utf8_string();
        // Searching backwards from position 0 can only match the first character. A text that
        // starts with "0" gives 0 and fails, while one that starts with "10" gives npos and
        // passes, so numbers that merely contain a zero are accepted.
        EXPECT_NE(strRow.rfind('0', 0), 0u) << strList << ": " << strRow;
      }
    }
    // The counts were pushed in the order of SIX_LISTS, so the index is the list's position there.
    // Unmerged (3) and Partial (4) are read and checked for zero rows above, but no count is
    // demanded of them.
    EXPECT_EQ(aCounts[0], 1) << "Merged: the seed's merge";
    EXPECT_EQ(aCounts[1], 0) << "In Progress";
    EXPECT_EQ(aCounts[2], 3) << "Pending";
    EXPECT_EQ(aCounts[5], 1) << "Excluded";
  });
}

// A row's own menu: its items and whether it ends with a separator.
std::vector<std::string> MenuOf(CMergePathChangesetNode& tRow, bool& bEndsWithSeparator)
{
  // The row fills an empty menu of our own, so nothing has to be popped up and no user input is
  // needed to read the items.
  CCommonMenu tMenu(&MainFrame(), false, false, false);
  tRow.PopulateTreeMenu(tMenu);
  // Only ids from ID_MERGE up to ID_MOVE_TO_IN_PROGRESS are kept. This relies on those two being
  // the lowest and highest of the row's merge and move commands: a new command outside that range
  // would not appear in the result.
  std::vector<std::string> aLabels;
  // The common items of every node's menu come first.
  for (wxMenuItem* pItem : tMenu.GetMenuItems())
    if (!pItem->IsSeparator() && pItem->GetId() >= static_cast<int>(CMergePathChangesetNode::ID_MERGE) &&
        pItem->GetId() <= static_cast<int>(CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS))
      aLabels.push_back(pItem->GetItemLabelText().utf8_string());
  // The count is tested first because it is unsigned: for an empty menu, count minus one would
  // wrap round to a huge position.
  bEndsWithSeparator =
    tMenu.GetMenuItemCount() > 0 && tMenu.FindItemByPosition(tMenu.GetMenuItemCount() - 1)->IsSeparator();
  return aLabels;
}

// Returns the first row whose number equals strRef as text, so "2" does not match "12". The result
// is null when the list has no such row, and callers check for that either as a failure or as the
// expected outcome.
CMergePathChangesetNode* RowOf(const std::vector<CMergePathChangesetNode*>& aRows, const std::string& strRef)
{
  for (CMergePathChangesetNode* pRow : aRows)
    if (pRow->GetChange().pszID.ToUTF8String() == strRef)
      return pRow;
  return nullptr;
}

// Reads the server's own record of a changeset, independent of what the client believes. A record
// comes back as its columns joined by bars: "5|2|1|1" is changeset 5 from stream 2 into stream 1
// in state 1, which is Pending, and state 2 is Excluded. Unmerged has no record at all, so it
// reads as an empty string.
std::string StateRows(TDemoRepos& t, unsigned int nRefNo)
{
  return t.tServer.Rows(
    ("SELECT refno, source, destination, state FROM merge_state WHERE refno = " + std::to_string(nRefNo)).c_str());
}

const std::vector<std::string> RULE_PATH = {"Merge Rules", RULE_DEV};

// The path holds the rule's name as RULE_DEV spells it, and that name includes the waiting count.
// Tests that look the rule up after a finished merge therefore spell out the new name, such as
// "demo/demo_dev -> demo (2)".
std::vector<std::string> ListPath(const char* pszList)
{
  std::vector<std::string> aPath = RULE_PATH;
  aPath.push_back(pszList);
  return aPath;
}

// The seed's pending changeset that conflicts with the destination.
CMergePathChangesetNode* EditBOnDev(CMergingPsp& tPsp)
{
  // Looked up by description because its number is not fixed here; tests that need the number read
  // it from the node that is returned.
  for (CMergePathChangesetNode* pRow : tPsp.Rows(ListPath("Pending Changesets")))
    if (pRow->GetChange().pszDescription == VCM::CString(L"Edit b on dev"))
      return pRow;
  return nullptr;
}

TEST(MergeRuleListsGuiTest, ARowsMenuOffersMergeAndTheMovesToTheOtherStates)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    struct TCase
    {
      const char* pszList;
      std::vector<std::string> aItems;
    };
    // In each case the move to the list's own state is the one left out, and the rest keep a fixed
    // order: In Progress, Pending, Unmerged, Excluded. Labels are compared in order, so a
    // reordered menu fails too.
    const TCase aCases[] = {
      {"Unmerged Changesets", {"Merge Change", "Move to In Progress", "Move to Pending", "Move to Excluded"}},
      {"Pending Changesets", {"Merge Change", "Move to In Progress", "Move to Unmerged", "Move to Excluded"}},
      {"Excluded Changesets", {"Merge Change", "Move to In Progress", "Move to Pending", "Move to Unmerged"}},
    };
    for (const TCase& tCase : aCases)
    {
      const std::vector<CMergePathChangesetNode*> aRows = tPsp.Rows(ListPath(tCase.pszList));
      // Guards the access to the first row below; an empty list would otherwise be read out of
      // bounds.
      ASSERT_FALSE(aRows.empty()) << tCase.pszList;
      bool bSeparator = false;
      EXPECT_EQ(MenuOf(*aRows[0], bSeparator), tCase.aItems) << tCase.pszList;
      EXPECT_TRUE(bSeparator) << tCase.pszList;
    }
    // In Progress holds nothing in the seed: a Pending row moved there.
    CMergePathChangesetNode* pTwo = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "2");
    ASSERT_NE(pTwo, nullptr);
    EXPECT_TRUE(pTwo->OnTreeCmd(CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS, tPsp.GetPerspective()));
    // The list is read again after the move, since the rows fetched earlier are plain vectors that
    // do not follow later changes.
    const std::vector<CMergePathChangesetNode*> aInProgress = tPsp.Rows(ListPath("In Progress Changesets"));
    ASSERT_EQ(aInProgress.size(), 1u);
    bool bSeparator = false;
    EXPECT_EQ(MenuOf(*aInProgress[0], bSeparator),
              (std::vector<std::string>{"Merge Change", "Move to Pending", "Move to Unmerged", "Move to Excluded"}));
  });
}

TEST(MergeRuleListsGuiTest, SeveralRowsEnableOnlyWhatTheirListAllows)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    // The expected flags in each case line up with this list by position, so both must change
    // together. The last id belongs to no command of the row that the test names, and it has to
    // stay disabled for every list.
    const std::vector<unsigned int> aIDs = {CMergePathChangesetNode::ID_MERGE,
                                            CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED,
                                            CMergePathChangesetNode::ID_MOVE_TO_UNMERGED,
                                            CMergePathChangesetNode::ID_MOVE_TO_PENDING,
                                            CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS,
                                            20164};
    struct TCase
    {
      const char* pszList;
      std::vector<bool> aEnabled;
    };
    // Merging several rows at once is allowed from Unmerged, Pending and Partial but not from
    // Excluded or In Progress, although a single row there does offer "Merge Change". The move to
    // the list's own state is disabled in every case.
    const TCase aCases[] = {
      {"Unmerged Changesets", {true, true, false, true, true, false}},
      {"Pending Changesets", {true, true, true, false, true, false}},
      {"Excluded Changesets", {false, false, true, true, false, false}},
      {"In Progress Changesets", {false, false, true, true, false, false}},
      {"Partial Changesets", {true, true, false, true, true, false}},
    };
    // The same three Pending rows are handed to every list. Whatever differs between the answers
    // therefore comes from the list that was asked and not from the state of the selected rows.
    const std::vector<CMergePathChangesetNode*> aPending = tPsp.Rows(ListPath("Pending Changesets"));
    ASSERT_EQ(aPending.size(), 3u);
    VCM::CArray<CNodePtr> aThree;
    for (CMergePathChangesetNode* pRow : aPending)
      aThree.Add(CNodePtr(pRow));
    for (const TCase& tCase : aCases)
    {
      CNode* pList = tPsp.ListNode(ListPath(tCase.pszList));
      ASSERT_NE(pList, nullptr) << tCase.pszList;
      for (size_t i = 0; i < aIDs.size(); ++i)
        EXPECT_EQ(pList->OnListMultiUpdateUI(aIDs[i], aThree), tCase.aEnabled[i]) << tCase.pszList << " " << aIDs[i];
    }
  });
}

TEST(MergeRuleListsGuiTest, MovesAddUpdateAndRemoveTheRecordAndRefreshTheLists)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pFive = RowOf(tPsp.Rows(ListPath("Unmerged Changesets")), "5");
    ASSERT_NE(pFive, nullptr);
    // An unmerged changeset starts without a record, so the first move has to insert one rather
    // than update it.
    EXPECT_EQ(StateRows(t, 5), "");
    CNode* pPendingList = tPsp.ListNode(ListPath("Pending Changesets"));
    ASSERT_NE(pPendingList, nullptr);
    VCM::CArray<CNodePtr> aFive;
    aFive.Add(CNodePtr(pFive));
    // The command goes to the Pending list although the row was read from Unmerged: the list only
    // passes it on, and the row carries out the move from its own state.
    EXPECT_TRUE(pPendingList->OnListMultiCmd(CMergePathChangesetNode::ID_MOVE_TO_PENDING, aFive, tPsp.GetPerspective()))
      << "the list runs the move on its first row";
    EXPECT_EQ(StateRows(t, 5), "5|2|1|1") << "added";
    EXPECT_EQ(pFive->GetState(), VDB::MERGE_PATH_CHANGE_PENDING);
    // The record and the node's state are checked above; this reads the list again to see that the
    // server now returns the changeset as pending.
    EXPECT_NE(RowOf(tPsp.Rows(ListPath("Pending Changesets")), "5"), nullptr);
    // From here the moves go through the node directly. The same node pointer stays usable across
    // all three moves, and each one starts from the state the previous one left.
    EXPECT_TRUE(pFive->OnTreeCmd(CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED, tPsp.GetPerspective()));
    EXPECT_EQ(StateRows(t, 5), "5|2|1|2") << "updated";
    EXPECT_TRUE(pFive->OnTreeCmd(CMergePathChangesetNode::ID_MOVE_TO_UNMERGED, tPsp.GetPerspective()));
    EXPECT_EQ(StateRows(t, 5), "") << "removed";
    EXPECT_EQ(pFive->GetState(), VDB::MERGE_PATH_CHANGE_UNMERGED);
  });
}

bool WorkersDone()
{
  // The return value is false if the workers did not end in time, so callers assert on it before
  // they look at results that a worker produces.
  return TEST::IdleUntil([] { return TEST::App().GetCommandWorkerCount() == 0; });
}

// How often a list of the rule read its rows.
unsigned int ReadsOf(const CNode& tList)
{
  // The Merged list and the lists by state are separate classes with a read counter each. Any
  // other node gives 0, and as EachMoveRefreshesTheRulesListsOnce expects 1 for every list, an
  // unknown type shows up as a failure there.
  if (auto* pMerged = dynamic_cast<const CMergePathMergedChangesetsNode*>(&tList))
    return pMerged->GetReadCount();
  auto* pByState = dynamic_cast<const CMergePathUnmergedChangesetsNodeBase*>(&tList);
  return pByState != nullptr ? pByState->GetReadCount() : 0u;
}

// How often each of the rule's lists read its rows while fnStep ran, its
// workers ended and the main window's queued refreshes were done.
std::map<std::string, unsigned int> ListReadsOf(const std::vector<CNodePtr>& aLists, const std::function<void()>& fnStep)
{
  // The counters run on for the node's whole life, so the values from before the step are kept and
  // subtracted afterwards. A counter that goes from 4 to 5 is reported as 1.
  std::vector<unsigned int> anBefore;
  for (const CNodePtr& list : aLists)
    anBefore.push_back(ReadsOf(*list));
  fnStep();
  // All three must be zero together: a worker that ends may queue refreshes, and a queued refresh
  // has not yet been counted as a read. Checking the workers alone could take the counts too early
  // and miss a read.
  EXPECT_TRUE(TEST::IdleUntil([] {
    return TEST::App().GetCommandWorkerCount() == 0 && MainFrame().GetSingleRefreshNodes().GetCount() == 0 &&
           MainFrame().GetRecursiveRefreshNodes().GetCount() == 0;
  }));
  std::map<std::string, unsigned int> mapReads;
  // Results are keyed by the list's tree text, so the map can be compared with one built from the
  // names in SIX_LISTS. The index still pairs each list with its earlier count.
  for (size_t i = 0; i < aLists.size(); ++i)
    mapReads[aLists[i]->GetTreeTxt().utf8_string()] = ReadsOf(*aLists[i]) - anBefore[i];
  return mapReads;
}

// Every list of the rule has shown its rows, so a move's refresh reads each
// of the six once, none twice, whatever the move.
TEST(MergeRuleListsGuiTest, EachMoveRefreshesTheRulesListsOnce)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    std::vector<CNodePtr> aLists;
    std::map<std::string, unsigned int> mapOnce;
    for (const std::string& strList : SIX_LISTS)
    {
      CNode* pList = tPsp.ListNode(ListPath(strList.c_str()));
      ASSERT_NE(pList, nullptr) << strList;
      // Makes sure that every list has been read before the moves begin, which is the condition
      // under which a move has to refresh it.
      pList->Refresh(0, true, false);
      // The reference-counting pointer is kept for the whole test, so the nodes compared before
      // and after a move are the same ones.
      aLists.push_back(CNodePtr(pList));
      mapOnce[strList] = 1u;
    }
    CMergePathChangesetNode* pFive = RowOf(tPsp.Rows(ListPath("Unmerged Changesets")), "5");
    ASSERT_NE(pFive, nullptr);
    // Work still running from the setup could read a list during the first move and would be
    // counted as a second read.
    ASSERT_TRUE(WorkersDone());
    struct TCase
    {
      unsigned int nCommand;
      const char* pszRecord;
    };
    // The order is part of the test. Changeset 5 has no record at first, so the first move adds
    // one with state 1, the second changes it to 2 and the third deletes it. This covers every way
    // a move can touch the record.
    const TCase aCases[] = {
      {CMergePathChangesetNode::ID_MOVE_TO_PENDING, "5|2|1|1"},
      {CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED, "5|2|1|2"},
      {CMergePathChangesetNode::ID_MOVE_TO_UNMERGED, ""},
    };
    for (const TCase& tCase : aCases)
    {
      const auto fnMove = [&] { EXPECT_TRUE(pFive->OnTreeCmd(tCase.nCommand, tPsp.GetPerspective())); };
      // Comparing whole maps demands exactly one read for each of the six lists. A list that was
      // skipped gives 0, one refreshed twice gives 2, and both fail with the list's name in the
      // message.
      EXPECT_EQ(ListReadsOf(aLists, fnMove), mapOnce) << "move " << tCase.nCommand;
      EXPECT_EQ(StateRows(t, 5), tCase.pszRecord) << tCase.nCommand;
    }
  });
}

// Bob may read demo_dev but not change demo's files: the server refuses his
// moves on the rule into demo.
TEST(MergeRuleListsGuiTest, ARefusedMoveIsToldAndTheRowKeepsItsState)
{
  RunInMergingAsBobWithoutEditOnDemo([](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pFive = RowOf(tPsp.Rows(ListPath("Unmerged Changesets")), "5");
    ASSERT_NE(pFive, nullptr);
    // True means only that the command was handled. The refusal is reported in the log pane, not
    // through the return value.
    EXPECT_TRUE(pFive->OnTreeCmd(CMergePathChangesetNode::ID_MOVE_TO_PENDING, tPsp.GetPerspective()));
    // The message is waited for rather than read once, because it may reach the pane after the
    // command has returned.
    EXPECT_TRUE(WaitFor([] {
      for (const std::string& strRow : TEST::LogPaneRows())
        if (strRow == "Failed to move changeset '5'.")
          return true;
      return false;
    }))
      << ::testing::PrintToString(TEST::LogPaneRows());
    // The refusal must leave no trace in three places: the node's state, the server's record and
    // the Pending list when it is read again. A node that changed its state before the answer came
    // would fail here.
    EXPECT_EQ(pFive->GetState(), VDB::MERGE_PATH_CHANGE_UNMERGED);
    EXPECT_EQ(StateRows(t, 5), "");
    EXPECT_EQ(RowOf(tPsp.Rows(ListPath("Pending Changesets")), "5"), nullptr);
  });
}

// Another client moved changeset 2 out of Pending: the row the Excluded list
// shows says so, and moves from there.
TEST(MergeRuleListsGuiTest, ARowTakesTheStateOfTheListThatShowsItNow)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pTwo = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "2");
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(static_cast<int>(pTwo->GetTreeImage(false)), 113);
    // Written straight into the server's table, so the client gets no notice: until a list is read
    // again, the node still believes it is pending.
    t.tServer.Exec("UPDATE merge_state SET state = 2 WHERE refno = 2");
    CMergePathChangesetNode* pExcluded = RowOf(tPsp.Rows(ListPath("Excluded Changesets")), "2");
    // Pointers are compared, not numbers: reading the Excluded list must find the existing node
    // and correct its state instead of creating a second node with a state of its own.
    ASSERT_EQ(pExcluded, pTwo) << "one node per changeset and rule";
    EXPECT_EQ(pTwo->GetState(), VDB::MERGE_PATH_CHANGE_EXCLUDED);
    // The image follows the state, as it was 113 while the same node was pending.
    EXPECT_EQ(static_cast<int>(pTwo->GetTreeImage(false)), 28);
    bool bSeparator = false;
    EXPECT_EQ(MenuOf(*pTwo, bSeparator),
              (std::vector<std::string>{"Merge Change", "Move to In Progress", "Move to Pending", "Move to Unmerged"}));
    EXPECT_TRUE(pTwo->OnTreeCmd(CMergePathChangesetNode::ID_MOVE_TO_UNMERGED, tPsp.GetPerspective()));
    // The move has to start from the corrected state: an excluded changeset has a record with
    // state 2, and moving it to Unmerged deletes that record, which leaves an empty result.
    EXPECT_EQ(StateRows(t, 2), "") << "removed, not added";
  });
}

const char ONE_QUESTION[] =
  "Do you want Kolvex to automatically merge this changeset? 'No' will launch the Resolve Tool so you can preview and "
  "edit what changes get merged.";

size_t ModalFrameCount()
{
  return TEST::ModalFrames().size();
}

TEST(MergeRuleListsGuiTest, MergingAPendingChangesetAsksOnceAndMovesItToMerged)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pTwo = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "2");
    ASSERT_NE(pTwo, nullptr);
    // The answer has to be in place before the command runs, because the question is asked and
    // answered while the command is being handled.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    EXPECT_TRUE(pTwo->OnTreeCmd(CMergePathChangesetNode::ID_MERGE, tPsp.GetPerspective()));
    // Equality with a one-element vector checks the wording and also that no second box followed.
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{ONE_QUESTION});
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(TEST::IdleUntil(
      [&] { return t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1: status 0"); }))
      << t.tServer.Log();
    // The rule's name follows its waiting count once the server has it.
    const std::vector<std::string> aRule = {"Merge Rules", "demo/demo_dev -> demo (2)"};
    // The name changes with a refresh that comes after the merge, so the new one is waited for.
    // Looking below the old name could find nothing or a rule that is not yet up to date.
    EXPECT_TRUE(TEST::IdleUntil([&] { return tPsp.ListNode(aRule) != nullptr; }));
    std::vector<std::string> aPending = aRule;
    aPending.push_back("Pending Changesets");
    const std::vector<CMergePathChangesetNode*> aLeft = tPsp.Rows(aPending);
    // Three were pending in the seed and changeset 2 has left, so two remain, the same number that
    // the rule's new name shows.
    EXPECT_EQ(aLeft.size(), 2u);
    EXPECT_EQ(RowOf(aLeft, "2"), nullptr);
    std::vector<std::string> aMergedPath = aRule;
    aMergedPath.push_back("Merged Changesets");
    CNode* pMerged = tPsp.ListNode(aMergedPath);
    ASSERT_NE(pMerged, nullptr);
    pMerged->Refresh(0, true, false);
    EXPECT_EQ(pMerged->GetChildren().GetCount(), 2) << "the seed's merge and this one";
  });
}

// Yes tries the quick merge first, which conflicts; No goes straight to the
// interactive merge. Either way one modal window opens it and the changeset
// stays pending until it is saved.
TEST(MergeRuleListsGuiTest, AChangesetThatConflictsOpensItsInteractiveMergeAndStaysPending)
{
  for (int nAnswer : {wxID_YES, wxID_NO})
  {
    // Each answer runs in a RunInMerging of its own. The second pass requires that the server's
    // log holds no quick merge, so it must not see the lines of the first.
    RunInMerging({}, [&](TDemoRepos& t, CMergingPsp& tPsp) {
      CMergePathChangesetNode* pEdit = EditBOnDev(tPsp);
      ASSERT_NE(pEdit, nullptr);
      const std::string strID = pEdit->GetChange().pszID.ToUTF8String();
      TEST::CProbe::Record().nMessageBoxAnswer = nAnswer;
      EXPECT_TRUE(pEdit->OnTreeCmd(CMergePathChangesetNode::ID_MERGE, tPsp.GetPerspective()));
      ASSERT_TRUE(WorkersDone());
      // Compares two truth values: after Yes the conflicting quick merge with status 6 must be in
      // the log, and after No it must be absent. One line thus covers both passes of the loop.
      EXPECT_EQ(t.tServer.LogHas("quick merge of change '" + strID + "' from stream 2 into stream 1: status 6"),
                nAnswer == wxID_YES)
        << t.tServer.Log();
      EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '" + strID + "' into stream 1"))
        << t.tServer.Log();
      EXPECT_EQ(ModalFrameCount(), 1u) << "the interactive merge of that change";
      // Opening the window merges nothing yet, so the changeset must still be returned when the
      // list is read again.
      EXPECT_NE(RowOf(tPsp.Rows(ListPath("Pending Changesets")), strID), nullptr);
    });
  }
}

TEST(MergeRuleListsGuiTest, ASelectionWithoutARuleChangesetMergesNothing)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CNode* pPending = tPsp.ListNode(ListPath("Pending Changesets"));
    CNode* pMerged = tPsp.ListNode(ListPath("Merged Changesets"));
    ASSERT_NE(pPending, nullptr);
    ASSERT_NE(pMerged, nullptr);
    pMerged->Refresh(0, true, false);
    // Guards the access to the first child below, which would otherwise fail on an empty list.
    ASSERT_GT(pMerged->GetChildren().GetCount(), 0);
    VCM::CArray<CNodePtr> aOther;
    // A row of the Merged list serves as the foreign selection: it is a changeset, but not one
    // that waits on a rule and could be merged.
    aOther.Add(pMerged->GetChildren()[0]);
    EXPECT_FALSE(pPending->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, aOther, tPsp.GetPerspective()));
    CMergePathChangesetNode* pTwo = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "2");
    ASSERT_NE(pTwo, nullptr);
    // Calls the row directly with the same selection, past the list's command handling. Both
    // levels have to refuse it on their own.
    pTwo->MergeChanges(aOther);
    // Nothing may happen at any stage: no question to the user, no worker started and no merge
    // request in the server's log.
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(TEST::App().GetCommandWorkerCount(), 0);
    EXPECT_FALSE(t.tServer.LogHas("merge of change"));
  });
}

TEST(MergeRuleListsGuiTest, OpeningARowShowsItsInteractiveMergeAsPropertiesDoes)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pThree = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "3");
    ASSERT_NE(pThree, nullptr);
    EXPECT_TRUE(pThree->OnTreeActivateItem(tPsp.GetPerspective()));
    EXPECT_TRUE(TEST::IdleUntil([&] {
      // Waited for in the server's log, since the merge is started after the call has returned.
      // The numbers after the streams say that it is a fresh start and not a continuation, as
      // opposed to the "continue 1" of a chained merge.
      return t.tServer.LogHas("slow merge start from stream 2 references '3' into stream 1, rollback 0, continue 0");
    }))
      << t.tServer.Log();
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty()) << "no question before a preview";
  });
}

TEST(MergeRuleListsGuiTest, ARowsOwnListHoldsItsChangesetsFiles)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pEdit = EditBOnDev(tPsp);
    ASSERT_NE(pEdit, nullptr);
    std::vector<std::string> aHeaders;
    for (int i = 0; i < pEdit->GetListColCount(); ++i)
      aHeaders.push_back(pEdit->GetListColHeader(i).utf8_string());
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"File", "Revision", "Modified", "Rename Path"}));
    // The files are read only now; without this call the child count below would not be reliable.
    pEdit->Refresh(0, true, false);
    ASSERT_EQ(pEdit->GetChildren().GetCount(), 1);
    CNode* pItem = static_cast<CNode*>(pEdit->GetChildren()[0]);
    // Asserted before the column is read, because N_FILENAME_COL has its meaning only for a
    // changeset item.
    ASSERT_EQ(pItem->GetType(), NODE_TYPE_CHANGESET_ITEM);
    EXPECT_NE(pItem->GetListColTxt(CChangesetItemNode::N_FILENAME_COL).utf8_string().find("b.txt"), std::string::npos)
      << pItem->GetListColTxt(CChangesetItemNode::N_FILENAME_COL).utf8_string();
  });
}

TEST(MergeRuleListsGuiTest, OfflineAfterTheQuestionTheFailureIsToldOnceForAllRows)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const std::vector<CMergePathChangesetNode*> aRows = tPsp.Rows(ListPath("Pending Changesets"));
    ASSERT_EQ(aRows.size(), 3u);
    VCM::CArray<CNodePtr> aThree;
    for (CMergePathChangesetNode* pRow : aRows)
      aThree.Add(CNodePtr(pRow));
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    // The connection goes before MergeChanges is called, but the question needs no server and is
    // still asked. The merge is therefore the first step that can fail.
    t.pServer->GetConnection()->GoOffline();
    // One row is called with the whole selection, itself included, so a single call covers all
    // three changesets and can sum up their failures.
    aRows[0]->MergeChanges(aThree);
    const std::vector<std::string>& aShown = TEST::CProbe::Record().aMessageBoxes;
    ASSERT_FALSE(aShown.empty());
    EXPECT_EQ(aShown.back(),
              "Failed to merge at least one changeset. You will need to merge each changeset individually.");
    // Counts the boxes that begin with "Failed to merge". Three changesets fail, but only one such
    // box is allowed, so a message for each row would give 3 here.
    size_t nFailures = 0;
    for (const std::string& strShown : aShown)
      if (strShown.rfind("Failed to merge", 0) == 0)
        ++nFailures;
    EXPECT_EQ(nFailures, 1u) << ::testing::PrintToString(aShown);
    EXPECT_EQ(aShown.size(), 2u) << "the question, then the failure: " << ::testing::PrintToString(aShown);
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles.back(), wxOK | wxICON_EXCLAMATION);
  });
}

// The Pending list's three rows, selected together and moved to Excluded
// through the list's command; in Excluded, three selected rows offer only
// the moves back.
TEST(MergeRuleListsGuiTest, ThreeRowsSelectedInTheListMoveTogetherAndOfferTheirListsCommands)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    // The order differs from the list in SeveralRowsEnableOnlyWhatTheirListAllows, so the flags
    // expected below cannot be copied from there.
    const std::vector<unsigned int> aIDs = {
      CMergePathChangesetNode::ID_MERGE, CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS,
      CMergePathChangesetNode::ID_MOVE_TO_PENDING, CMergePathChangesetNode::ID_MOVE_TO_UNMERGED,
      CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED};
    CListView* pPending = tPsp.Open(ListPath("Pending Changesets"), 3);
    ASSERT_NE(pPending, nullptr);
    SelectAll(*pPending);
    ASSERT_EQ(pPending->GetSelectedItemCount(), 3);
    EXPECT_EQ(EnabledFor(*pPending, aIDs), (std::vector<bool>{true, true, false, true, true}));
    wxCommandEvent tMove(wxEVT_MENU, static_cast<int>(CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED));
    // The event is sent to the view itself with the view as its source, so it takes the path of a
    // chosen menu item and not a shortcut to the node.
    tMove.SetEventObject(pPending);
    EXPECT_TRUE(pPending->ProcessEvent(tMove));
    // The seed has one excluded changeset, so 1 + 3 = 4 records. The count of pending records
    // below must be 0, which shows that the records were updated and not added beside the old
    // ones.
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_state WHERE state = 2"), "4") << "the seed's 4 and these";
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_state WHERE state = 1"), "0");

    // The rule's name loses its count with the refresh.
    const std::vector<std::string> aExcludedPath = {"Merge Rules", "demo/demo_dev -> demo", "Excluded Changesets"};
    CListView* pExcluded = tPsp.Open(aExcludedPath, 4);
    ASSERT_NE(pExcluded, nullptr);
    // Selects three of the four rows, so the enabled commands are those for several rows and not
    // for a full or single selection.
    for (long i = 0; i < 3; ++i)
      pExcluded->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Lets events queued by the selection run first, so the view's idea of what is selected is
    // current when the commands are asked for.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(pExcluded->GetSelectedItemCount(), 3);
    EXPECT_EQ(EnabledFor(*pExcluded, aIDs), (std::vector<bool>{false, false, true, true, false}));
  });
}

// While the source stream's interactive merge waits for its window, a row
// opens as the plain changeset, and no second merge starts.
TEST(MergeRuleListsGuiTest, WhileTheStreamsInteractiveMergeIsInUseARowOpensAsThePlainChangeset)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    // Stream 2 is the rule's source and stream 1 its destination, the same numbers that appear in
    // the server's log lines.
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(2));
    ASSERT_NE(pDev, nullptr);
    VCM::CArray<VCM::CString> aEarlier;
    // The earlier merge is for changeset 5 while the row opened below is 3. That shows that the
    // source stream's merge is shared: being busy with one changeset blocks it for another.
    aEarlier.Add(VCM::CString(L"5"));
    CSlowMergeChangesetNode* pMerge =
      static_cast<CSlowMergeChangesetNode*>(pDev->GetStreamFactory()->GetSlowMergeChangesetNode(1, aEarlier));
    ASSERT_NE(pMerge, nullptr);
    // An empty loaded merge is enough to mark the node as in use. Ownership moves to the node,
    // which keeps it until it is taken back at the end of the test.
    pMerge->KeepLoadedMerge(std::make_unique<CSlowMergeChangesetNode::TLoadedMerge>());
    CMergePathChangesetNode* pThree = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "3");
    ASSERT_NE(pThree, nullptr);
    EXPECT_TRUE(pThree->OnTreeCmd(CMergePathChangesetNode::ID_OPEN, tPsp.GetPerspective()));
    // The plain changeset appears in the perspective's own display window, not in a modal frame.
    // The cast gives null as long as something else, or nothing, is shown there.
    EXPECT_TRUE(
      TEST::IdleUntil([&] { return dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetDisplayIWnd()) != nullptr; }))
      << "the changeset window";
    EXPECT_FALSE(t.tServer.LogHas("slow merge start")) << t.tServer.Log();
    EXPECT_TRUE(pMerge->InUse()) << "the earlier merge is untouched";
    // Takes back what KeepLoadedMerge handed over, so the node is no longer in use when the test
    // ends.
    pMerge->TakeLoadedMerge();
  });
}

// The interactive merge the one modal frame shows, saved as its user saves
// it: the file in conflict, when named, takes the source's side (as "Accept
// Theirs" does); then Save,
// and the window closes once the server took the submit. Empty, or what
// went wrong.
std::string SaveTheMergeWindow(const char* pszConflict)
{
  const int CMD_SAVE = 20105;
  const std::vector<CFloatingFrame*> aFrames = TEST::ModalFrames();
  if (aFrames.empty())
    return "no modal frame";
  // The newest: a saved window may still be going when the next opens.
  wxWeakRef<CFloatingFrame> pFrame(aFrames.back());
  // Taken before the save, so that a chain can be noticed afterwards: with one window before, a
  // second one means that the next merge has opened, even if the saved window has not gone yet.
  const size_t nFramesBefore = aFrames.size();
  // The window, its data and the data's type are checked one after the other, so an unexpected
  // window ends in a readable message instead of a null access.
  CChangesetDlg* pDlg = TEST::FindChangesetDlg(aFrames.back());
  auto* pData = pDlg != nullptr ? dynamic_cast<CChangesetDlgSlowMergeData*>(pDlg->GetData()) : nullptr;
  if (pData == nullptr)
    return "no changeset window over a merge";
  CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
  // A changeset that merges cleanly lists nothing to resolve: the list is
  // in once its node was read, whatever it holds.
  if (!TEST::IdleUntil([&] {
        // The node is tested first because the view may not have one yet. Having been initialised
        // is what tells a list that was read and is empty from one that has not been read.
        return tItems.GetNode() && tItems.GetNode()->IsInitialised() && !tItems.HasPendingWork();
      }))
    return "the items were not listed";
  if (pszConflict != nullptr)
  {
    // Selecting the row is not enough: the merge panel must exist and be the window shown at the
    // bottom before a side can be accepted for that file.
    if (!TEST::SelectRow(tItems, pszConflict) || !TEST::IdleUntil([&] {
          return pData->GetMergePanel() != nullptr && pDlg->GetBottomWnd() == pData->GetMergePanel()->GetWnd();
        }))
      return std::string("no merge panel for ") + pszConflict;
    pData->GetMergePanel()->AcceptFile(false);
  }
  // The save goes through the window's event handler as its menu command would. From here on the
  // window may be destroyed, so only the weak reference, which then turns null, is used to look at
  // it.
  wxCommandEvent tSave(wxEVT_MENU, CMD_SAVE);
  tSave.SetEventObject(pDlg);
  pDlg->GetEventHandler()->ProcessEvent(tSave);
  // Saved once it closes or the chain's next window opens over it.
  if (!TEST::IdleUntil(
        [&] {
          return !pFrame || !pFrame->IsShown() || pFrame->IsClosed() || TEST::ModalFrames().size() > nFramesBefore;
        },
        20000))
    return "the window stayed open; asked: " + ::testing::PrintToString(TEST::CProbe::Record().aMessageBoxes);
  // Callers compare the result with an empty string, so a failed step prints its own reason in the
  // test's output.
  return std::string();
}

// Keeps the order of the rows given, which is the order in which a caller wants them to count as
// selected.
VCM::CArray<CNodePtr> NodesOf(const std::vector<CMergePathChangesetNode*>& aRows)
{
  VCM::CArray<CNodePtr> aNodes;
  for (CMergePathChangesetNode* pRow : aRows)
    aNodes.Add(CNodePtr(pRow));
  return aNodes;
}

std::vector<std::string> RefNos(const std::vector<CMergePathChangesetNode*>& aRows)
{
  std::vector<std::string> aRefs;
  for (CMergePathChangesetNode* pRow : aRows)
    aRefs.push_back(pRow->GetChange().pszID.ToUTF8String());
  return aRefs;
}

// The rule's Pending list once the refresh after the merges has renamed the
// rule for the one changeset still waiting.
std::vector<std::string> PendingOnceOneWaits(CMergingPsp& tPsp)
{
  const std::vector<std::string> aRule = {"Merge Rules", "demo/demo_dev -> demo (1)"};
  // Finding the rule waits for its name.
  if (tPsp.ListNode(aRule) == nullptr)
    return {"no rule named " + aRule[1], ::testing::PrintToString(tPsp.Children({"Merge Rules"}))};
  std::vector<std::string> aPending = aRule;
  aPending.push_back("Pending Changesets");
  return RefNos(tPsp.Rows(aPending));
}

// Two changesets merged from the Pending list with Yes. The server refuses
// changeset 2's quick merge (as it does a conflict), so 2 opens in its
// interactive merge with "Edit b on dev" still to come. Saving that window
// closes it, then merges the next with the same choice and without a
// question: tried on the server, it conflicts and opens as a continuation
// of the first, in a window of its own once the saved one has gone. Saving
// the last window refreshes the rule's lists, which have lost both.
TEST(MergeRuleListsGuiTest, EachSaveOfAChainOfInteractiveMergesGoesOnWithTheNextAndTheLastRefreshesTheLists)
{
  RunInMerging({"--force-answer", "41:2:6@1"}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergePathChangesetNode* pTwo = RowOf(tPsp.Rows(ListPath("Pending Changesets")), "2");
    CMergePathChangesetNode* pEdit = EditBOnDev(tPsp);
    CNode* pPending = tPsp.ListNode(ListPath("Pending Changesets"));
    ASSERT_TRUE(pTwo != nullptr && pEdit != nullptr && pPending != nullptr);
    // Read now, while the changeset is still pending, because the later log and record checks need
    // the number after the lists have changed.
    const std::string strEdit = pEdit->GetChange().pszID.ToUTF8String();
    TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
    tRecord.nMessageBoxAnswer = wxID_YES;
    // Changeset 2 is passed first, and it is the one that opens first; the other must not have
    // been tried yet, which the check for its quick merge confirms.
    EXPECT_TRUE(pPending->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, NodesOf({pTwo, pEdit}),
                                         tPsp.GetPerspective()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(tRecord.aMessageBoxes.size(), 1u) << "the question";
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '2' into stream 1, rollback 0, continue 0"))
      << t.tServer.Log();
    EXPECT_FALSE(t.tServer.LogHas("quick merge of change '" + strEdit + "'")) << "it waits for the first's save";

    const std::vector<CFloatingFrame*> aFirst = TEST::ModalFrames();
    ASSERT_EQ(aFirst.size(), 1u);
    // Turns null when the frame is destroyed, which is how the test later tells the first window
    // from the next one.
    const wxWeakRef<CFloatingFrame> pFirst(aFirst[0]);
    // Drops the one question already seen. The record is not cleared again, so the check after the
    // second save covers the whole rest of the chain.
    tRecord.aMessageBoxes.clear();
    ASSERT_EQ(SaveTheMergeWindow(nullptr), "");
    EXPECT_TRUE(TEST::IdleUntil([] { return ModalFrameCount() >= 1u; })) << "the next one's window";
    // The helper may return while the saved window is only hidden or closing, so this and the
    // count below confirm that it was really destroyed and that the single frame left is a new
    // one.
    EXPECT_FALSE(pFirst) << "the saved window went before the next one opened";
    EXPECT_EQ(ModalFrameCount(), 1u);
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(StateRows(t, 2), "") << "2 is merged";
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '" + strEdit + "' from stream 2 into stream 1: status 6"))
      << "Yes stays Yes:\n"
      << t.tServer.Log();
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '" + strEdit +
                                 "' into stream 1, rollback 0, continue 1"))
      << t.tServer.Log();

    // Only this merge has a file in conflict, so its name is passed and the source's side accepted
    // before saving; the first window needed no such step.
    ASSERT_EQ(SaveTheMergeWindow("dir/b.txt"), "");
    EXPECT_TRUE(tRecord.aMessageBoxes.empty()) << "asked once for the chain: " << ::testing::PrintToString(tRecord.aMessageBoxes);
    // Three were pending and two were merged, so changeset 3 alone remains and the rule's name
    // ends in "(1)".
    EXPECT_EQ(PendingOnceOneWaits(tPsp), std::vector<std::string>{"3"});
    EXPECT_EQ(StateRows(t, static_cast<unsigned int>(std::stoul(strEdit))), "");
    EXPECT_TRUE(TEST::IdleUntil([] { return ModalFrameCount() == 0u; })) << "every window of the chain has gone";
  });
}

// No puts the chosen changesets into one interactive merge, as the question
// says: one window for both and nothing left to go on with, so its save is
// the last and refreshes the rule's lists. Both reach the workspace, so
// the second's edit of a.txt meets the first's, not a conflict, and the
// submit takes in both.
TEST(MergeRuleListsGuiTest, NoMergesTheChosenChangesetsInOneWindowWhoseSaveRefreshesTheLists)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    const std::vector<CMergePathChangesetNode*> aRows = tPsp.Rows(ListPath("Pending Changesets"));
    CMergePathChangesetNode* pTwo = RowOf(aRows, "2");
    CMergePathChangesetNode* pThree = RowOf(aRows, "3");
    CNode* pPending = tPsp.ListNode(ListPath("Pending Changesets"));
    ASSERT_TRUE(pTwo != nullptr && pThree != nullptr && pPending != nullptr);
    const std::string strEdit = EditBOnDev(tPsp)->GetChange().pszID.ToUTF8String();
    TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
    tRecord.nMessageBoxAnswer = wxID_NO;
    // The rows are passed as 3, then 2, but the server must be asked for '2,3': the order of the
    // selection does not carry over into the merge.
    EXPECT_TRUE(pPending->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, NodesOf({pThree, pTwo}),
                                         tPsp.GetPerspective()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_FALSE(t.tServer.LogHas("quick merge")) << t.tServer.Log();
    EXPECT_TRUE(
      t.tServer.LogHas("slow merge start from stream 2 references '2,3' into stream 1, rollback 0, continue 0"))
      << t.tServer.Log();
    const std::vector<CFloatingFrame*> aFrames = TEST::ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    CChangesetDlg* pDlg = TEST::FindChangesetDlg(aFrames[0]);
    auto* pData = pDlg != nullptr ? dynamic_cast<CChangesetDlgSlowMergeData*>(pDlg->GetData()) : nullptr;
    // The save functor holds the changesets still to be merged after this window. Zero here means
    // that neither of the two was put off for a later window.
    auto* pSave = pData != nullptr ? dynamic_cast<CChangesetDlgSlowMergeFunctor*>(pData->GetSaveFunctor()) : nullptr;
    ASSERT_NE(pSave, nullptr);
    EXPECT_EQ(pSave->GetChanges().GetCount(), 0);

    tRecord.aMessageBoxes.clear();
    ASSERT_EQ(SaveTheMergeWindow(nullptr), "");
    EXPECT_EQ(PendingOnceOneWaits(tPsp), std::vector<std::string>{strEdit});
    // The two results are joined, so the sum is empty only if neither changeset has a record left.
    EXPECT_EQ(StateRows(t, 2) + StateRows(t, 3), "");
    EXPECT_TRUE(tRecord.aMessageBoxes.empty()) << ::testing::PrintToString(tRecord.aMessageBoxes);
    EXPECT_TRUE(WorkersDone());
  });
}

} // namespace
} // namespace KOLVEX
