#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVWorkspaceMergeTable.h"
#include "kolvex/wire/WIRERaw20.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What a workspace merge brings from a source stream into the workspace's
// stream: the changesets it takes (all those not fully integrated and not
// excluded on the rule, the ones selected, or those of chosen issues not
// yet integrated, each from its own stream) and one item per file they
// touch, naming the source's revision after the newest of them that
// touched it, the source's bytes before the first of them (the base of the
// workspace's three-way decision) and the workspace stream's file.
class CWorkspaceMergePlan {
public:
  static constexpr std::uint8_t kAll = 0;
  static constexpr std::uint8_t kSelected = 1;
  static constexpr std::uint8_t kIssues = 2;
  // The selected changesets applied in reverse onto their own stream (the
  // temporary workspace of a rollback): no links follow.
  static constexpr std::uint8_t kRollback = 3;
  // The option that merges integrated changesets again.
  static constexpr std::uint32_t kRemerge = 0x8;
  static constexpr std::size_t kMaxReferences = 100000;
  // The statuses besides 0 and 1.
  static constexpr std::uint8_t kNoReadRight = 4;
  static constexpr std::uint8_t kNothingToMerge = 5;

  struct TPair {
    std::string sourceFolder;
    std::string destFolder;
    std::string description;
  };
  struct TRequest {
    std::uint32_t sourceStreamId = 0;
    std::uint8_t mode = kSelected;
    std::uint32_t options = 0;
    std::vector<TPair> pairs;
    std::vector<std::string> references;
  };
  struct TItem {
    static constexpr std::uint8_t kAdd = 0;
    static constexpr std::uint8_t kEdit = 1;
    static constexpr std::uint8_t kDelete = 2;
    // In the workspace's stream.
    std::string path;
    std::uint8_t action = kEdit;
    std::uint32_t destFileId = 0;
    std::uint32_t destRevision = 0;
    std::uint32_t sourceFileId = 0;
    std::uint32_t sourceRevision = 0;
    WIRE::TRaw20 sha1{};
    std::uint32_t size = 0;
    std::string mimeType;
    bool hasBase = false;
    WIRE::TRaw20 baseSha1{};
  };

  CWorkspaceMergePlan(sqlite3* db, std::uint32_t repositoryId, std::uint32_t userId)
      : m_db(db), m_repositoryId(repositoryId), m_userId(userId) {}

  // 0 with the merge (its changesets in number order) and its items; else
  // the status and nothing.
  std::uint8_t Make(const TRequest& request, CWorkspaceMergeTable::TMerge& merge, std::vector<TItem>& items) const;
  // The descriptions of what a merge of every change would take, oldest
  // first, each followed by a line feed, a blank line between two.
  std::uint8_t Description(const TRequest& request, std::uint32_t destStreamId, std::string& text) const;

private:
  std::uint8_t Check(const TRequest& request, std::uint32_t destStreamId) const;
  std::uint8_t Choose(const TRequest& request, std::uint32_t destStreamId, std::vector<std::uint32_t>& chosen) const;
  std::vector<TItem> Items(const CWorkspaceMergeTable::TMerge& merge) const;
  // The issues' changesets not yet in the destination, each from its own
  // stream; the merge's source is the first of those streams.
  std::uint8_t MakeForIssues(const TRequest& request, CWorkspaceMergeTable::TMerge& merge,
                             std::vector<TItem>& items) const;
  // Per path the changeset touched: the stream's file before it, the
  // changeset's own bytes as the base.
  std::vector<TItem> ReversedItems(const CWorkspaceMergeTable::TMerge& merge) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_userId;
};

}  // namespace KOLVEX::SRV
