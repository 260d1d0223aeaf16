#pragma once

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The actions of every issue type (type 17), in id order; the client picks a
// type's own. Listed only: the workflow is edited in the store.
class CIssueActionTable : public IRecordSource {
public:
  explicit CIssueActionTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;

  // The columns FromRow reads, with the table: a query adds its condition.
  static constexpr const char* kSelect =
      "SELECT id, type_id, name, label, end_state, end_user_type, end_users, operators, "
      "mandatory, notified, needs_description, reject_changes, requires_change, requires_time "
      "FROM issue_action";
  static WIRE::TIssueActionRecord FromRow(const CStatement& row);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
