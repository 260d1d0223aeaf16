/*
 * Fills the demo repository with issues tied to changesets and a view that lists the open ones.
 * Add first finds the repository and the Bug type, then writes each absent issue as three rows
 * (issue, summary value, history), stores the type's counter and last creates the view folder with
 * its view. Each part checks for its own earlier result, so a repeated run adds nothing twice.
 */
#include "SRVMergeIssueSeed.h"

#include <cstdint>
#include <string>

#include "SRVIssueViewTable.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

constexpr long long kNoOwner = 0xFFFFFFFD;
constexpr long long kOpen = 1;
constexpr long long kResolved = 2;
constexpr long long kCreate = 1;
constexpr long long kResolve = 3;
constexpr long long kSummaryField = 1;
// 2024-01-02 00:00 UTC, after the demo's changesets.
constexpr long long kSeedTime = 1704153600;

// The state goes into the issue row, the action and changeset into its one history row. The rows
// are written directly, with no workflow step run, so state and action have to be chosen to agree.
struct TDemoIssue {
  const char* summary;
  long long state;
  long long action;
  const char* changeset;
};

}  // namespace

void CMergeIssueSeed::Add(sqlite3* db) {
  CStatement place(db,
                   "SELECT r.id, t.id, t.counter FROM repository r, issue_type t "
                   "WHERE r.name = 'demo' AND t.name = 'Bug' AND t.creation_action = 1");
  if (!place.Step()) {
    return;
  }
  const long long repository = place.Int(0);
  const long long type = place.Int(1);
  // The counter holds the last number given out: at 5, the two issues become 6 and 7 and 7 is
  // stored back.
  long long counter = place.Int(2);
  const TDemoIssue issues[] = {
      {"Greeting reads wrong on dev", kOpen, kCreate, "2"},
      {"Greeting fixed on dev", kResolved, kResolve, "3"},
  };
  for (const TDemoIssue& one : issues) {
    CStatement change(db,
                      "SELECT c.id FROM changeset c JOIN stream s ON s.id = c.stream_id "
                      "WHERE c.repository_id = ?1 AND s.name = 'demo_dev' AND c.id_text = ?2");
    change.Bind(1, repository).Bind(2, std::string(one.changeset));
    CStatement seeded(db,
                      "SELECT 1 FROM issue_value v JOIN issue i ON i.id = v.issue_id "
                      "WHERE i.repository_id = ?1 AND v.field_id = ?2 AND v.value = ?3");
    seeded.Bind(1, repository).Bind(2, kSummaryField).Bind(3, std::string(one.summary));
    // An issue needs its changeset to exist, and its summary is the mark that it was added before.
    // A skipped issue uses up no number. The step also puts change on the row whose id the history
    // insert reads below.
    if (!change.Step() || seeded.Step()) {
      continue;
    }
    ++counter;
    CStatement(db, "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, repository)
        .Bind(2, type)
        .Bind(3, counter)
        .Bind(4, one.state)
        .Bind(5, kNoOwner)
        .Run();
    // Taken before the next insert, which would replace the last id with that of the value row.
    const long long issue = CStatement::LastInsertId(db);
    CStatement(db, "INSERT INTO issue_value (issue_id, field_id, value) VALUES (?1, ?2, ?3)")
        .Bind(1, issue)
        .Bind(2, kSummaryField)
        .Bind(3, std::string(one.summary))
        .Run();
    CStatement(db,
               "INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
               "VALUES (?1, ?2, 0, ?3, '', '', ?4)")
        .Bind(1, issue)
        .Bind(2, one.action)
        .Bind(3, change.Int(0))
        .Bind(4, kSeedTime)
        .Run();
  }
  CStatement(db, "UPDATE issue_type SET counter = ?2 WHERE id = ?1").Bind(1, type).Bind(2, counter).Run();
  CStatement views(db, "SELECT 1 FROM issue_view WHERE repository_id = ?1 AND name = 'Views' AND is_folder = 1");
  views.Bind(1, repository);
  // The folder alone decides: if it exists, the view inside it is not looked for.
  if (views.Step()) {
    return;
  }
  CIssueViewTable table(db);
  CIssueViewTable::TView folder;
  folder.folder = true;
  folder.name = "Views";
  CIssueViewTable::TView view;
  // The folder is added first because the view needs its id as parent.
  view.parentId = table.Add(static_cast<std::uint32_t>(repository), folder);
  view.name = "Open bugs";
  view.typeIds = {static_cast<std::uint32_t>(type)};
  view.stateIds = {static_cast<std::uint32_t>(kOpen)};
  table.Add(static_cast<std::uint32_t>(repository), view);
}

}  // namespace KOLVEX::SRV
