#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// The token each workspace submit carried (`submit_token`), unique in its
// repository: a submit whose answer was lost is sent again with the same
// token, and is answered with the changeset the first one made. Changesets
// no workspace submit made have no row.
class CSubmitTokenTable {
public:
  explicit CSubmitTokenTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  void Note(std::uint32_t repositoryId, const std::string& token, std::uint32_t changesetId);
  std::optional<std::uint32_t> Find(std::uint32_t repositoryId, const std::string& token);

  // The longest token kept.
  static constexpr std::size_t kMaxToken = 512;

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
