#include "SRVRepositoryTable.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<CRepositoryTable::TRepository> CRepositoryTable::All() const {
  std::vector<TRepository> all;
  CStatement rows(m_db, "SELECT id, name, flags FROM repository ORDER BY id");
  while (rows.Step()) {
    all.push_back({static_cast<std::uint32_t>(rows.Int(0)), rows.Text(1), static_cast<std::uint32_t>(rows.Int(2))});
  }
  return all;
}

}  // namespace KOLVEX::SRV
