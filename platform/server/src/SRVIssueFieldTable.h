#pragma once

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The fields of every issue type (type 18), in id order; the client picks a
// type's own. Listed only: the workflow is edited in the store.
class CIssueFieldTable : public IRecordSource {
public:
  explicit CIssueFieldTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;

  // The columns FromRow reads, with the table: a query adds its condition.
  static constexpr const char* kSelect =
      "SELECT id, type_id, name, label, default_value, value_type, multi_line, max_chars, "
      "min_value, max_value, custom_values FROM issue_field";
  static WIRE::TIssueFieldRecord FromRow(const CStatement& row);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
