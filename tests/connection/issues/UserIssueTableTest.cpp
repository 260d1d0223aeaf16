// The user's issues in the local connection database: filled from the
// server by the user's filter, activated in a workspace, and the workspace
// kept when the table is filled again.

#include "IssueFixture.h"

#include "VROUserIssueEnum.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Tests a table that is filled and read in separate steps: UpdateUserIssueTbl asks the server with
// a filter and stores the answer, and the user issue enumerations read the stored rows. Activation
// puts a workspace's number on rows, and a later fill must keep it on those that remain. The
// filter comes from the connection and may still be empty after connecting, so tests wait for it
// before the first fill.
class UserIssueTableTest : public IssueTest
{
protected:
  // Joins each row into one string, so that a comparison covers every column shown. "BUG-1 A's
  // first Open A 1 0" is the reference, the description, the state, the owner, the image 1 and the
  // mapping 0, which means no workspace.
  std::vector<std::wstring> Rows(const VRO::CUserIssueEnum& issues)
  {
    std::vector<std::wstring> rows;
    VRO::TUserIssue issue;
    unsigned int nPosition = 0;
    for (bool bFound = issues.GetFirst(issue, nPosition); bFound; bFound = issues.GetNext(issue, nPosition))
      rows.push_back(issue.strRef.ToStdWstring() + L" " + issue.strDescription.ToStdWstring() + L" " +
                     issue.strState.ToStdWstring() + L" " + issue.strUserName.ToStdWstring() + L" " +
                     std::to_wstring(issue.tImage) + L" " + std::to_wstring(issue.nMappingId));
    return rows;
  }
  bool Update(const VCM::CString& strFilter) { return m_pView->GetReposViewOnline()->UpdateUserIssueTbl(strFilter); }
  std::vector<std::wstring> Table() { return Rows(*m_pView->GetUserIssueEnum()); }
};

TEST_F(UserIssueTableTest, TheFilterFillsTheTableAndAWorkspaceStaysWithItsIssue)
{
  StartIssues("A");
  // G holds A here, so that A's filter with groups names G.
  const uint32_t nGroup = AddGroupG({"A", "B"});
  ASSERT_EQ(Create(L"A's first"), 0);
  ASSERT_EQ(Create(L"G's"), 0);
  StoreExec("UPDATE issue SET owner_id = " + std::to_string(nGroup) + " WHERE id = 2");
  Connect("B");
  ASSERT_EQ(Create(L"B's"), 0);
  Connect("A");
  // The filter with groups needs the user's groups, which can arrive after Connect has returned.
  ASSERT_TRUE(PollUntil([this] { return !m_tConnection->GetMyIssuesFilter(true).IsEmpty(); }));

  ASSERT_TRUE(Update(m_tConnection->GetMyIssuesFilter(false)));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 A's first Open A 1 0"}));
  ASSERT_TRUE(Update(m_tConnection->GetMyIssuesFilter(true)));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 A's first Open A 1 0", L"BUG-2 G's Open G 1 0"}));

  for (const wchar_t* pszOther : {L"(field:0x20000:1 = 1)", L"(field:0x40000:1 = 1); DROP TABLE issue"})
    EXPECT_FALSE(Update(pszOther)) << VCM::CString(pszOther);
  EXPECT_EQ(Table().size(), 2u) << "the table unchanged";

  // aUnknown mixes a row that exists, 1, with one that does not, 99. Activation is all or nothing,
  // so row 1 may not get workspace 5 either.
  VCM::CArray<unsigned int> aFirst, aUnknown;
  aFirst.Add(1);
  aUnknown.Add(1);
  aUnknown.Add(99);
  EXPECT_EQ(m_pView->ActivateIssues(aUnknown, 5), 1);
  EXPECT_TRUE(Rows(*m_pView->GetUserIssueEnumForMapping(5)).empty()) << "nothing changed";
  EXPECT_EQ(m_pView->ActivateIssues(aFirst, 7), 0);
  EXPECT_EQ(Rows(*m_pView->GetUserIssueEnumForMapping(7)), (std::vector<std::wstring>{L"BUG-1 A's first Open A 1 7"}));
  // Asking for 0 does not mean rows without a workspace: row 1 now has 7 and is listed all the
  // same.
  EXPECT_EQ(Rows(*m_pView->GetUserIssueEnumForMapping(0)).size(), 2u);

  // The narrower filter no longer covers the group's issue. A fill drops such rows but has to
  // carry the 7 over to the row that stays.
  ASSERT_TRUE(Update(m_tConnection->GetMyIssuesFilter(false)));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 A's first Open A 1 7"})) << "G's went, the workspace stayed";
}

// The server answers no rows while its store is as it was when the view
// last took them; any write since, by the server or by another process,
// brings them all again.
TEST_F(UserIssueTableTest, EveryWriteToTheStoreSinceTheLastFillIsSeen)
{
  StartIssues("A");
  ASSERT_EQ(Create(L"first"), 0);
  ASSERT_TRUE(PollUntil([this] { return !m_tConnection->GetMyIssuesFilter(false).IsEmpty(); }));
  const VCM::CString strFilter = m_tConnection->GetMyIssuesFilter(false);
  ASSERT_TRUE(Update(strFilter));
  // Nothing was written since the last fill, so an answer without rows must be read as unchanged
  // and not as an empty list.
  ASSERT_TRUE(Update(strFilter));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 first Open A 1 0"})) << "the same rows with nothing changed";

  ASSERT_EQ(Create(L"second"), 0);
  ASSERT_TRUE(Update(strFilter));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 first Open A 1 0", L"BUG-2 second Open A 1 0"}))
    << "an issue created through the server";

  // The issues and their ids stay the same and one value differs, so a check that looked at the
  // number of issues would miss it.
  StoreExec("UPDATE issue_value SET value = 'renamed' WHERE issue_id = 1 AND field_id = " + std::to_string(SUMMARY));
  ASSERT_TRUE(Update(strFilter));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 renamed Open A 1 0", L"BUG-2 second Open A 1 0"}))
    << "the store written by another process";

  // The table has to lose a row here, so the rows brought must replace the old ones and not just
  // be added to them.
  StoreExec("DELETE FROM issue WHERE id = 2");
  ASSERT_TRUE(Update(strFilter));
  EXPECT_EQ(Table(), (std::vector<std::wstring>{L"BUG-1 renamed Open A 1 0"})) << "an issue deleted in the store";
}

TEST_F(UserIssueTableTest, ChangesGatherAndGoInOneTransaction)
{
  StartIssues("A");
  // Changes gather in this object, so the same pointer serves from BeginChanges to
  // FinaliseChanges.
  VRO::CUserIssueEnum* pIssues = m_pView->GetUserIssueEnum();
  VRO::TUserIssue issue;
  // No issue was created on the server, so a row with id 4 can come from these calls alone.
  issue.nId = 4;
  issue.strRef = L"BUG-4";
  EXPECT_FALSE(pIssues->UpdateIssue(issue)) << "not between BeginChanges and FinaliseChanges";
  pIssues->BeginChanges();
  ASSERT_TRUE(pIssues->UpdateIssue(issue));
  issue.strDescription = L"later";
  // A second change to the same id before the end. The later one must win, as the description read
  // back shows.
  ASSERT_TRUE(pIssues->UpdateIssue(issue));
  // Table reads the stored rows, so it must not see the changes still waiting.
  EXPECT_EQ(Table().size(), 0u) << "nothing written before the end";
  ASSERT_TRUE(pIssues->FinaliseChanges());
  VRO::TUserIssue stored;
  ASSERT_TRUE(m_pView->GetUserIssueEnum()->GetByID(4, stored));
  EXPECT_EQ(stored.strDescription, L"later");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
