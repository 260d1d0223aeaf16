// The lists of a merge rule's changesets without a server: their sort by
// number and by time, which must hold for every unsigned number and for a
// changeset without a time, and the image of a row by its state and rule.

#include "StreamNodeFactoryFixture.h"
#include "VWXKeyedSort.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergePathExcludedChangesetsNode.h"
#include "VWXMergePathNode.h"
#include "VWXMergePathPendingChangesetsNode.h"
#include "VWXMergePathsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Builds rule and changeset nodes through two factories, without a repository view, and checks how
// a list compares them and what a single node shows. Rows come from the stream factory and lists
// from the repository factory under it. The sorting tests put rows in front of the pending list
// and ask for Sort, or for the 64-bit keys the list gives for the same columns, and the two have
// to agree. The other tests read images, texts, redraw counts and offline marks straight from the
// nodes.
class MergeRuleListSort : public ::testing::Test
{
protected:
  MergeRuleListSort() : m_tRepos(nullptr, nullptr), m_tFactory(&m_tRepos, Stream(3, L"dev", L"development")) {}

  // The number serves as the change's ID and ID text too, so rows that must be told apart need
  // different numbers. The reference number and the time are set on the record before the factory
  // makes the node from it.
  CNodePtr Row(uint32_t nRefNo, const VCM::CTimestamp& tWhen, const VRO::TMergePath& rule = Path(3, 4),
               VDB::TMergePathChangeState nState = VDB::MERGE_PATH_CHANGE_PENDING)
  {
    VRO::TChange change = Change(nRefNo, std::to_wstring(nRefNo).c_str(), L"a change");
    change.nRefNo = nRefNo;
    change.oTimestamp = tWhen;
    return CNodePtr(m_tFactory.GetMergePathChangesetNode(rule, change, nState));
  }
  CNode* PendingList() { return NodeOf(m_tRepos.GetMergePathPendingChangesetsNode(Path(3, 4))); }

  // Declared before m_tFactory, which is built with this object's address. Members are constructed
  // in this order and destroyed in reverse, so swapping the two would hand over a pointer to an
  // object not yet built.
  CReposNodeFactory m_tRepos;
  CStreamNodeFactory m_tFactory;
};

// Brings a comparison's answer down to -1, 0 or 1, so that the case tables fix the direction of an
// order and not the size of the number returned.
int Sign(int n)
{
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

TEST_F(MergeRuleListSort, RefNoAndDateCompareAsNumbersWithoutOverflow)
{
  struct TCase
  {
    const char* pszWhat;
    uint32_t nFirstRef;
    int64_t nFirstTime;
    uint32_t nSecondRef;
    int64_t nSecondTime;
    int nColumn;
    int nOrder;
  };
  // This is 2147483653, above the largest signed 32-bit number. A comparison by signed 32-bit
  // difference would fail here: 1 - 2147483653 wraps round to 2147483644, which is positive and
  // would put 1 last.
  const uint32_t nHuge = (1u << 31) + 5;
  // The time cases do the same for dates: 4000000000 - 5 is 3999999995, which cut to a signed
  // 32-bit number turns negative. That case also gives the later time the lower reference number,
  // and "same time" expects 0 for numbers 24 and 25, so the date column must not fall back on the
  // number.
  const TCase aCases[] = {
    {"9 before 10, not as text", 9, 0, 10, 0, CMergePathChangesetNode::N_REFNO_COL, -1},
    {"11 after 10", 11, 0, 10, 0, CMergePathChangesetNode::N_REFNO_COL, 1},
    {"1 before 2^31 + 5", 1, 0, nHuge, 0, CMergePathChangesetNode::N_REFNO_COL, -1},
    {"2^31 + 5 after 1", nHuge, 0, 1, 0, CMergePathChangesetNode::N_REFNO_COL, 1},
    {"earlier time first", 20, 1000, 21, 2000000000, CMergePathChangesetNode::N_DATE_COL, -1},
    {"far apart times", 22, 4000000000LL, 23, 5, CMergePathChangesetNode::N_DATE_COL, 1},
    {"same time", 24, 777, 25, 777, CMergePathChangesetNode::N_DATE_COL, 0},
  };
  CNode* pList = PendingList();
  ASSERT_NE(pList, nullptr);
  for (const TCase& tCase : aCases)
  {
    CNodePtr a = Row(tCase.nFirstRef, VCM::CTimestamp(tCase.nFirstTime));
    CNodePtr b = Row(tCase.nSecondRef, VCM::CTimestamp(tCase.nSecondTime));
    EXPECT_EQ(Sign(pList->Sort(a, b, static_cast<char>(tCase.nColumn))), tCase.nOrder) << tCase.pszWhat;
  }
}

TEST_F(MergeRuleListSort, AChangesetWithoutATimeSortsBeforeOnesWithATime)
{
  CNode* pList = PendingList();
  ASSERT_NE(pList, nullptr);
  // A default timestamp stands for no time. Both directions are asked below, because a comparison
  // that gave one fixed answer would satisfy either of them alone.
  CNodePtr unset = Row(30, VCM::CTimestamp());
  CNodePtr set = Row(31, VCM::CTimestamp(1700000000));
  EXPECT_LT(pList->Sort(unset, set, CMergePathChangesetNode::N_DATE_COL), 0);
  EXPECT_GT(pList->Sort(set, unset, CMergePathChangesetNode::N_DATE_COL), 0);
}

// The list view sorts long lists by the keys the list gives: they must put
// the rows in the order Sort does, for huge numbers and missing times too.
TEST_F(MergeRuleListSort, TheKeysOrderTheRowsAsSortDoes)
{
  CNode* pList = PendingList();
  ASSERT_NE(pList, nullptr);
  const IKeyedSort* pKeys = dynamic_cast<const IKeyedSort*>(pList);
  ASSERT_NE(pKeys, nullptr);
  // None of these is in order beforehand: by number the rows must come out as indexes 2, 3, 1, 0.
  // The time of -5 tests the step to an unsigned key, since a plain cast would make it 2^64 - 5
  // and place it after 4000000000.
  const std::vector<CNodePtr> aRows = {Row((1u << 31) + 5, VCM::CTimestamp(-5)), Row(10, VCM::CTimestamp()),
                                       Row(1, VCM::CTimestamp(4000000000LL)), Row(9, VCM::CTimestamp(60))};
  for (int nColumn : {CMergePathChangesetNode::N_REFNO_COL, CMergePathChangesetNode::N_DATE_COL})
  {
    // The answer holds indexes into aRows, not rows; the lambda turns an index back into its row.
    const std::vector<size_t> aOrder = IKeyedSort::KeyedOrder(*pKeys, aRows.size(), static_cast<char>(nColumn), false,
                                                              [&](size_t n) { return aRows[n]; });
    ASSERT_EQ(aOrder.size(), aRows.size()) << nColumn;
    // Neighbours are compared with "less or equal", so rows that Sort calls equal may stand in
    // either order. The size check before this matters, as an empty order would skip the loop and
    // pass.
    for (size_t n = 1; n < aOrder.size(); ++n)
      EXPECT_LE(pList->Sort(aRows[aOrder[n - 1]], aRows[aOrder[n]], static_cast<char>(nColumn)), 0)
        << "column " << nColumn << " at " << n;
  }
  uint64_t nKey = 0;
  EXPECT_FALSE(pKeys->GetSortKey(aRows[0], CMergePathChangesetNode::N_DESC_COL, nKey)) << "text is compared";
}

TEST_F(MergeRuleListSort, ARowShowsWhetherItWaitsAndWhetherTheServerMergesItByItself)
{
  VRO::TMergePath manual = Path(3, 4);
  VRO::TMergePath automatic = Path(3, 5);
  automatic.nFlags = 1;
  struct TCase
  {
    VDB::TMergePathChangeState nState;
    int nManual;
    int nAutomatic;
  };
  // The rule's flag makes a difference only while a change waits or is in progress: 113 without
  // it, 129 with it. Unmerged and excluded changes show 28 under both rules.
  const TCase aCases[] = {
    {VDB::MERGE_PATH_CHANGE_PENDING, 113, 129},
    {VDB::MERGE_PATH_CHANGE_IN_PROGRESS, 113, 129},
    {VDB::MERGE_PATH_CHANGE_UNMERGED, 28, 28},
    {VDB::MERGE_PATH_CHANGE_EXCLUDED, 28, 28},
  };
  // Raised before each use, so the eight rows get the numbers 41 to 48 and no two share one.
  uint32_t nRef = 40;
  for (const TCase& tCase : aCases)
  {
    CNode* pManual = static_cast<CNode*>(Row(++nRef, VCM::CTimestamp(), manual, tCase.nState));
    CNode* pAutomatic = static_cast<CNode*>(Row(++nRef, VCM::CTimestamp(), automatic, tCase.nState));
    EXPECT_EQ(static_cast<int>(pManual->GetTreeImage(false)), tCase.nManual) << tCase.nState;
    EXPECT_EQ(static_cast<int>(pAutomatic->GetTreeImage(true)), tCase.nAutomatic) << tCase.nState;
  }
}

TEST_F(MergeRuleListSort, ARowIsNamedByItsIDTextFollowedByItsBriefDescription)
{
  VRO::TChange change = Change(50, L"50", L"Fix the build\nwith more detail");
  CNode* pRow = NodeOf(m_tFactory.GetMergePathChangesetNode(Path(3, 4), change, VDB::MERGE_PATH_CHANGE_PENDING));
  // The brief description stops at the line break, so "with more detail" appears in neither the
  // tree text nor the title built around it.
  EXPECT_EQ(pRow->GetTreeTxt().utf8_string(), "50 [Fix the build]");
  EXPECT_EQ(pRow->GetTitle().utf8_string(), "Details of change 50 [Fix the build]");
}

// A rule's windows redraw it when its waiting count changed, the weight and
// the name following; a new filter alone changes nothing they show.
TEST_F(MergeRuleListSort, ARuleRedrawsWhenItsWaitingCountChanges)
{
  VRO::TMergePath rule = Path(3, 4);
  CMergePathNode* pRule = static_cast<CMergePathNode*>(NodeOf(m_tRepos.GetMergePathNode(rule)));
  ASSERT_NE(pRule, nullptr);
  EXPECT_FALSE(pRule->IsBold());
  CDirtyProbe tProbe(pRule);
  rule.propFilters.SetString(1, VCM::CString(L"*.txt"));
  // Asking for the rule's node again is what carries the changed record into the node that exists
  // already; the returned pointer is not needed here.
  m_tRepos.GetMergePathNode(rule);
  EXPECT_EQ(tProbe.Count(), 0) << "the filter alone";
  rule.nPendingCount = 3;
  EXPECT_EQ(NodeOf(m_tRepos.GetMergePathNode(rule)), pRule) << "one node per rule";
  // Counted since the probe was attached, with the filter adding nothing, so the new waiting count
  // accounts for exactly one redraw.
  EXPECT_EQ(tProbe.Count(), 1);
  EXPECT_TRUE(pRule->IsBold());
  EXPECT_EQ(pRule->GetMergePathName().utf8_string(), "") << "offline: no name at all";
  tProbe.Detach();
}

// Without a repository view the rules, a rule's lists and a row's items say
// they are offline and hold nothing, and the rule still has its lists.
TEST_F(MergeRuleListSort, OfflineTheNodesAreMarkedOfflineAndEmpty)
{
  CNode* pRules = NodeOf(m_tRepos.GetMergePathsNode());
  CNode* pPending = PendingList();
  CNode* pRow = static_cast<CNode*>(Row(60, VCM::CTimestamp()));
  for (CNode* pNode : {pRules, pPending, pRow})
  {
    ASSERT_NE(pNode, nullptr);
    pNode->Refresh(0, true, false);
    EXPECT_TRUE(pNode->IsOffline()) << pNode->GetTreeTxt().utf8_string();
    EXPECT_EQ(pNode->GetChildCount(), 0) << pNode->GetTreeTxt().utf8_string();
  }
  CNode* pRule = NodeOf(m_tRepos.GetMergePathNode(Path(3, 4)));
  pRule->Refresh(0, true, false);
  EXPECT_EQ(pRule->GetChildCount(), 5) << "no server to offer the partly merged list";
}

} // namespace
} // namespace KOLVEX
