/*
 * Fills the store with an issue type "Review" and with issues of that type, each bound to one held
 * changeset. AddWorkflow has to come first, because AddIssue finds the type and its "Open" state
 * by name and does nothing without them. Both look for existing rows before they insert, so
 * calling them again adds nothing twice. The names "Accepted" and "Rejected" are the ones
 * CReviewOutcome acts on.
 */
#include "SRVReviewSeed.h"

#include <string>
#include <vector>

#include "SRVIdList.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::uint32_t kEveryone = 0;
constexpr std::uint32_t kIssueOwner = 0xFFFFFFFE;
// Stored as the owner when AddIssue is given owner 0. Being 64 bits wide, it is bound as the
// positive 4294967293.
constexpr long long kNoOwner = 0xFFFFFFFD;

// The statement uses ?2 twice, so a state's label is the same as its name.
long long AddState(sqlite3* db, long long type, const char* name, bool active, long long image) {
  CStatement(db, "INSERT INTO issue_state (type_id, name, label, image, active) VALUES (?1, ?2, ?2, ?3, ?4)")
      .Bind(1, type)
      .Bind(2, std::string(name))
      .Bind(3, image)
      .Bind(4, static_cast<long long>(active))
      .Run();
  return CStatement::LastInsertId(db);
}

// End users and operators are stored as packed id lists, here with one entry each; every action
// made this way is open to kEveryone.
long long AddAction(sqlite3* db, long long type, const char* name, const char* label, long long endState,
                    std::uint32_t endUser) {
  CStatement(db,
             "INSERT INTO issue_action (type_id, name, label, end_state, end_users, operators) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, type)
      .Bind(2, std::string(name))
      .Bind(3, std::string(label))
      .Bind(4, endState)
      .BindBlob(5, IdListBytes({endUser}))
      .BindBlob(6, IdListBytes({kEveryone}))
      .Run();
  return CStatement::LastInsertId(db);
}

std::uint32_t Id(long long id) { return static_cast<std::uint32_t>(id); }

}  // namespace

void CReviewSeed::AddWorkflow() {
  CStatement known(m_db, "SELECT 1 FROM issue_type WHERE name = 'Review'");
  // The type's row stands for the whole workflow: when it is there, its fields, states and actions
  // are neither checked nor completed.
  if (known.Step()) {
    return;
  }
  CStatement(m_db, "INSERT INTO issue_type (name, ref_prefix) VALUES ('Review', 'REV-')").Run();
  const long long type = CStatement::LastInsertId(m_db);
  CStatement(m_db,
             "INSERT INTO issue_field (type_id, name, label, value_type, max_chars) "
             "VALUES (?1, 'Summary', 'Summary', 0, 100)")
      .Bind(1, type)
      .Run();
  const long long summary = CStatement::LastInsertId(m_db);
  // The states come before the actions, since each action stores the id of the state it ends in.
  const long long open = AddState(m_db, type, "Open", true, 1);
  const long long accepted = AddState(m_db, type, "Accepted", false, 2);
  const long long rejected = AddState(m_db, type, "Rejected", false, 2);
  const long long create = AddAction(m_db, type, "Create", "Create", open, kIssueOwner);
  const long long accept = AddAction(m_db, type, "Accept", "Accept the changeset", accepted, kIssueOwner);
  const long long reject = AddAction(m_db, type, "Reject", "Reject the changeset", rejected, kIssueOwner);
  // States and actions refer to each other, so this half of the link is filled in once the actions
  // have ids. Only "Open" is given actions; the type's creation action waits for the same reason.
  CStatement(m_db, "UPDATE issue_state SET valid_actions = ?2 WHERE id = ?1")
      .Bind(1, open)
      .BindBlob(2, IdListBytes({Id(accept), Id(reject)}))
      .Run();
  CStatement(m_db, "UPDATE issue_type SET creation_action = ?2, display_field = ?3 WHERE id = ?1")
      .Bind(1, type)
      .Bind(2, create)
      .Bind(3, summary)
      .Run();
}

void CReviewSeed::AddIssue(std::uint32_t repositoryId, std::uint32_t reviewChangeId, std::uint32_t ownerId) {
  CStatement type(m_db,
                  "SELECT t.id, t.counter, s.id, t.display_field FROM issue_type t JOIN issue_state s "
                  "ON s.type_id = t.id AND s.name = 'Open' WHERE t.name = 'Review'");
  CStatement held(m_db, "SELECT description FROM shelveset WHERE id = ?1 AND repository_id = ?2 AND kind = 1");
  held.Bind(1, reviewChangeId).Bind(2, repositoryId);
  CStatement taken(m_db, "SELECT 1 FROM issue WHERE review_change_id = ?1");
  taken.Bind(1, reviewChangeId);
  // Each Step both tests and loads: past this line, type and held stand on the rows read below. An
  // issue is added only when the workflow exists, the changeset is held in this repository and no
  // issue refers to it yet.
  if (!type.Step() || !held.Step() || taken.Step()) {
    return;
  }
  // The counter holds the last number given out: at 4, the new issue gets 5, and the final update
  // stores 5.
  const long long number = type.Int(1) + 1;
  CStatement(m_db,
             "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id, review_change_id) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, repositoryId)
      .Bind(2, type.Int(0))
      .Bind(3, number)
      .Bind(4, type.Int(2))
      .Bind(5, ownerId != 0 ? static_cast<long long>(ownerId) : kNoOwner)
      .Bind(6, reviewChangeId)
      .Run();
  const long long issue = CStatement::LastInsertId(m_db);
  CStatement(m_db, "INSERT INTO issue_value (issue_id, field_id, value) VALUES (?1, ?2, ?3)")
      .Bind(1, issue)
      .Bind(2, type.Int(3))
      .Bind(3, "Review of '" + held.Text(0) + "'")
      .Run();
  CStatement(m_db, "UPDATE issue_type SET counter = ?2 WHERE id = ?1").Bind(1, type.Int(0)).Bind(2, number).Run();
}

}  // namespace KOLVEX::SRV
