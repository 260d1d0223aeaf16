// The history of an issue, oldest first and of that issue alone, the
// changeset an entry's action is named to belong to, and the entries asked
// by the changeset they name or by the held changeset their issue reviews.

#include "IssueFixture.h"

#include "VROIssueHistoryEnum.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Plays out the short lives of two issues on a started server, then walks the history enumeration
// and compares what it gives. A GetFirst variant chooses the entries and GetNext goes on with that
// choice, with no position passed between them, so one walk is ended before the next begins on the
// same object. Changesets get onto entries in two ways: through the enumeration's own call, to
// test its rules, and by writes to the store, to set up a lookup.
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
  // An entry of another issue, stored after the two of issue 1: a walk that ignored the issue
  // number would give a third action below.
  ASSERT_EQ(Create(L"second"), 0);

  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = History();
  ASSERT_TRUE(history.IsOk());
  VRO::TIssueHistory entry;
  std::vector<uint32_t> actions;
  // Kept for the calls after the walk, which name an entry by its own id and not by its issue.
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
  // B did not perform the action and gets 4. That nothing was stored shows later: A's call for the
  // same entry still answers 0, where an entry already named answers 1.
  EXPECT_EQ(History()->AssociateChangeWithPerformedAction(nComment, L"3"), 4);
  Connect("A");
  history = History();
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"999"), 1) << "no such changeset";
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment + 100, L"3"), 1) << "no such entry";
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"3"), 0);
  EXPECT_EQ(history->AssociateChangeWithPerformedAction(nComment, L"3"), 1) << "the entry names one already";
  // The comment is the second entry of issue 1, so one step past the first reaches it.
  ASSERT_TRUE(history->GetFirst(1, entry) && history->GetNext(entry));
  EXPECT_EQ(entry.nChangeId, 3u);
  history->Release();
}

// By changeset: the entries naming it, issue by issue, of no other
// changeset; by review: the entries of the issue reviewing it. Number 0
// names nothing, though unnamed entries hold 0.
TEST_F(IssueHistoryTest, EntriesAreAskedByTheirChangesetAndByTheReviewOfTheirIssue)
{
  StartIssues();
  ASSERT_EQ(Create(L"first"), 0);
  ASSERT_EQ(Create(L"second"), 0);
  // Issue 2 is commented on before issue 1, so the order of taking and the order by issue differ:
  // by taking, changeset 3 would list "later" before "on it".
  ASSERT_EQ(Act(2, COMMENT, VRO::N_ISSUE_OWNER_USER_ID, L"later"), 0);
  ASSERT_EQ(Act(1, COMMENT, VRO::N_ISSUE_OWNER_USER_ID, L"on it"), 0);
  StoreExec("UPDATE issue_history SET change_id = 3 WHERE action_id = " + std::to_string(COMMENT));
  // Now the comments name 3, the creation of issue 2 names 2 and that of issue 1 still holds 0,
  // which a plain comparison with 0 would find.
  StoreExec("UPDATE issue_history SET change_id = 2 WHERE issue_id = 2 AND action_id = " + std::to_string(CREATE));
  // No entry names 7, so a review lookup that read the entries' own changeset would find nothing
  // for it.
  StoreExec("UPDATE issue SET review_change_id = 7 WHERE id = 2");

  VRW::TObjectInvokeRef<VRO::CIssueHistoryEnum> history = History();
  ASSERT_TRUE(history.IsOk());
  // The first call comes in as a pointer to member, so both lookups share one loop. The lambda
  // holds history by reference and must run before the Release below.
  const auto Listed = [&](bool (VRO::CIssueHistoryEnum::*pfnFirst)(uint32_t, VRO::TIssueHistory&), uint32_t nNumber) {
    std::vector<std::pair<uint32_t, std::string>> aEntries;
    VRO::TIssueHistory entry;
    for (bool bFound = (history.GetObject()->*pfnFirst)(nNumber, entry); bFound; bFound = history->GetNext(entry))
      aEntries.emplace_back(entry.nIssueId, entry.strDescription.utf8_string());
    return aEntries;
  };
  using TEntries = std::vector<std::pair<uint32_t, std::string>>;
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstChangeIssue, 3), (TEntries{{1, "on it"}, {2, "later"}}))
    << "issue by issue, not in the order taken";
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstChangeIssue, 2), (TEntries{{2, ""}}));
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstChangeIssue, 0), TEntries{});
  // Both entries of issue 2 come, though they name changesets 2 and 3: the review belongs to the
  // issue.
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstReviewIssue, 7), (TEntries{{2, ""}, {2, "later"}}));
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstReviewIssue, 3), TEntries{});
  EXPECT_EQ(Listed(&VRO::CIssueHistoryEnum::GetFirstReviewIssue, 0), TEntries{});
  history->Release();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
