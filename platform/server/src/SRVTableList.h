#pragma once

#include <string>
#include <vector>

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

// Every row of a table with a kSelect and a FromRow, in id order, as the
// records an enumeration lists.
template <class TTable>
std::vector<TBytes> ListById(sqlite3* db) {
  std::vector<TBytes> records;
  CStatement rows(db, (std::string(TTable::kSelect) + " ORDER BY id").c_str());
  while (rows.Step()) {
    records.push_back(RecordBytes(TTable::FromRow(rows)));
  }
  return records;
}

}  // namespace KOLVEX::SRV
