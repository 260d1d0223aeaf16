/*
 * Declares the group table as a record source over a borrowed database handle, with Find as an
 * extra lookup of one group by id.
 */
#pragma once

#include <optional>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIREGroupRecord.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The groups and their members (the group enumeration, type 5).
class CGroupTable : public IRecordSource {
public:
  explicit CGroupTable(sqlite3* db) : m_db(db) {}

  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override;
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override;
  std::uint8_t Update(WIRE::CReader& in) override;
  std::uint8_t Delete(std::uint32_t id) override;
  std::uint8_t DeleteAll() override;

  std::optional<WIRE::TGroupRecord> Find(std::uint32_t id) const;

private:
  // Replaces the whole member list and opens no transaction of its own.
  void SetMembers(std::uint32_t groupId, const std::vector<std::uint32_t>& userIds);

  // Not owned; it must stay open as long as this object is used.
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
