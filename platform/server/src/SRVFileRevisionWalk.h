#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SRVFileTree.h"
#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The revisions of one file of a stream, one record each, in the order the
// enumeration lists them; the revisions that deleted the file are left
// out. An unknown file, or one of a stream of another repository, lists
// nothing. What a record holds is the enumeration's own.
class CFileRevisionWalk : public IRecordSource {
public:
  enum class EOrder { kOldestFirst, kNewestFirst };

  std::vector<TBytes> List() final;

protected:
  CFileRevisionWalk(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId, EOrder order)
      : m_db(db), m_repositoryId(repositoryId), m_streamId(streamId), m_fileId(fileId), m_order(order) {}
  // The item is the file asked for, or, where moves are followed, one it
  // was moved from (FileId() tells them apart).
  virtual TBytes Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) = 0;
  // Whether the revisions of the files it was moved from (a submitted
  // move: the old path's delete and the new one's add) follow the file's
  // own, newest first.
  virtual bool FollowsMoves() const { return false; }

  sqlite3* Db() const { return m_db; }
  std::uint32_t StreamId() const { return m_streamId; }
  std::uint32_t FileId() const { return m_fileId; }

private:
  void AddRevisions(CFileTree& tree, const CFileTree::TItem& item, std::vector<TBytes>& records);
  // The deleted file the item's first revision was moved from, if any.
  std::optional<CFileTree::TItem> MovedFrom(CFileTree& tree, const CFileTree::TItem& item,
                                            const std::vector<CFileTree::TItem>& items) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_streamId;
  std::uint32_t m_fileId;
  EOrder m_order;
};

}  // namespace KOLVEX::SRV
