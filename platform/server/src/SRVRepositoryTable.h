#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The repositories as message 11 lists them: id, name, flags (0x2: the
// repository tracks issues).
class CRepositoryTable {
public:
  struct TRepository {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t flags = 0;
  };
  static constexpr std::uint32_t kIssues = 0x2;

  explicit CRepositoryTable(sqlite3* db) : m_db(db) {}
  std::vector<TRepository> All() const;

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
