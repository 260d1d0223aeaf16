// The history of an issue, oldest first and of that issue alone, and the
// changeset an entry's action is named to belong to.

#include "IssueFixture.h"

#include "VROIssueHistoryEnum.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

class IssueHistoryTest : public IssueTest
{
protected:
  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> History() { return m_pView->GetReposViewOnline()->GetIssueHistoryEnum(); }
};

TEST_F(IssueHistoryTest, AnIssuesEntriesComeOldestFirstAndItsOperatorNamesTheirChangeset)
{
  StartIssues();
  ASSERT_EQ(Create(L"first"), 0);
  ASSERT_EQ(Act(1, COMMENT, VRO::N_ISSUE_OWNER_USER_ID, L"looked at it"), 0);
  ASSERT_EQ(Create(L"second"), 0);

  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = History();
  ASSERT_TRUE(history.IsOk());
  VRO::TIssueHistory entry;
  std::vector<uint32_t> actions;
  uint32_t nComment = 0;
  for (bool bFound = history->GetFirst(1, entry); bFound; bFound = history->GetNext(entry))
  {
    EXPECT_EQ(entry.nIssueId, 1u);
    EXPECT_EQ(entry.nUserId, UserID("A"));
    EXPECT_TRUE(entry.oTimestamp.IsSet());
    actions.push_back(entry.nActionId);
    if (entry.nActionId == COMMENT)
    {
      nComment = entry.nId;
      EXPECT_EQ(entry.strDescription, L"looked at it");
      EXPECT_EQ(entry.nChangeId, 0u);
    }
  }
  EXPECT_EQ(actions, (std::vector<uint32_t>{CREATE, COMMENT}));
  ASSERT_TRUE(history->GetFirst(2, entry));
  EXPECT_EQ(entry.nIssueId, 2u);
  EXPECT_FALSE(history->GetNext(entry)) << "one entry of BUG-2, none of BUG-1";
  history->Release();

  Connect("B");
  EXPECT_EQ(History()->AssociateChangeWithPerformedAction(nComment, L"3"), 4);
  Connect("A");
  history = History();
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"999"), 1) << "no such changeset";
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment + 100, L"3"), 1) << "no such entry";
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"3"), 0);
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"3"), 1) << "the entry names one already";
  ASSERT_TRUE(history->GetFirst(1, entry) && history->GetNext(entry));
  EXPECT_EQ(entry.nChangeId, 3u);
  history->Release();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
