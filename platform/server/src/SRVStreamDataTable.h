#pragma once

#include <cstdint>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// One project item of a repository (type 49), as a repository view hands
// it out by id: the item, or nothing when the repository holds none of
// that id.
class CStreamDataTable : public IRecordSource {
public:
  CStreamDataTable(sqlite3* db, std::uint32_t repositoryId, std::uint32_t itemId)
      : m_db(db), m_repositoryId(repositoryId), m_itemId(itemId) {}
  std::vector<TBytes> List() override;

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_itemId;
};

}  // namespace KOLVEX::SRV
