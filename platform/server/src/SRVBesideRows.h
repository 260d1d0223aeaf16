#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

class CStatement;

// The rows of a table keyed by changeset, walked newest first beside the
// listed changesets (newest first too), from the first one listed down to
// the last: one ordered pass instead of a look-up per changeset. The
// statement takes the first listed changeset as ?1 and answers its rows'
// keys in column 0, highest first.
class CBesideRows {
public:
  CBesideRows(sqlite3* db, std::string sql);
  ~CBesideRows();
  CBesideRows(const CBesideRows&) = delete;
  CBesideRows& operator=(const CBesideRows&) = delete;

  // The row of the changeset, if the table has one; the changesets asked
  // for must come in falling order.
  const CStatement* Find(std::uint32_t changesetId);

private:
  void Next();

  sqlite3* m_db;
  std::string m_sql;
  std::unique_ptr<CStatement> m_rows;
  bool m_more = false;
  long long m_key = 0;
};

}  // namespace KOLVEX::SRV
