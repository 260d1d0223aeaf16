// The nodes of submitted changesets without a server: a changeset row's
// texts, images and repaints, its own list's columns, its menu's rules for
// each server profile, an item's images and columns by kind, and the order
// of changesets for merges and of the history's rows.

#include "StreamNodeFactoryFixture.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetListLoad.h"
#include "VROChangeEnum.h"
#include "VWXChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Gives each test a repository factory and one stream's factory, both working without a server.
// Rows are obtained from the stream's factory rather than constructed, so the tests also cover how
// it reuses and updates a node.
class SubmittedChangesetNodes : public ::testing::Test
{
protected:
  SubmittedChangesetNodes() : m_tRepos(nullptr, nullptr), m_tDev(&m_tRepos, Stream(2, L"demo_dev")) {}

  // Asking again with a record of the same changeset gives the same row, brought up to date; the
  // repaint test relies on this. The cast is unchecked and holds because GetChangesetNode makes
  // changeset nodes.
  CChangesetNode& Row(const VRO::TChange& change)
  {
    return *static_cast<CChangesetNode*>(NodeOf(m_tDev.GetChangesetNode(change)));
  }
  CChangesetItemNode& ItemRow(const VRO::TChangeItem& item)
  {
    return *static_cast<CChangesetItemNode*>(NodeOf(m_tDev.GetChangesetItemNode(item)));
  }

  // Has to stay ahead of m_tDev, which is built with its address and, being declared later, is
  // destroyed first.
  CReposNodeFactory m_tRepos;
  CStreamNodeFactory m_tDev;
};

TEST_F(SubmittedChangesetNodes, AChangesetRowShowsItsNumberAndBriefDescription)
{
  // The description has two lines, and only the first may show up in the tree text, the title and
  // the description column.
  VRO::TChange change = Change(30, L"3", L"Fix the parser\nand its tests");
  change.pszClientName = L"demo@localhost";
  change.oTimestamp = VCM::CTimestamp(int64_t(1700000000));
  CChangesetNode& row = Row(change);
  EXPECT_EQ(row.GetTreeTxt().utf8_string(), "3 [Fix the parser]");
  EXPECT_EQ(row.GetTitle().utf8_string(), "Details of change 3 [Fix the parser]");
  EXPECT_EQ(row.GetListColTxt(CChangesetNode::N_REFNO_COL).utf8_string(), "3");
  EXPECT_EQ(row.GetListColTxt(CChangesetNode::N_DESC_COL).utf8_string(), "Fix the parser");
  EXPECT_EQ(row.GetListColTxt(CChangesetNode::N_CLIENT_COL).utf8_string(), "demo@localhost");
  // The expected text is formatted in local time as well, so the check holds in whatever time zone
  // the test runs.
  EXPECT_EQ(row.GetListColTxt(CChangesetNode::N_DATE_COL), change.oTimestamp.Format(wxDateTime::Local));
  // There is no column 7; the row answers with an empty text.
  EXPECT_EQ(row.GetListColTxt(7).utf8_string(), "");
  EXPECT_EQ(static_cast<int>(row.GetTreeImage(false)), 28);
  EXPECT_TRUE(row.CanOpen());
  EXPECT_TRUE(row.IsTreeLeaf());
  EXPECT_EQ(row.GetDisplayWndType(), 4);

  VRO::TChange merge = Change(31, L"4", L"Merged");
  merge.bIsMergeChange = true;
  EXPECT_EQ(static_cast<int>(Row(merge).GetTreeImage(false)), 100);
  EXPECT_EQ(static_cast<int>(Row(merge).GetTreeImage(true)), 100) << "in every state";
}

TEST_F(SubmittedChangesetNodes, TheSameRecordAgainRepaintsNothingAndAChangedOneRepaints)
{
  VRO::TChange change = Change(30, L"3", L"first");
  CChangesetNode& row = Row(change);
  // Attached once the row exists, so whatever making the row repaints is not counted.
  CDirtyProbe tProbe(&row);
  m_tDev.GetChangesetNode(change);
  EXPECT_EQ(tProbe.Count(), 0);
  // The changeset's number stays 30, so the factory finds the same row and has to notice the new
  // text by comparing the records.
  change.pszDescription = L"second";
  m_tDev.GetChangesetNode(change);
  EXPECT_EQ(tProbe.Count(), 1);
  EXPECT_EQ(row.GetListColTxt(CChangesetNode::N_DESC_COL).utf8_string(), "second");
  tProbe.Detach();
}

TEST_F(SubmittedChangesetNodes, AChangesetsOwnListHasTheItemColumns)
{
  CChangesetNode& row = Row(Change(30, L"3"));
  std::vector<std::pair<std::string, int>> aColumns;
  // Runs one past the last column on purpose: with four columns, index 4 must give an empty header
  // and left alignment.
  for (int nColumn = 0; nColumn <= row.GetListColCount(); ++nColumn)
    aColumns.emplace_back(row.GetListColHeader(nColumn).utf8_string(), row.GetListColFormat(nColumn));
  EXPECT_EQ(aColumns, (std::vector<std::pair<std::string, int>>{{"File", wxLIST_FORMAT_LEFT},
                                                                 {"Revision", wxLIST_FORMAT_RIGHT},
                                                                 {"Modified", wxLIST_FORMAT_CENTRE},
                                                                 {"Rename Path", wxLIST_FORMAT_LEFT},
                                                                 {"", wxLIST_FORMAT_LEFT}}));
}

// The rules of each command for a server profile, as the menu keeps or
// drops its entries.
TEST_F(SubmittedChangesetNodes, TheMenuRulesFollowTheConnectionVersionAndFeatures)
{
  typedef CChangesetNode N;
  struct TCase
  {
    const char* pszName;
    bool bConnected;
    unsigned int nYear, nMinor;
    uint32_t nFlags;
    std::vector<unsigned int> aAllowed;
    bool bCustomActions;
  };
  // V is the bit 24 and A the bit 17 of the case names below.
  const uint32_t V = N::REPOS_FLAG_VERSIONS;
  const uint32_t A = N::REPOS_FLAG_CUSTOM_ACTIONS;
  // What every connected profile in the table allows, whatever its version or flags; the cases add
  // to it through With.
  const std::vector<unsigned int> aOnline = {N::ID_ROLLBACK, N::ID_STREAM_FROM, N::ID_CUSTOM_ACTIONS,
                                             N::ID_OPEN,     N::ID_MERGE,       N::ID_GET_FILES};
  // Works on a copy, so aOnline stays the same for the next case. The order of the result is free,
  // since it is sorted before the comparison.
  auto With = [&](std::vector<unsigned int> aMore) {
    std::vector<unsigned int> aAll = aOnline;
    aAll.insert(aAll.end(), aMore.begin(), aMore.end());
    return aAll;
  };
  // Forced merge is refused at 2009/1 and allowed at 2010/1. Release and version need bit 24 and
  // at least 2014/2, and 2016/1 passes although its minor number is below 2, so year and minor are
  // compared as a pair. The list of custom actions needs bit 17 and is there at 2016/1 but not at
  // 2015/9. The last case has both bits and still allows nothing, because the connection is down.
  const TCase aCases[] = {
    {"2009/1", true, 2009, 1, V | A, aOnline, false},
    {"2010/1", true, 2010, 1, 0, With({N::ID_MERGE_FORCED}), false},
    {"2014/1 with bit 24", true, 2014, 1, V, With({N::ID_MERGE_FORCED}), false},
    {"2014/2 with bit 24", true, 2014, 2, V, With({N::ID_MERGE_FORCED, N::ID_RELEASE_FROM, N::ID_VERSION_FROM}), false},
    {"2016/1 without bit 24", true, 2016, 1, 0, With({N::ID_MERGE_FORCED}), false},
    {"2016/1 with bit 17", true, 2016, 1, A, With({N::ID_MERGE_FORCED}), true},
    {"2016/1 with bits 17 and 24", true, 2016, 1, A | V,
     With({N::ID_MERGE_FORCED, N::ID_RELEASE_FROM, N::ID_VERSION_FROM}), true},
    {"2015/9 with bit 17", true, 2015, 9, A, With({N::ID_MERGE_FORCED}), false},
    {"down, version unknown", false, 0, 0, A | V, {}, false},
  };
  // Keep this in ascending order of the command numbers: aAllowed takes over its order, aExpected
  // is sorted by number, and the two are compared element by element. ID_COMPARE_PREVIOUS and
  // 20999 are in no expected list, so the gate must refuse them for every profile.
  const unsigned int aCommands[] = {N::ID_ROLLBACK,     N::ID_STREAM_FROM, N::ID_COMPARE_PREVIOUS, N::ID_CUSTOM_ACTIONS,
                                    N::ID_OPEN,         N::ID_MERGE_FORCED, N::ID_MERGE,           N::ID_GET_FILES,
                                    N::ID_RELEASE_FROM, N::ID_VERSION_FROM, 20999};
  for (const TCase& c : aCases)
  {
    N::TMenuGate gate;
    gate.bConnected = c.bConnected;
    gate.nYear = c.nYear;
    gate.nMinor = c.nMinor;
    gate.nReposFlags = c.nFlags;
    std::vector<unsigned int> aAllowed;
    for (unsigned int nCommand : aCommands)
      if (gate.Allows(nCommand))
        aAllowed.push_back(nCommand);
    std::vector<unsigned int> aExpected = c.aAllowed;
    std::sort(aExpected.begin(), aExpected.end());
    EXPECT_EQ(aAllowed, aExpected) << c.pszName;
    EXPECT_EQ(gate.ListsCustomActions(), c.bCustomActions) << c.pszName;
  }
}

TEST_F(SubmittedChangesetNodes, AnItemShowsItsKindRevisionAndRenamePath)
{
  struct TCase
  {
    uint16_t nType;
    int nImage;
    bool bRevisionShown;
  };
  // Types 0 and 1 show a revision and a time, the rest show neither. Type 9 lies outside the run
  // from 0 to 4 and gets an image that none of those has.
  const TCase aCases[] = {{0, 14, true}, {1, 16, true}, {2, 21, false}, {3, 15, false}, {4, 22, false}, {9, 13, false}};
  uint32_t nItem = 0;
  for (const TCase& c : aCases)
  {
    // A new item number each time makes the factory create a new row instead of handing back the
    // one of the previous case.
    VRO::TChangeItem item = Item(L"1", ++nItem, L"dir/a.txt");
    item.nType = c.nType;
    // The revision and the time are set for every type, so an empty column can only come from the
    // type and not from a lack of data.
    item.nLocalNewRevision = 7;
    item.oTimestamp = VCM::CTimestamp(int64_t(1700000000));
    CChangesetItemNode& row = ItemRow(item);
    EXPECT_EQ(static_cast<int>(row.GetTreeImage(false)), c.nImage) << c.nType;
    EXPECT_EQ(row.GetListColTxt(CChangesetItemNode::N_FILENAME_COL).utf8_string(), "dir/a.txt");
    EXPECT_EQ(row.GetListColTxt(CChangesetItemNode::N_VERSION_COL).utf8_string(), c.bRevisionShown ? "7" : "")
      << c.nType;
    EXPECT_EQ(row.GetListColTxt(CChangesetItemNode::N_MODTIME_COL),
              c.bRevisionShown ? item.oTimestamp.Format(wxDateTime::Local) : VCM::CString())
      << c.nType;
    EXPECT_EQ(row.GetListColTxt(CChangesetItemNode::N_RENAME_COL).utf8_string(), "");
  }
  VRO::TChangeItem moved = Item(L"1", 20, L"a.txt");
  moved.pszRenamePath = VCM::CFilePath(L"dir/b.txt");
  EXPECT_EQ(ItemRow(moved).GetListColTxt(CChangesetItemNode::N_RENAME_COL).utf8_string(), "dir/b.txt");
  VRO::TChangeItem copy;
  EXPECT_TRUE(ItemRow(moved).GetChangeItem(copy));
  EXPECT_EQ(copy.nItem, 20u);
  EXPECT_FALSE(ItemRow(Item(L"", 21, L"x")).GetChangeItem(copy)) << "a record of no changeset";
}

// Numbers near the top of the range: a subtraction would wrap and answer
// the wrong sign.
TEST_F(SubmittedChangesetNodes, ChangesetsSortByNumberWithoutWrapping)
{
  struct TCase
  {
    uint32_t nFirst, nSecond;
    int nOrder;
  };
  // In 32 bits 1 - 0xFFFFFFFF wraps to 2, and 0 - 0x80000001 to 0x7FFFFFFF; both are positive
  // where the order is -1. The other way round, 0xFFFFFFFF - 1 read as an int is -2 where the
  // order is 1.
  const TCase aCases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {1, 0xFFFFFFFFu, -1}, {0xFFFFFFFFu, 1, 1}, {0, 0x80000001u, -1}};
  for (const TCase& c : aCases)
  {
    const VRO::TChange a = Change(c.nFirst, L"a");
    const VRO::TChange b = Change(c.nSecond, L"b");
    EXPECT_EQ(SortChangesets(&a, &b), c.nOrder) << c.nFirst << " " << c.nSecond;
  }
  // The same function now drives a whole sort. Read as a signed number 0xFFFFFFF0 would be -16 and
  // come first; it has to come last.
  VCM::CArray<VRO::TChange> aChanges;
  for (uint32_t nID : {9u, 3u, 0xFFFFFFF0u, 4u})
    aChanges.Add(Change(nID, L"x"));
  aChanges.Sort(SortChangesets);
  std::vector<uint32_t> aOrder;
  for (int i = 0; i < aChanges.GetCount(); ++i)
    aOrder.push_back(aChanges[i].nID);
  EXPECT_EQ(aOrder, (std::vector<uint32_t>{3, 4, 9, 0xFFFFFFF0u}));
}

TEST_F(SubmittedChangesetNodes, HistoryRowsCompareByReferenceOrTimeThenText)
{
  CArchivedChangesetsNode& history = *static_cast<CArchivedChangesetsNode*>(NodeOf(m_tDev.GetArchivedChangesetsNode()));
  // The ids run against the reference numbers, b on the lower and a on the higher, so ordering by
  // id would give the opposite signs. This record's time is left unset for the date column.
  VRO::TChange low = Change(1, L"b");
  low.nRefNo = 1;
  VRO::TChange high = Change(2, L"a");
  high.nRefNo = 0xFFFFFFFFu;
  high.oTimestamp = VCM::CTimestamp(int64_t(1700000000));
  CNodePtr lowRow(&Row(low));
  CNodePtr highRow(&Row(high));
  EXPECT_EQ(history.Sort(lowRow, highRow, CChangesetNode::N_REFNO_COL), -1);
  EXPECT_EQ(history.Sort(highRow, lowRow, CChangesetNode::N_REFNO_COL), 1);
  EXPECT_EQ(history.Sort(lowRow, highRow, CChangesetNode::N_DATE_COL), -1) << "an unset time comes first";
  // A row compared with itself ties on the time and on the text after it, which is the way to get
  // 0.
  EXPECT_EQ(history.Sort(lowRow, lowRow, CChangesetNode::N_DATE_COL), 0);
}

TEST_F(SubmittedChangesetNodes, TheTwoListsHaveTheirColumnsAndStreamPoints)
{
  CArchivedChangesetsNode& history = *static_cast<CArchivedChangesetsNode*>(NodeOf(m_tDev.GetArchivedChangesetsNode()));
  CArchivedChangesetsAllNode& all = *static_cast<CArchivedChangesetsAllNode*>(NodeOf(m_tRepos.GetArchivedChangesetsAllNode()));
  std::vector<std::string> aHistory, aAll;
  // Goes one past the longer list, so index 5 is empty in both, while index 4 is the stream in one
  // and already past the end in the other.
  for (int nColumn = 0; nColumn <= 5; ++nColumn)
  {
    aHistory.push_back(history.GetListColHeader(nColumn).utf8_string());
    aAll.push_back(all.GetListColHeader(nColumn).utf8_string());
  }
  EXPECT_EQ(aHistory, (std::vector<std::string>{"Ref No", "Description", "Client", "Date", "", ""}));
  EXPECT_EQ(aAll, (std::vector<std::string>{"Ref No", "Description", "Client", "Date", "Stream", ""}));
  EXPECT_EQ(history.GetListColCount(), 4);
  EXPECT_EQ(all.GetListColCount(), 5);
  EXPECT_EQ(history.GetTreeTxt().utf8_string(), "History");
  EXPECT_EQ(static_cast<int>(history.GetTreeImage(false)), 27);
  EXPECT_TRUE(history.IsMultiSelect());
  // Rules out only the two together; either one alone would pass.
  EXPECT_FALSE(history.CanOpen() && history.IsTreeLeaf());
  EXPECT_EQ(all.GetTreeTxt().utf8_string(), "All Changesets");
  EXPECT_TRUE(all.IsTreeLeaf());
  EXPECT_FALSE(all.CanOpen());
  // The path and the changeset are joined by the same ^ that the stream selector's selection
  // string uses.
  EXPECT_EQ(CArchivedChangesetsNode::StreamPoint(L"/demo/demo_dev", L"4").utf8_string(), "/demo/demo_dev^4");
}

// An enumeration whose records come when the test says, and whose end
// comes last.
class CRecordingChanges : public VRO::CChangeEnum
{
public:
  // Marked as requested from the start, since there is no server to ask and the records come
  // through Arrive.
  CRecordingChanges() : VRO::CChangeEnum(nullptr, 0) { m_bRequested = true; }
  void Arrive(const VRO::TChange& change) { AddRec(change); }
  // Kept apart from Arrive, so a test can have the enumeration complete while records still wait
  // to be taken.
  void End() { m_bComplete = true; }
};

// Each entry is used as a changeset node without a check, so the list must hold no null; records
// without a node have to be missing from it altogether.
std::vector<std::string> IDs(const VCM::CArray<CNodePtr>& aNodes)
{
  std::vector<std::string> aIDs;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    aIDs.push_back(static_cast<CChangesetNode*>(static_cast<CNode*>(aNodes[i]))->GetChange().pszID.ToUTF8String());
  return aIDs;
}

// Records become nodes in slices as they arrive, in their order; a record
// the owner leaves out (a stream not there yet) makes no node; the load
// ends only once the last record is in and taken.
TEST_F(SubmittedChangesetNodes, TheLoadMakesNodesInSlicesAsRecordsArrive)
{
  // The plain pointer is kept because the test goes on feeding the enumeration after the load has
  // been given the reference.
  CRecordingChanges* pChanges = new CRecordingChanges;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes(pChanges);
  int nSlices = 0;
  CChangesetListLoad load(
    changes,
    [this](const VRO::TChange& change) {
      // Number 0 plays the record the owner leaves out; an empty pointer is the answer for it.
      return change.nID == 0 ? CNodePtr() : CNodePtr(m_tDev.GetChangesetNode(change));
    },
    [&nSlices] { ++nSlices; });
  // Long enough that the count in nMax, not the clock, ends a slice.
  const auto tLong = std::chrono::milliseconds(1000);
  // aNodes is the whole list after the step, not just what the step added, and bMore is what Slice
  // must return.
  struct TStep
  {
    std::vector<uint32_t> aArrive;
    bool bEnd;
    int nMax;
    std::vector<std::string> aNodes;
    bool bMore;
  };
  // Step 1 takes 5 and 4 and leaves 3 waiting. Step 2 takes 3, 0 and 2, and 0 makes no node. In
  // step 3 the end is known but a limit of 0 takes nothing, so record 1 keeps the load open. Step
  // 4 takes it and returns false.
  const TStep aSteps[] = {
    {{}, false, 10, {}, true},
    {{5, 4, 3}, false, 2, {"5", "4"}, true},
    {{0, 2}, false, 10, {"5", "4", "3", "2"}, true},
    {{1}, true, 0, {"5", "4", "3", "2"}, true},
    {{}, false, 10, {"5", "4", "3", "2", "1"}, false},
  };
  int nStep = 0;
  for (const TStep& s : aSteps)
  {
    for (uint32_t nID : s.aArrive)
      pChanges->Arrive(Change(nID, std::to_wstring(nID).c_str()));
    if (s.bEnd)
      pChanges->End();
    EXPECT_EQ(load.Slice(s.nMax, tLong), s.bMore) << "step " << nStep;
    EXPECT_EQ(IDs(load.GetNodes()), s.aNodes) << "step " << nStep;
    ++nStep;
  }
  EXPECT_TRUE(load.IsDone());
  // Six records are 5, 4, 3, 0, 2 and 1, while the list holds five nodes.
  EXPECT_EQ(load.GetTaken(), 6) << "the placeholder counted among the records taken";
  EXPECT_FALSE(load.Slice(10, tLong)) << "a finished load takes nothing more";
  EXPECT_EQ(nSlices, 0) << "only the turns tell the owner";
}

} // namespace
} // namespace KOLVEX
