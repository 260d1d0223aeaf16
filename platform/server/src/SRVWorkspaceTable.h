#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The workspaces the clients have registered: whose each is, which stream
// it shows and how its folders map the stream's. The server keeps the
// rows for the clients only; it reads nothing of a workspace's own.
class CWorkspaceTable {
public:
  struct TWorkspace {
    std::uint32_t id = 0;
    std::uint32_t repositoryId = 0;
    std::uint32_t userId = 0;
    std::uint32_t streamId = 0;
    std::string name;
    std::string friendlyName;
    std::uint32_t flags = 0;
    // Per map: the stream path and the client's folder.
    std::vector<std::pair<std::string, std::string>> maps;
  };

  explicit CWorkspaceTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The new row's id.
  std::uint32_t Add(const TWorkspace& workspace);
  // False when no row has the workspace's id.
  bool Update(const TWorkspace& workspace);
  bool Delete(std::uint32_t id);
  std::optional<TWorkspace> Find(std::uint32_t id) const;
  std::vector<TWorkspace> List(std::uint32_t repositoryId, std::uint32_t userId) const;
  void DeleteRepository(std::uint32_t repositoryId);

private:
  void PutMaps(const TWorkspace& workspace);
  std::vector<std::pair<std::string, std::string>> Maps(std::uint32_t id) const;

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
