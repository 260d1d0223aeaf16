#pragma once

#include <cstdint>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The streams of one repository (type 10), in id order, each with its
// parent and its path from the root; listed to whoever opened the view.
class CStreamTable : public IRecordSource {
public:
  CStreamTable(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}
  std::vector<TBytes> List() override;

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
