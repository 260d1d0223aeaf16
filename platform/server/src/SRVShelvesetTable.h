#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"
#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// Shelved and review changesets (`shelveset`, `shelveset_item`), one
// number space for both kinds: a stream's changes kept on the server
// without being submitted, each with its description, client, owning user
// and workspace (0: none) and time, and items whose new bytes (and, for a
// review, the server's) are blobs of the file tree's store.
class CShelvesetTable {
public:
  enum TKind : std::uint32_t { kShelved = 0, kReview = 1 };
  struct TItem {
    std::uint16_t type = WIRE::TChangeItemRecord::kEdit;
    std::string path;
    std::string renamePath;
    std::uint32_t baseRevision = 0;
    std::uint32_t lockFlags = 0;
    std::string newBytes;
    std::optional<std::string> serverBytes;
    // The file type sent with the item (empty: the one its name gives).
    std::string mimeType;
    // The digest of bytes the store holds already, in place of
    // serverBytes: the revision a shelved item is based on.
    std::optional<WIRE::TRaw20> serverSha1;
  };
  struct TContent {
    WIRE::TRaw20 sha1{};
    std::uint32_t size = 0;
    // The item's path as stored: the caller must not trust it.
    std::string path;
  };

  explicit CShelvesetTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The kind's changesets of the stream (0: of every stream of the
  // repository), in number order.
  std::vector<WIRE::TChangesetSummaryRecord> List(std::uint32_t repositoryId, TKind kind,
                                                  std::uint32_t streamId) const;
  // The items of the repository's changeset of that kind and number.
  std::vector<WIRE::TChangeItemRecord> Items(std::uint32_t repositoryId, TKind kind, std::uint32_t id) const;
  // The digest and size of an item's new bytes, or of the server's for a
  // review; nothing for an unknown item or bytes it does not keep.
  std::optional<TContent> Content(std::uint32_t repositoryId, TKind kind, std::uint32_t id,
                                  std::uint32_t position, bool serverSide) const;
  std::uint32_t Add(std::uint32_t streamId, TKind kind, const std::string& description,
                    const std::string& clientName, std::uint32_t ownerUserId, std::uint32_t ownerWorkspaceId,
                    std::uint32_t time, const std::vector<TItem>& items);
  // The demo's shelved and review changesets of demo_dev
  // (docs/local-server.md).
  // The user lead, who owns some of them, is added too: its id.
  std::uint32_t SeedDemo(std::uint32_t devStreamId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
