/*
 * Declares the record source through which an enumeration reads and changes the custom_action
 * table; it holds only the database pointer, so each call sees the table as it stands.
 */
#pragma once

#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// Custom actions and custom properties (type 40).
class CCustomActionTable : public IRecordSource {
public:
  explicit CCustomActionTable(sqlite3* db) : m_db(db) {}
  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override;
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override;
  std::uint8_t Update(WIRE::CReader& in) override;
  std::uint8_t Delete(std::uint32_t id) override;
  std::uint8_t DeleteAll() override;

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
