#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The changesets of the repositories' streams and what they hold. A
// stream's files are what its changesets wrote, path by path: the last
// item of a path decides its content, and a deleting item removes it. A
// file's revision is the number of the stream's changesets that touched it.
// Paths are relative to the stream's root, '/' between their items.
class CChangeTable {
public:
  struct TItem {
    std::string path;
    // "add", "edit" or "delete".
    std::string action;
    std::string content;
  };
  struct TChangeset {
    std::uint32_t id = 0;
    std::uint32_t repositoryId = 0;
    std::uint32_t streamId = 0;
    std::string idText;
    std::string description;
    std::string displayText;
  };
  struct TFile {
    std::string content;
    std::uint32_t revision = 0;
  };
  using TFiles = std::map<std::string, TFile>;
  // Every changeset of a stream, no limit.
  static constexpr std::uint32_t kLatest = 0xFFFFFFFFu;

  explicit CChangeTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  std::optional<TChangeset> FindByText(std::uint32_t streamId, const std::string& idText) const;
  std::optional<TChangeset> Find(std::uint32_t id) const;
  std::vector<TItem> Items(std::uint32_t changesetId) const;
  // The stream's files after its changesets up to that number.
  TFiles Files(std::uint32_t streamId, std::uint32_t upTo = kLatest) const;
  // One file's content before the changeset; nothing when it did not exist.
  std::optional<std::string> ContentBefore(std::uint32_t streamId, const std::string& path,
                                           std::uint32_t changesetId) const;
  // A new changeset of the stream with its items; its ID text is its number.
  std::uint32_t Commit(std::uint32_t streamId, const std::string& description, const std::string& displayText,
                       const std::vector<TItem>& items);
  // The repository a stream belongs to; nothing for an unknown stream.
  std::optional<std::uint32_t> RepositoryOf(std::uint32_t streamId) const;

  void AddMergePath(std::uint32_t repositoryId, std::uint32_t sourceStreamId, std::uint32_t destStreamId);
  // A row of the merge log: "quick", "slow" or "clobber".
  void LogMerge(const std::string& kind, std::uint32_t sourceStreamId, std::uint32_t destStreamId,
                const std::string& references, bool rollback, std::uint32_t changesetId, const std::string& detail);
  void DeleteRepository(std::uint32_t repositoryId);

  // The demo's files and changesets (docs/local-server.md).
  void SeedDemo(std::uint32_t repositoryId, std::uint32_t root, std::uint32_t dev, std::uint32_t test);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
