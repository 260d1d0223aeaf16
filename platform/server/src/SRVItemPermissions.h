#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SRVObjectContext.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The user and group permissions of single files and folders of a stream,
// set and read through a repository view (docs/wire-format.md). An item
// without entries of its own inherits those of its nearest folder above
// that has some.
class CItemPermissions {
public:
  using TEntries = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  static constexpr std::uint16_t kSetFile = 100;
  static constexpr std::uint16_t kSetFolder = 101;
  static constexpr std::uint16_t kGet = 102;
  // As many entries as one list of a reply holds with room to spare.
  static constexpr std::size_t kMaxEntries = 4000;

  explicit CItemPermissions(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The item's path in the stream when it is a file (or, with bFolder, a
  // folder) that a listing of the stream met; nothing otherwise.
  std::optional<std::string> PathOf(std::uint32_t streamId, std::uint32_t itemId, bool folder) const;
  TEntries Own(std::uint32_t streamId, std::uint32_t itemId) const;
  // The entries of the nearest folder above the path that has some.
  TEntries Inherited(std::uint32_t streamId, const std::string& path) const;
  // Empty entries: the item inherits again.
  void Replace(std::uint32_t streamId, std::uint32_t itemId, const TEntries& entries);

  // False when the call is not one of these methods.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
