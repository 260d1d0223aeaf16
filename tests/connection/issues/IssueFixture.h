#pragma once
// Users A and B of the demo repository, B in group G, the demo's Bug type;
// the issue enumerations of the view and a look into the server's store.

#include "WorkspaceFixture.h"

#include "VROGroupEnum.h"
#include "VROIssueAction.h"
#include "VROIssueEnum.h"

#include <sqlite3.h>

#include <initializer_list>
#include <string>

namespace KOLVEX {
namespace TEST {

class IssueTest : public WorkspaceTest
{
protected:
  static constexpr uint32_t BUG = 1;
  static constexpr uint32_t CREATE = 1, COMMENT = 2, RESOLVE = 3;
  static constexpr uint32_t SUMMARY = 1, SEVERITY = 2, DETAILS = 3;
  static constexpr uint32_t OPEN = 1, RESOLVED = 2;

  // A holds every right, B none.
  void StartIssues(const std::string& strUser = "A")
  {
    const std::vector<std::string> args = {"--user-rights", "none"};
    Start(strUser, args);
  }

  VRW::TObjectInvokeRef<VRO::CIssueEnum> Issues()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    return view.IsOk() ? view->GetIssueEnum() : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  }

  // A new Bug with the summary (none for an empty one); its status.
  uint8_t Create(const wchar_t* pszSummary, VRO::TIssue* pCreated = nullptr)
  {
    VRO::TIssue issue;
    issue.nTypeId = BUG;
    if (pszSummary[0] != 0)
      issue.SetFieldValue(SUMMARY, pszSummary);
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = Issues();
    if (!issues.IsOk())
      return 0xFF;
    const uint8_t nStatus = issues->DoAction(issue, CREATE, VRO::N_ISSUE_OPERATOR_USER_ID, L"", L"");
    issues->Release();
    if (pCreated != nullptr)
      *pCreated = issue;
    return nStatus;
  }

  uint8_t Act(uint32_t nIssue, uint32_t nAction, uint32_t nEndUser, const wchar_t* pszDescription)
  {
    VRO::TIssue issue;
    issue.nId = nIssue;
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = Issues();
    if (!issues.IsOk())
      return 0xFF;
    const uint8_t nStatus = issues->DoAction(issue, nAction, nEndUser, pszDescription, L"");
    issues->Release();
    return nStatus;
  }

  // One number the store's SQL gives, for what the tests may not ask the
  // server; -1 when the store cannot answer.
  long long StoreCount(const std::string& strSql)
  {
    sqlite3* pDb = nullptr;
    long long nCount = -1;
    if (sqlite3_open_v2(StorePath().c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
      sqlite3_busy_timeout(pDb, 5000);
      sqlite3_stmt* pStmt = nullptr;
      if (sqlite3_prepare_v2(pDb, strSql.c_str(), -1, &pStmt, nullptr) == SQLITE_OK && sqlite3_step(pStmt) == SQLITE_ROW)
        nCount = sqlite3_column_int64(pStmt, 0);
      sqlite3_finalize(pStmt);
    }
    sqlite3_close(pDb);
    return nCount;
  }

  void StoreExec(const std::string& strSql)
  {
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StorePath().c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(pDb, 5000);
    EXPECT_EQ(sqlite3_exec(pDb, strSql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
    sqlite3_close(pDb);
  }

  std::string StorePath() { return m_tDir.File("server-data") + "/server.sqlite"; }

  // The counts a refusal must leave as they were.
  std::string Footprint()
  {
    return std::to_string(StoreCount("SELECT COUNT(*) FROM issue")) + "/" +
           std::to_string(StoreCount("SELECT COUNT(*) FROM issue_value")) + "/" +
           std::to_string(StoreCount("SELECT COUNT(*) FROM issue_history")) + "/" +
           std::to_string(StoreCount("SELECT total(state_id * 1000 + owner_id) FROM issue")) + "/" +
           std::to_string(StoreCount("SELECT counter FROM issue_type WHERE id = 1"));
  }
  long long Refusals() { return StoreCount("SELECT COUNT(*) FROM event WHERE name LIKE 'Refused: %'"); }

  uint32_t UserID(const char* pszName)
  {
    return static_cast<uint32_t>(StoreCount(std::string("SELECT id FROM user WHERE name = '") + pszName + "'"));
  }

  // Group G holding B, made by A (who holds the users right).
  uint32_t AddGroupG(std::initializer_list<const char*> members = {"B"})
  {
    VRO::TGroup group;
    group.strName = L"G";
    for (const char* pszMember : members)
      group.aMemberIDs.Add(UserID(pszMember));
    EXPECT_EQ(m_tConnection->GetGroupEnum()->Add(group), 0);
    return group.nID;
  }
};

} // namespace TEST
} // namespace KOLVEX
