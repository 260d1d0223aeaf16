// The issues a merge into a stream can take and the issue views, as the
// local server hands them to a repository view: the demo's two bugs name
// demo_dev's changesets 2 and 3, which are not integrated into demo.

#include "IssueFixture.h"
#include "VROIssueView.h"
#include "VROIssueViewEnum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const uint32_t DEMO = 1;
const uint32_t READ = 0x2;
const char OPEN_BUG[] = "Greeting reads wrong on dev";
const char RESOLVED_BUG[] = "Greeting fixed on dev";

class MergedIssuesTest : public IssueTest
{
protected:
  void StartMergeIssues() { Start("A", {"--user-rights", "none", "--seed-merge-issues"}); }

  // The summaries of the offered issues in the server's order; "refused"
  // when the server hands out no enumeration.
  std::vector<std::string> Offered(uint32_t nStreamID, uint32_t nViewID, uint32_t nKind = 1)
  {
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
      m_pView->GetReposViewOnline()->GetMergedIssueEnum(nStreamID, nViewID, nKind);
    if (!issues.IsOk())
      return {"refused"};
    std::vector<std::string> aSummaries;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool bMore = issues->GetFirst(issue, nPosition); bMore; bMore = issues->GetNext(issue, nPosition))
    {
      VCM::CString strSummary;
      issue.GetFieldValue(SUMMARY, strSummary, true);
      aSummaries.push_back(strSummary.ToUTF8String());
    }
    return aSummaries;
  }

  std::vector<VRO::TIssueView> Views()
  {
    VRW::TObjectInvokeRef<VRO::CIssueViewEnum> views = m_pView->GetReposViewOnline()->GetIssueViewEnum();
    std::vector<VRO::TIssueView> aViews;
    VRO::TIssueView view;
    unsigned int nPosition = 0;
    for (bool bMore = views.IsOk() && views->GetFirst(view, nPosition); bMore; bMore = views->GetNext(view, nPosition))
      aViews.push_back(view);
    return aViews;
  }
};

TEST_F(MergedIssuesTest, TheViewsAreAFolderHoldingTheViewOfOpenBugs)
{
  StartMergeIssues();
  const std::vector<VRO::TIssueView> aViews = Views();
  ASSERT_EQ(aViews.size(), 2u);
  EXPECT_TRUE(aViews[0].bFolder);
  EXPECT_EQ(aViews[0].strName.ToUTF8String(), "Views");
  EXPECT_EQ(aViews[0].nParentID, 0u);
  EXPECT_FALSE(aViews[1].bFolder);
  EXPECT_EQ(aViews[1].strName.ToUTF8String(), "Open bugs");
  EXPECT_EQ(aViews[1].nParentID, aViews[0].nID);
  ASSERT_EQ(aViews[1].aTypeIDs.GetCount(), 1);
  EXPECT_EQ(aViews[1].aTypeIDs[0], BUG);
  ASSERT_EQ(aViews[1].aStateIDs.GetCount(), 1);
  EXPECT_EQ(aViews[1].aStateIDs[0], OPEN);
}

// Into demo both bugs are offered; into demo_dev, whose own changesets
// they name, none; the view keeps the open one; what is not a view, not a
// stream of the repository or not kind 1 is refused.
TEST_F(MergedIssuesTest, TheIssuesOfferedForAStreamAreThoseNamingChangesetsOfOthersStillToMerge)
{
  StartMergeIssues();
  const std::vector<VRO::TIssueView> aViews = Views();
  ASSERT_EQ(aViews.size(), 2u);
  using TRows = std::vector<std::string>;
  struct TCase
  {
    const char* pszWhat;
    uint32_t nStream;
    uint32_t nView;
    uint32_t nKind;
    TRows expected;
  };
  const TCase aCases[] = {
    {"into demo", DEMO, 0, 1, {OPEN_BUG, RESOLVED_BUG}}, {"into demo_dev", DEMO_DEV, 0, 1, {}},
    {"the view", DEMO, aViews[1].nID, 1, {OPEN_BUG}},    {"a folder", DEMO, aViews[0].nID, 1, {"refused"}},
    {"an unknown view", DEMO, 999, 1, {"refused"}},      {"an unknown stream", 999, 0, 1, {"refused"}},
    {"another kind", DEMO, 0, 2, {"refused"}},
  };
  for (const TCase& c : aCases)
    EXPECT_EQ(Offered(c.nStream, c.nView, c.nKind), c.expected) << c.pszWhat;
}

// A changeset of a stream the user may not read is never served, nor an
// issue for it.
TEST_F(MergedIssuesTest, NoIssueIsOfferedForChangesetsOfAStreamTheUserMayNotRead)
{
  StartMergeIssues();
  ASSERT_EQ(Offered(DEMO, 0), (std::vector<std::string>{OPEN_BUG, RESOLVED_BUG}));
  VCM::CArray<unsigned int> aIDs;
  VCM::CArray<unsigned int> aRights;
  aIDs.Add(UserID("B"));
  aRights.Add(READ);
  ASSERT_EQ(m_pView->GetReposViewOnline()->SetStreamPermissions(DEMO_DEV, aIDs, aRights), 0);
  EXPECT_EQ(Offered(DEMO, 0), std::vector<std::string>{});
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
