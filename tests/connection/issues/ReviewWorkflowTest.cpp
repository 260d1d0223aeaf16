// The local server's review workflow, headless: an action on the review
// issue of demo_dev's held review changeset 3 (seeded by --seed-review)
// that ends in "Accepted" submits the held changeset as one changeset, one
// ending in "Rejected" drops it, any other only moves the issue, and a
// refused one changes nothing.

#include "IssueFixture.h"

#include "VROIssueEnum.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

struct TReviewCase
{
  const char* pszWhat;
  const char* pszPrepare;
  const char* pszAction;
  uint8_t nStatus;
  // Still held, changesets of demo_dev beyond those before, whether the
  // action's entry names the new changeset.
  long long nHeld;
  long long nMore;
  bool bNamed;
};

const TReviewCase REVIEW_CASES[] = {
  {"Accepted", "", "Accept", 0, 0, 1, true},
  {"Rejected", "", "Reject", 0, 0, 0, false},
  {"AnotherEndState", "UPDATE issue_state SET name = 'Approved' WHERE name = 'Accepted'", "Accept", 0, 1, 0, false},
  {"NotValidInTheState",
   "UPDATE issue SET state_id = (SELECT id FROM issue_state WHERE name = 'Rejected') WHERE review_change_id = 3",
   "Accept", 1, 1, 0, false},
};

class ReviewWorkflowTest : public IssueTest, public ::testing::WithParamInterface<TReviewCase>
{
protected:
  void StartReviews() { Start("A", {"--user-rights", "none", "--seed-review", "A"}); }

  uint32_t Id(const std::string& strSql) { return static_cast<uint32_t>(StoreCount(strSql)); }

  uint32_t ReviewIssue() { return Id("SELECT id FROM issue WHERE review_change_id = 3"); }

  uint32_t ReviewAction(const char* pszName)
  {
    return Id(std::string("SELECT a.id FROM issue_action a JOIN issue_type t ON t.id = a.type_id WHERE t.name = "
                          "'Review' AND a.name = '") +
              pszName + "'");
  }
};

TEST_P(ReviewWorkflowTest, TheEndStateOfTheActionDecidesWhatBecomesOfTheHeldChangeset)
{
  const TReviewCase& tCase = GetParam();
  StartReviews();
  ASSERT_NE(ReviewIssue(), 0u);
  if (tCase.pszPrepare[0] != 0)
    StoreExec(tCase.pszPrepare);
  const long long nBefore = StoreCount("SELECT COUNT(*) FROM changeset WHERE stream_id = 2");
  const long long nStateBefore = StoreCount("SELECT state_id FROM issue WHERE review_change_id = 3");
  EXPECT_EQ(Act(ReviewIssue(), ReviewAction(tCase.pszAction), VRO::N_ISSUE_OWNER_USER_ID, L""), tCase.nStatus);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM shelveset WHERE id = 3"), tCase.nHeld);
  EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM changeset WHERE stream_id = 2") - nBefore, tCase.nMore);
  const long long nNamed = StoreCount("SELECT ifnull(max(h.change_id), 0) FROM issue_history h JOIN issue i ON "
                                      "i.id = h.issue_id WHERE i.review_change_id = 3");
  EXPECT_EQ(nNamed != 0, tCase.bNamed);
  if (tCase.bNamed)
  {
    EXPECT_EQ(nNamed, StoreCount("SELECT max(id) FROM changeset WHERE stream_id = 2"));
    EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM change_item WHERE changeset_id = " + std::to_string(nNamed) +
                         " AND path = 'dir/sub/c.txt' AND action = 'edit' AND content = 'dir sub c, tidied\n'"),
              1);
    EXPECT_EQ(StoreCount("SELECT COUNT(*) FROM changeset_client WHERE changeset_id = " + std::to_string(nNamed) +
                         " AND client_name = 'lead@buildhost'"),
              1)
      << "made on the held changeset's client";
  }
  if (tCase.nStatus != 0)
  {
    EXPECT_EQ(StoreCount("SELECT state_id FROM issue WHERE review_change_id = 3"), nStateBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Reviews, ReviewWorkflowTest, ::testing::ValuesIn(REVIEW_CASES),
                         [](const ::testing::TestParamInfo<TReviewCase>& info) { return info.param.pszWhat; });

} // namespace
} // namespace TEST
} // namespace KOLVEX
