#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// The stream permissions a user holds on one stream, by the one store of
// stream lists the property sheet writes (CStreamProperties, kind 1): the
// stream's own list, else its nearest holding folder's, else the global
// stream table. Lists set through here name a group by its ID alone, as
// the older request does; they are stored with the group bit the store
// reads.
class CStreamAccess {
public:
  using TEntries = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  static constexpr std::uint32_t kRead = 0x2;
  // The Edit right of a file list.
  static constexpr std::uint32_t kEdit = 0x4;
  // As many entries as one call may set.
  static constexpr std::size_t kMaxEntries = 4000;

  explicit CStreamAccess(sqlite3* db) : m_db(db) {}
  // Moves the lists of a store's older table into the one store, after
  // that store's table is made.
  static void MoveOlderLists(sqlite3* db);

  bool Grants(std::uint32_t streamId, std::uint32_t userId, std::uint32_t permission) const;
  // A merge into a stream (its merge rules, its changesets' states along
  // them) changes the stream's files: it takes the Edit right of the
  // stream's effective file list, the right the property sheet offers.
  bool MayMergeInto(std::uint32_t streamId, std::uint32_t userId) const;
  // An empty list gives the stream back to the global table.
  void Replace(std::uint32_t streamId, const TEntries& entries);
  // The stream's path from the repository's root with a leading '/'.
  std::string PathOf(std::uint32_t streamId) const;

private:
  // The word with bit 0x1 set exactly when the ID names a group and no user.
  static std::uint32_t Marked(sqlite3* db, std::uint32_t id, std::uint32_t permission);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
