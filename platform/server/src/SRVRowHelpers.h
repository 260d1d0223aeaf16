#pragma once
// Small pieces the record tables share: property sets as stored blobs and
// the status of a change by the rows it touched.

#include <string>
#include <vector>

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV {

inline TBytes PropertyBytes(const WIRE::CPropertySet& properties) {
  TBytes bytes;
  WIRE::CWriter writer(bytes);
  writer.PutProperties(properties);
  return bytes;
}

inline WIRE::CPropertySet PropertiesOf(const TBytes& bytes) {
  WIRE::CReader reader(bytes.data(), bytes.size());
  return reader.GetProperties();
}

// Status of a change that touched exactly one row when it succeeded.
inline std::uint8_t OneRow(const CStatement& statement) {
  return statement.Changes() == 1 ? TStatus::kOk : TStatus::kFailed;
}

// The ids as one JSON array: one statement takes them all (json_each).
inline std::string IdArray(const std::vector<std::uint32_t>& ids) {
  std::string text = "[";
  for (std::uint32_t id : ids) {
    text += (text.size() > 1 ? "," : "") + std::to_string(id);
  }
  return text + "]";
}

inline std::uint8_t DeleteById(sqlite3* db, const char* sql, std::uint32_t id) {
  CStatement remove(db, sql);
  remove.Bind(1, id).Run();
  return OneRow(remove);
}


}  // namespace KOLVEX::SRV
