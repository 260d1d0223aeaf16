#include "SRVFieldsTypeSeed.h"

#include <vector>

#include "SRVIdList.h"
#include "SRVIssueFieldsForm.h"
#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::uint32_t kEveryone = 0;
constexpr std::uint32_t kIssueOperator = 0xFFFFFFFF;
constexpr long long kNoOwner = 0xFFFFFFFD;

long long IdOf(sqlite3* db, const char* sql, const std::string& name, const std::string& what) {
  CStatement row(db, sql);
  row.Bind(1, name);
  if (!row.Step()) {
    throw EStartupError("--seed-issue-type: there is no " + what + " '" + name + "'");
  }
  return row.Int(0);
}

// The name's first three characters upper-cased and a hyphen, as the
// demo's "BUG-".
std::string RefPrefix(const std::string& name) {
  return IssueFieldsPanelName(name.substr(0, 3)).substr(sizeof("ID_DIALOG_") - 1) + "-";
}

std::vector<std::uint32_t> AddFields(sqlite3* db, long long type, std::uint32_t count) {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t n = 1; n <= count; ++n) {
    const std::string field = "Field" + std::to_string(n);
    CStatement(db, "INSERT INTO issue_field (type_id, name, label, value_type) VALUES (?1, ?2, ?2, 0)",
               CStatement::TKept{})
        .Bind(1, type)
        .Bind(2, field)
        .Run();
    ids.push_back(static_cast<std::uint32_t>(CStatement::LastInsertId(db)));
  }
  return ids;
}

void AddIssue(sqlite3* db, long long repository, long long type, long long state, long long owner,
              const std::vector<std::uint32_t>& fields) {
  CStatement(db, "INSERT INTO issue (repository_id, type_id, number, state_id, owner_id) VALUES (?1, ?2, 1, ?3, ?4)")
      .Bind(1, repository)
      .Bind(2, type)
      .Bind(3, state)
      .Bind(4, owner)
      .Run();
  const long long issue = CStatement::LastInsertId(db);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    CStatement(db, "INSERT INTO issue_value (issue_id, field_id, value) VALUES (?1, ?2, ?3)", CStatement::TKept{})
        .Bind(1, issue)
        .Bind(2, fields[i])
        .Bind(3, "Value " + std::to_string(i + 1))
        .Run();
  }
  CStatement(db, "UPDATE issue_type SET counter = 1 WHERE id = ?1").Bind(1, type).Run();
}

}  // namespace

void CFieldsTypeSeed::Run(sqlite3* db, const std::string& repository, const std::string& name, std::uint32_t fields,
                          const std::optional<std::string>& user) {
  const long long repositoryId = IdOf(db, "SELECT id FROM repository WHERE name = ?1", repository, "repository");
  const long long owner = user ? IdOf(db, "SELECT id FROM user WHERE name = ?1", *user, "user") : kNoOwner;
  CStatement known(db, "SELECT 1 FROM issue_type WHERE name = ?1");
  known.Bind(1, name);
  if (known.Step()) {
    throw EStartupError("--seed-issue-type: there is a type '" + name + "' already");
  }
  CStoreTransaction transaction(db);
  CStatement(db, "INSERT INTO issue_type (name, ref_prefix, form) VALUES (?1, ?2, ?3)")
      .Bind(1, name)
      .Bind(2, RefPrefix(name))
      .Bind(3, IssueFieldsForm(name, fields))
      .Run();
  const long long type = CStatement::LastInsertId(db);
  const std::vector<std::uint32_t> fieldIds = AddFields(db, type, fields);
  CStatement(db,
             "INSERT INTO issue_state (type_id, name, label, image, active, modifiable_fields) "
             "VALUES (?1, 'Open', 'Open', 1, 1, ?2)")
      .Bind(1, type)
      .BindBlob(2, IdListBytes(fieldIds))
      .Run();
  const long long open = CStatement::LastInsertId(db);
  CStatement(db,
             "INSERT INTO issue_action (type_id, name, label, end_state, end_users, operators) "
             "VALUES (?1, 'Create', 'Create', ?2, ?3, ?4)")
      .Bind(1, type)
      .Bind(2, open)
      .BindBlob(3, IdListBytes({kIssueOperator}))
      .BindBlob(4, IdListBytes({kEveryone}))
      .Run();
  const long long create = CStatement::LastInsertId(db);
  CStatement(db, "UPDATE issue_type SET creation_action = ?2, display_field = ?3 WHERE id = ?1")
      .Bind(1, type)
      .Bind(2, create)
      .Bind(3, static_cast<long long>(fieldIds.front()))
      .Run();
  AddIssue(db, repositoryId, type, open, owner, fieldIds);
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
