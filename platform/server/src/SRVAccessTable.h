#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The global file (kind 0) and stream (kind 1) access tables: (user or
// group id, permission word) pairs in order, id 0 meaning everyone.
class CAccessTable {
public:
  using TEntries = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  // So that 20 or 21 with the whole table fits one frame.
  static constexpr std::size_t kMaxEntries = 8189;

  CAccessTable(sqlite3* db, int kind) : m_db(db), m_kind(kind) {}
  TEntries Read() const;
  void Replace(const TEntries& entries);

private:
  sqlite3* m_db;
  int m_kind;
};

}  // namespace KOLVEX::SRV
