#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The issue view folders and views of a repository, in their least form:
// a folder holds views and folders; a view keeps the issues of the types
// and states it names (none named: every type, or every state).
class CIssueViewTable {
public:
  struct TView {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    bool folder = false;
    std::string name;
    std::vector<std::uint32_t> typeIds;
    std::vector<std::uint32_t> stateIds;
  };

  explicit CIssueViewTable(sqlite3* db) : m_db(db) {}

  static void CreateTables(sqlite3* db);
  // In id order: a folder comes before what it holds.
  std::vector<TView> List(std::uint32_t repositoryId) const;
  std::optional<TView> Find(std::uint32_t repositoryId, std::uint32_t id) const;
  // The folder or view, its id.
  std::uint32_t Add(std::uint32_t repositoryId, const TView& view);
  // Whether the view keeps an issue of that type in that state.
  static bool Keeps(const TView& view, std::uint32_t typeId, std::uint32_t stateId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
