/*
 * Prepares the demo repository for the issue action tests, mostly by writing rows straight into
 * the server's database. UserID and AddGroup supply the IDs that a TTestAction lists, and
 * AddAction stores that action and appends it to the Open state's valid actions. AddBug goes
 * through the client's own issue interface instead, so it needs an online view. IssueFootprint
 * returns one text to compare before and after an action. Names are pasted into the SQL unescaped
 * and must hold no single quote.
 */
#include "IssueActionFixture.h"

#include "VROIssueAction.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace KOLVEX {
namespace TEST {

// An ID list as the store keeps it: a 16-bit count, then each 32-bit ID,
// big-endian, as an SQL blob literal.
std::string IdBlob(const std::vector<uint32_t>& aIDs)
{
  // Holds eight hex digits and the terminator. IDs 1 and 258 give x'00020000000100000102', an
  // empty list x'0000'.
  char szPart[16];
  std::snprintf(szPart, sizeof szPart, "%04x", static_cast<unsigned>(aIDs.size()));
  std::string strBlob = std::string("x'") + szPart;
  for (uint32_t nID : aIDs)
  {
    std::snprintf(szPart, sizeof szPart, "%08x", nID);
    strBlob += szPart;
  }
  return strBlob + "'";
}

namespace {

std::string Flag(bool b)
{
  return b ? "1" : "0";
}

} // namespace

std::vector<std::string> WithBob(std::vector<std::string> aMore)
{
  std::vector<std::string> aFlags{"--add-user", "bob"};
  aFlags.insert(aFlags.end(), aMore.begin(), aMore.end());
  return aFlags;
}

uint32_t UserID(TDemoRepos& t, const char* pszName)
{
  const std::string strID = t.tServer.Rows(("SELECT id FROM user WHERE name = '" + std::string(pszName) + "'").c_str());
  EXPECT_FALSE(strID.empty()) << pszName;
  // A missing user fails the test without stopping it, and the caller goes on with ID 0.
  return strID.empty() ? 0 : static_cast<uint32_t>(std::stoul(strID));
}

uint32_t AddGroup(TDemoRepos& t, const char* pszName, const std::vector<uint32_t>& aMembers)
{
  // The store numbers users and groups apart: a group's ID far above the
  // users' keeps an end-user or operator list unambiguous.
  t.tServer.Exec("INSERT INTO user_group (id, name, description) SELECT max(1000, ifnull(max(id), 0) + 1), '" +
                 std::string(pszName) + "', '' FROM user_group");
  // The INSERT chose the ID, so it is read back by name: 1000 while all stored groups are below
  // that, then 1001. The name must therefore be unique.
  const std::string strID =
    t.tServer.Rows(("SELECT id FROM user_group WHERE name = '" + std::string(pszName) + "'").c_str());
  const uint32_t nGroup = static_cast<uint32_t>(std::stoul(strID));
  for (uint32_t nMember : aMembers)
    t.tServer.Exec("INSERT INTO group_member (group_id, user_id) VALUES (" + strID + ", " + std::to_string(nMember) +
                   ")");
  return nGroup;
}

void AddAction(TDemoRepos& t, const TTestAction& a)
{
  // The name also serves as the label, and requires_change is always 0.
  t.tServer.Exec("INSERT INTO issue_action (id, type_id, name, label, end_state, end_user_type, end_users, operators, "
                 "mandatory, needs_description, reject_changes, requires_change, requires_time) VALUES (" +
                 std::to_string(a.nID) + ", 1, '" + a.pszName + "', '" + a.pszName + "', 1, " +
                 std::to_string(a.nEndUserType) + ", " + IdBlob(a.aEndUsers) + ", " + IdBlob(a.aOperators) + ", " +
                 IdBlob(a.aMandatory) + ", " + Flag(a.bNeedsDescription) + ", " + Flag(a.bRejectChanges) + ", 0, " +
                 Flag(a.bRequiresTime) + ")");
  // The Open state lists it after what it lists already.
  const std::string strValid = t.tServer.Rows("SELECT hex(valid_actions) FROM issue_state WHERE id = 1");
  // The first four hex digits are the count, so the stored list must hold at least those. Adding
  // ID 7 to 000100000002 gives 0002, the old 00000002, then 00000007.
  const size_t nCount = std::stoul(strValid.substr(0, 4), nullptr, 16);
  char szPart[16];
  // Four digits of count and eight of ID share the buffer, and are split around the old IDs below.
  std::snprintf(szPart, sizeof szPart, "%04x%08x", static_cast<unsigned>(nCount + 1), a.nID);
  t.tServer.Exec("UPDATE issue_state SET valid_actions = x'" + std::string(szPart, 4) + strValid.substr(4) +
                 std::string(szPart + 4) + "' WHERE id = 1");
}

uint32_t AddBug(TDemoRepos& t, const wchar_t* pszSummary)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  // An offline view yields an empty reference, so one IsOk check covers both failures.
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum() : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  EXPECT_TRUE(issues.IsOk());
  if (!issues.IsOk())
    return 0;
  VRO::TIssue issue;
  issue.nTypeId = BUG_TYPE;
  issue.SetFieldValue(SUMMARY_FIELD, pszSummary);
  // A refusal is only recorded as a test failure; the ID returned is whatever issue holds after
  // the call.
  EXPECT_EQ(issues->DoAction(issue, CREATE_ACTION, VRO::N_ISSUE_OPERATOR_USER_ID, L"", L""), 0);
  issues->Release();
  return issue.nId;
}

std::string IssueFootprint(TDemoRepos& t)
{
  // State and owner are folded into one sum: state 1 with owner 2 adds 1002, and moving to state 2
  // makes it 2002. An empty issue table totals zero, not NULL.
  return t.tServer.Rows("SELECT (SELECT COUNT(*) FROM issue), (SELECT COUNT(*) FROM issue_value), "
                        "(SELECT COUNT(*) FROM issue_history), (SELECT total(state_id * 1000 + owner_id) FROM issue), "
                        "(SELECT counter FROM issue_type WHERE id = 1)");
}

} // namespace TEST
} // namespace KOLVEX
