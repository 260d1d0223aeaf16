#pragma once
// The demo repository's issues for the action manager's window tests: ann
// (A) and bob (B), groups and test actions of the demo's Bug type written
// into the server's store before the client first lists them, and the
// manager made as its callers make it, over the main frame.

#include "DemoReposFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The demo's Bug type and its seeded records.
const uint32_t BUG_TYPE = 1;
const uint32_t CREATE_ACTION = 1, COMMENT_ACTION = 2, RESOLVE_ACTION = 3;
const uint32_t SUMMARY_FIELD = 1, DETAILS_FIELD = 3;
const uint32_t OPEN_STATE = 1;

// A test action of the Bug type that leaves the issue Open.
struct TTestAction
{
  uint32_t nID;
  const char* pszName;
  std::vector<uint32_t> aOperators;
  std::vector<uint32_t> aEndUsers;
  uint32_t nEndUserType = 0;
  std::vector<uint32_t> aMandatory = {};
  bool bNeedsDescription = false;
  bool bRejectChanges = false;
  bool bRequiresTime = false;
};

// bob's password, for RunOnDemoRepos.
const char BOB_PASSWORD[] = "pw\n";
// The server's flags that add bob.
std::vector<std::string> WithBob(std::vector<std::string> aMore = {});

// An ID list as the store keeps it, as an SQL blob literal.
std::string IdBlob(const std::vector<uint32_t>& aIDs);
uint32_t UserID(TDemoRepos& t, const char* pszName);
// A group of these users, its ID.
uint32_t AddGroup(TDemoRepos& t, const char* pszName, const std::vector<uint32_t>& aMembers);
// Stored, and valid in the Open state.
void AddAction(TDemoRepos& t, const TTestAction& tAction);
// A new Bug of ann's with the summary, created through the core as any
// client would; its ID.
uint32_t AddBug(TDemoRepos& t, const wchar_t* pszSummary);

// The counts a refused action must leave as they were.
std::string IssueFootprint(TDemoRepos& t);

} // namespace TEST
} // namespace KOLVEX
