// Which issue a submit to a stream still lacks under its issue
// requirements: rows naming the user, a group of the user or everyone
// apply, others not; a row of several types takes any one of them; a merge
// passes a row that takes merged issues as equivalent; a stream's own rows
// replace what it would inherit.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "SRVIssueRequirements.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kRepos = 1;
constexpr std::uint32_t kTop = 1;
constexpr std::uint32_t kChild = 2;
constexpr std::uint32_t kUser = 9;
constexpr std::uint32_t kGroup = 40;
constexpr std::uint32_t kBug = 1;
constexpr std::uint32_t kTask = 2;

CIssueRequirements::TRow Row(std::uint32_t principal, std::vector<std::uint32_t> types, bool mergedOk = false) {
  CIssueRequirements::TRow row;
  row.principalId = principal;
  row.typeIds = std::move(types);
  row.mergedOk = mergedOk;
  return row;
}

TEST(ServerIssueRequirements, TheFirstUnmetRowNamesTheTypeASubmitLacks) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  CStatement::Exec(db, "INSERT INTO repository (id, name) VALUES (1, 'r')");
  CStatement::Exec(
      db, "INSERT INTO stream (id, repository_id, parent_id, name) VALUES (1, 1, NULL, 'top'), (2, 1, 1, 'kid')");
  CStatement::Exec(db, "INSERT INTO group_member (group_id, user_id) VALUES (40, 9)");
  CIssueRequirements table(db, kRepos);
  struct TCase {
    const char* name;
    CIssueRequirements::TRows rows;
    std::set<std::uint32_t> carried;
    bool merge;
    std::optional<std::uint32_t> lacking;
  };
  const TCase cases[] = {
      {"everyone, none carried", {Row(0, {kBug})}, {}, false, kBug},
      {"everyone, a bug carried", {Row(0, {kBug})}, {kBug}, false, std::nullopt},
      {"any one of the row's types", {Row(0, {kTask, kBug})}, {kBug}, false, std::nullopt},
      {"the first type of the row named", {Row(0, {kTask, kBug})}, {}, false, kTask},
      {"another user's row", {Row(77, {kBug})}, {}, false, std::nullopt},
      {"a group of the user", {Row(kGroup, {kTask})}, {kBug}, false, kTask},
      {"a group without the user", {Row(41, {kTask})}, {}, false, std::nullopt},
      {"the user's own row", {Row(kUser, {kBug})}, {}, false, kBug},
      {"a merge taking merged issues", {Row(0, {kBug}, true)}, {}, true, std::nullopt},
      {"a merge on a row that does not", {Row(0, {kBug}, false)}, {}, true, kBug},
      {"a plain submit on a merge row", {Row(0, {kBug}, true)}, {}, false, kBug},
      {"a row without types", {Row(0, {})}, {}, false, std::nullopt},
      {"every row must hold", {Row(0, {kBug}), Row(kUser, {kTask})}, {kBug}, false, kTask},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    table.Replace(0, c.rows);
    EXPECT_EQ(table.Unmet(kChild, kUser, c.carried, c.merge), c.lacking) << "inherited from the repository";
  }
  // Own rows of the top stream replace the repository's for the child.
  table.Replace(0, {Row(0, {kBug})});
  table.Replace(kTop, {Row(0, {kTask})});
  EXPECT_EQ(table.Unmet(kChild, kUser, {kBug}, false), kTask);
  table.Replace(kChild, {Row(77, {kTask})});
  EXPECT_EQ(table.Unmet(kChild, kUser, {}, false), std::nullopt) << "the child's own rows name someone else";
  table.Replace(kChild, {});
  EXPECT_EQ(table.Unmet(kChild, kUser, {kBug}, false), kTask) << "an empty list inherits again";
}

TEST(ServerIssueRequirements, APolicyHoldsUnlessTheRepositoryOrTheStreamDisablesIt) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  CIssueRequirements table(db, kRepos);
  EXPECT_TRUE(table.PolicyEnabled(CIssueRequirements::kEditPolicy, kChild));
  CStatement::Exec(db, "INSERT INTO policy_disabled (repository_id, stream_id, policy) VALUES (1, 2, 8)");
  EXPECT_FALSE(table.PolicyEnabled(CIssueRequirements::kEditPolicy, kChild));
  EXPECT_TRUE(table.PolicyEnabled(CIssueRequirements::kEditPolicy, kTop)) << "another stream";
  EXPECT_TRUE(CIssueRequirements(db, 2).PolicyEnabled(CIssueRequirements::kEditPolicy, kChild)) << "another repository";
  CStatement::Exec(db, "INSERT INTO policy_disabled (repository_id, stream_id, policy) VALUES (1, 0, 8)");
  EXPECT_FALSE(table.PolicyEnabled(CIssueRequirements::kEditPolicy, kTop)) << "the whole repository";
}

}  // namespace
}  // namespace KOLVEX::SRV
