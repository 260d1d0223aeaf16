#pragma once

#include <string>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIREPropertySet.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The event log (type 24): written by the server itself, deleted by those
// with the events right.
class CEventTable : public IRecordSource {
public:
  explicit CEventTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override;
  std::uint8_t Delete(std::uint32_t id) override;
  std::uint8_t DeleteAll() override;
  // A new row; its id.
  std::uint32_t Append(const std::string& name, const WIRE::CPropertySet& properties);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
