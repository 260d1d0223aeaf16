#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The server-held current changesets (`current_changeset`, `current_item`):
// one per workspace and local changeset, holding the files the workspace
// marked as being changed in it (view method 82 with its tail), named by
// the session's client. A changeset whose last file is no longer marked
// goes.
class CCurrentChangesetTable {
public:
  struct TLocal {
    std::uint32_t number = 0;
    std::string description;
  };
  // Lock flags of a held item: being changed and checked out, and the
  // exclusive lock while the user holds the file's lock.
  static constexpr std::uint32_t kBeingChanged = 2;
  static constexpr std::uint32_t kCheckedOut = 4;
  static constexpr std::uint32_t kExclusive = 1;

  explicit CCurrentChangesetTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  void Hold(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId, const TLocal& local,
            const std::string& clientName, const std::vector<std::uint32_t>& fileIds);
  // The files leave the held changesets of the workspace (0: of every
  // workspace of the user).
  void Release(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId,
               const std::vector<std::uint32_t>& fileIds);
  std::vector<WIRE::TChangesetSummaryRecord> List(std::uint32_t repositoryId, std::uint32_t streamId) const;
  std::vector<WIRE::TChangeItemRecord> Items(std::uint32_t repositoryId, std::uint32_t id) const;
  // The owning user of the repository's held changeset; 0 for none.
  std::uint32_t Owner(std::uint32_t repositoryId, std::uint32_t id, std::string& clientName) const;
  void Delete(std::uint32_t id);
  // The demo's held changeset of lead on demo_dev (docs/local-server.md);
  // it locks no file, which would keep every user from the demo's file.
  void SeedDemo(std::uint32_t devStreamId, std::uint32_t leadId, std::uint32_t time);

private:
  void RemoveItems(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId,
                   const std::vector<std::uint32_t>& fileIds);
  void DropEmpty();

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
