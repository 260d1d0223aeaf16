#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREStreamRecord.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The project items of a repository beyond their names (`stream_data`'s
// later columns): the stream a linked stream is made under, priority,
// state, owner, who works on an item, and the linked stream with the
// changesets that made it. A change needs the owner or the right
// `projects`; every refusal writes an event-log row, as the client tells
// its user to look there.
class CProjectItems {
public:
  // Who asks: the values of each record that depend on the caller.
  struct TCaller {
    std::uint32_t id = 0;
    std::string name;
    std::uint32_t rights = 0;
  };
  // Which items a list holds.
  struct TFilter {
    // kChildren: the items directly below item `id` (0: the top items);
    // kParents: the items above item `id`, its own parent first;
    // kOfChangeset: the tasks changeset `id` was submitted for.
    enum EKind { kOne, kAll, kStateByType, kMyMerges, kChildren, kParents, kOfChangeset };
    EKind kind = kAll;
    std::uint32_t id = 0;
    std::uint32_t type = 0;
    std::uint32_t mask1 = 0;
    std::uint32_t mask2 = 0;
  };
  // Writes a refusal's event-log row.
  using TLog = std::function<void(const std::string& row)>;

  // The mask pair of "my pending features": the caller's features, open or
  // completed.
  static constexpr std::uint32_t kPendingFeaturesMask1 = 25154;
  static constexpr std::uint32_t kPendingFeaturesMask2 = 7172;

  CProjectItems(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}
  static void CreateTables(sqlite3* db);

  // The values --item-owner, --item-state, --item-priority and
  // --item-stream-parent give the item just added; false for a stream
  // parent the repository does not hold.
  static bool ApplyOptions(sqlite3* db, std::uint32_t itemId, const std::string& owner, std::uint32_t state,
                           std::uint32_t priority, const std::string& streamParent);

  // --item-stream: the item's linked stream is the repository's stream of
  // that name; false when it has none.
  static bool LinkStream(sqlite3* db, std::uint32_t itemId, const std::string& stream);

  std::vector<WIRE::TStreamDataRecord> List(const TFilter& filter, const TCaller& caller) const;
  // Name, description, priority, state and whether the caller works on it.
  std::uint8_t Update(const WIRE::TStreamDataRecord& record, const TCaller& caller, const TLog& log);
  // A child stream of the item's stream parent (the repository's root
  // stream when it names none), named after the item, holding its parent's
  // files at the parent's head; it becomes the item's linked stream.
  std::uint8_t CreateLinkedStream(std::uint32_t itemId, const TCaller& caller, const TLog& log,
                                  std::uint32_t& newStream);
  // A version (kind 1) or release (kind 4) under a parent item with a
  // linked stream: its own linked stream is a child of the parent's,
  // holding the parent's files as they were after one of its changesets.
  // 0 and the new item's ID, 4 for another's parent without the right
  // `projects`, 1 for anything else.
  std::uint8_t AddLinkedItem(std::uint32_t parentItemId, std::uint32_t kind, std::uint32_t changesetId,
                             const std::string& name, const TCaller& caller, const TLog& log, std::uint32_t& newItem);

  // Names from the server become local path items: one item, characters
  // no item may hold and a name ".", ".." or "" made "_".
  static std::string PathItem(const std::string& name);

private:
  struct TRow {
    WIRE::TStreamDataRecord record;
    std::uint32_t workingUserId = 0;
    std::uint32_t linkChangeset = 0;
    std::uint32_t linkParentHead = 0;
  };
  // The stream (not a folder) of that name in the item's repository.
  static bool StreamOfItemsRepository(sqlite3* db, std::uint32_t itemId, const std::string& name,
                                      long long& streamId);
  std::vector<TRow> Rows(const TFilter& filter) const;
  std::vector<TRow> Parents(std::uint32_t itemId) const;
  bool MayChange(const TRow& row, const TCaller& caller) const;
  std::uint32_t ParentOf(const TRow& row) const;
  // The name, or the first "name-N" no stream or folder of the repository
  // holds ignoring case.
  std::string UniqueStreamName(const std::string& name) const;
  std::string StreamPath(std::uint32_t stream) const;
  // The pending-merge values of an item with a linked stream.
  void PendingMerges(const TRow& row, WIRE::TStreamDataRecord& record) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
