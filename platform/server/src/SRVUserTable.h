#pragma once

#include <optional>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIREUserRecord.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The users as the user enumeration (type 4) serves them, with the groups
// that hold them. Users added here have no password (docs/local-server.md).
class CUserTable : public IRecordSource {
public:
  explicit CUserTable(sqlite3* db) : m_db(db) {}

  std::vector<TBytes> List() override;
  std::uint32_t ChangeRight() const override;
  std::uint8_t Add(WIRE::CReader& in, TBytes& stored) override;
  std::uint8_t Update(WIRE::CReader& in) override;
  std::uint8_t Delete(std::uint32_t id) override;

  std::optional<WIRE::TUserRecord> Find(std::uint32_t id) const;
  std::vector<WIRE::TUserRecord> All() const;

private:
  void SetGroups(std::uint32_t userId, const std::vector<std::uint32_t>& groupIds);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
