#pragma once

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The states of every issue type (type 16), in id order; the client picks a
// type's own. Listed only: the workflow is edited in the store.
class CIssueStateTable : public IRecordSource {
public:
  explicit CIssueStateTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;

  // The columns FromRow reads, with the table: a query adds its condition.
  static constexpr const char* kSelect =
      "SELECT id, type_id, name, active, activation_action, valid_actions, label, image, "
      "change_accept, modifiable_fields FROM issue_state";
  static WIRE::TIssueStateRecord FromRow(const CStatement& row);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
