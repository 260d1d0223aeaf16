/*
 * Fills the store with numbered Bug issues straight through SQL, without the workflow checks. Run
 * looks up the repository, the owner and the type, then inserts the issues with one summary value
 * each and moves the type's counter past them. RunLinked finds a stream's last changeset, lets Run
 * make the issues in that changeset's repository, and adds a history row to each. The counter ties
 * the two together: RunLinked reads it before Run advances it, and so knows which numbers are new.
 */
#include "SRVIssueSeed.h"

#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

constexpr long long kNoOwner = 0xFFFFFFFD;

// The name is bound rather than spliced into the SQL; the what word appears only in the error
// text.
long long IdOf(sqlite3* db, const char* sql, const std::string& name, const std::string& what) {
  CStatement row(db, sql);
  row.Bind(1, name);
  if (!row.Step()) {
    throw EStartupError("--seed-issues: there is no " + what + " '" + name + "'");
  }
  return row.Int(0);
}

}  // namespace

void CIssueSeed::Run(sqlite3* db, const std::string& repository, std::uint32_t count,
                     const std::optional<std::string>& user) {
  const long long repositoryId = IdOf(db, "SELECT id FROM repository WHERE name = ?1", repository, "repository");
  const long long owner = user ? IdOf(db, "SELECT id FROM user WHERE name = ?1", *user, "user") : kNoOwner;
  // The join needs a creation action that belongs to the type itself, so a Bug type without one
  // gives no row and ends in the error below. The action's end state becomes the state of each
  // seeded issue.
  CStatement type(db,
                  "SELECT t.id, t.counter, a.end_state FROM issue_type t JOIN issue_action a "
                  "ON a.id = t.creation_action AND a.type_id = t.id WHERE t.name = 'Bug'");
  if (!type.Step()) {
    throw EStartupError("--seed-issues: the store has no type Bug with a creation action (--seed-demo)");
  }
  const long long typeId = type.Int(0);
  const long long first = type.Int(1) + 1;
  const long long state = type.Int(2);
  CStoreTransaction transaction(db);
  // With the counter at 40 and a count of 3, first is 41 and the issues get 41, 42 and 43.
  for (long long n = first; n < first + count; ++n) {
    CStatement(db,
               "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id) VALUES (?1, ?2, ?3, ?4, ?5)",
               CStatement::TKept{})
        .Bind(1, repositoryId)
        .Bind(2, typeId)
        .Bind(3, n)
        .Bind(4, state)
        .Bind(5, owner)
        .Run();
    // Taken before the value insert, as it reports the most recent insert.
    const long long issue = CStatement::LastInsertId(db);
    CStatement(db, "INSERT INTO issue_value (issue_id, field_id, value) VALUES (?1, 1, ?2)", CStatement::TKept{})
        .Bind(1, issue)
        .Bind(2, "Seeded issue " + std::to_string(n) + (n % 10 == 0 ? " needle" : ""))
        .Run();
  }
  // Leaves the counter at the last number used, 43 in that example; a count of 0 writes back the
  // old value.
  CStatement(db, "UPDATE issue_type SET counter = ?2 WHERE id = ?1").Bind(1, typeId).Bind(2, first + count - 1).Run();
  transaction.Commit();
}

void CIssueSeed::RunLinked(sqlite3* db, std::uint32_t streamId, std::uint32_t count) {
  CStatement last(db,
                  "SELECT c.id, r.name FROM changeset c JOIN repository r ON r.id = c.repository_id "
                  "WHERE c.stream_id = ?1 ORDER BY c.id DESC LIMIT 1");
  last.Bind(1, streamId);
  if (!last.Step()) {
    throw EStartupError("--seed-linked-issues: stream " + std::to_string(streamId) + " has no changeset");
  }
  const long long changeset = last.Int(0);
  const std::string repository = last.Text(1);
  CStatement counter(db, "SELECT counter FROM issue_type WHERE name = 'Bug'");
  // Must be read before Run, which raises the counter; the number condition below then picks out
  // the issues just made.
  const long long first = counter.Step() ? counter.Int(0) + 1 : 1;
  Run(db, repository, count, std::nullopt);
  CStoreTransaction transaction(db);
  CStatement(db,
             "INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
             "SELECT i.id, 1, 0, ?1, '', '', 0 FROM issue i JOIN issue_type t ON t.id = i.type_id "
             "WHERE t.name = 'Bug' AND i.number >= ?2")
      .Bind(1, changeset)
      .Bind(2, first)
      .Run();
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
