// Which issue a merge's submit would leave half merged: the issues of the
// merged changesets that bring a submitted path must have every changeset
// of the source stream fully in the destination, counting what the submit
// brings; issues the merge does not carry never hold it.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVFullyMergedIssues.h"
#include "SRVIssueRequirements.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVWorkspaceMergeTable.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kRepos = 1;
constexpr std::uint32_t kMain = 1;
constexpr std::uint32_t kDev = 2;
constexpr std::uint32_t kBug = 10;
constexpr std::uint32_t kTask = 11;

void Link(sqlite3* db, std::uint32_t issue, std::uint32_t changeset) {
  CStatement(db,
             "INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
             "VALUES (?1, 0, 1, ?2, '', '', 0)")
      .Bind(1, issue)
      .Bind(2, changeset)
      .Run();
}

CWorkspaceMergeTable::TMerge Merge(std::vector<std::uint32_t> changesets, std::uint32_t source = kDev) {
  CWorkspaceMergeTable::TMerge merge;
  merge.repositoryId = kRepos;
  merge.sourceStreamId = source;
  merge.destStreamId = kMain;
  merge.changesets = std::move(changesets);
  return merge;
}

TEST(ServerFullyMergedIssues, AMergeMustBringEveryChangesetOfTheIssuesItCarries) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  CStatement::Exec(db, "INSERT INTO repository (id, name) VALUES (1, 'r')");
  CStatement::Exec(
      db,
      "INSERT INTO stream (id, repository_id, parent_id, name) VALUES (1, 1, NULL, 'main'), (2, 1, 1, 'dev'), "
      "(3, 1, 1, 'other')");
  CStatement::Exec(db,
                   "INSERT INTO issue (id, repository_id, type_id, number, state_id, owner_id) VALUES "
                   "(10, 1, 1, 1, 1, 1), (11, 1, 1, 2, 1, 1)");
  CChangeTable changes(db);
  // The bug's two changesets on dev, the second of two items; the task's
  // one; a changeset of no issue; and a bug changeset of another stream.
  const std::uint32_t first = changes.Commit(kDev, "bug 1", "", {{"a.txt", "add", "a"}});
  const std::uint32_t second = changes.Commit(kDev, "bug 2", "", {{"b.txt", "add", "b"}, {"c.txt", "add", "c"}});
  const std::uint32_t task = changes.Commit(kDev, "task", "", {{"t.txt", "add", "t"}});
  const std::uint32_t plain = changes.Commit(kDev, "plain", "", {{"p.txt", "add", "p"}});
  const std::uint32_t elsewhere = changes.Commit(3, "bug elsewhere", "", {{"e.txt", "add", "e"}});
  Link(db, kBug, first);
  Link(db, kBug, second);
  Link(db, kBug, elsewhere);
  Link(db, kTask, task);
  const std::uint32_t earlier = changes.Commit(kMain, "earlier merge", "", {{"b.txt", "add", "b"}});
  CFullyMergedIssues check(db, kRepos);
  struct TCase {
    const char* name;
    CWorkspaceMergeTable::TMerge merge;
    std::set<std::string> paths;
    // Items of the second changeset already in main.
    int before;
    std::optional<std::uint32_t> unmerged;
  };
  const TCase cases[] = {
      {"the second changeset left out", Merge({first}), {"a.txt"}, 0, kBug},
      {"both changesets", Merge({first, second}), {"a.txt", "b.txt", "c.txt"}, 0, std::nullopt},
      {"an item of the second left out at submit", Merge({first, second}), {"a.txt", "b.txt"}, 0, kBug},
      {"the second merged before", Merge({first}), {"a.txt"}, 2, std::nullopt},
      {"the second merged before in part", Merge({first}), {"a.txt"}, 1, kBug},
      {"the bug's changeset submitted without its paths", Merge({first, task}), {"t.txt"}, 0, std::nullopt},
      {"another issue only", Merge({task}), {"t.txt"}, 0, std::nullopt},
      {"a changeset of no issue", Merge({plain}), {"p.txt"}, 0, std::nullopt},
      {"a rollback within its own stream", Merge({first}, kMain), {"a.txt"}, 0, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStatement::Exec(db, "DELETE FROM integration");
    if (c.before > 0) {
      CStatement(db, "INSERT INTO integration (dest_changeset, source_changeset, items) VALUES (?1, ?2, ?3)")
          .Bind(1, earlier)
          .Bind(2, second)
          .Bind(3, c.before)
          .Run();
    }
    EXPECT_EQ(check.FirstUnmerged(c.merge, c.paths), c.unmerged);
  }
}

TEST(ServerFullyMergedIssues, OnlyRowsNamingTheUserAskForFullyMergedIssues) {
  TEST::CTempDir dir;
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  CStatement::Exec(db, "INSERT INTO repository (id, name) VALUES (1, 'r')");
  CStatement::Exec(db, "INSERT INTO stream (id, repository_id, parent_id, name) VALUES (1, 1, NULL, 'main')");
  CStatement::Exec(db, "INSERT INTO group_member (group_id, user_id) VALUES (40, 9)");
  CIssueRequirements table(db, kRepos);
  struct TCase {
    const char* name;
    std::uint32_t principal;
    bool fullyMerged;
    bool required;
  };
  const TCase cases[] = {
      {"everyone", 0, true, true},
      {"the user", 9, true, true},
      {"a group of the user", 40, true, true},
      {"another user", 77, true, false},
      {"a row without the flag", 0, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CIssueRequirements::TRow row;
    row.principalId = c.principal;
    row.fullyMerged = c.fullyMerged;
    table.Replace(0, {row});
    EXPECT_EQ(table.FullyMergedRequired(kMain, 9), c.required);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
