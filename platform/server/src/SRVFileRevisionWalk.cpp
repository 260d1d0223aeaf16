#include "SRVFileRevisionWalk.h"

#include "SRVChangeMoveTable.h"
#include "SRVChangeTable.h"

#include <algorithm>
#include <set>

namespace KOLVEX::SRV {

std::vector<TBytes> CFileRevisionWalk::List() {
  std::vector<TBytes> records;
  const std::optional<std::uint32_t> repository = CChangeTable(m_db).RepositoryOf(m_streamId);
  if (!repository || *repository != m_repositoryId) {
    return records;
  }
  CFileTree tree(m_db);
  const std::vector<CFileTree::TItem> items = tree.Items(m_streamId);
  for (const CFileTree::TItem& item : items) {
    if (item.folder || item.id != m_fileId) {
      continue;
    }
    AddRevisions(tree, item, records);
    // A file met already ends the chain, should the notes form a ring.
    std::set<std::uint32_t> seen{item.id};
    std::optional<CFileTree::TItem> from = FollowsMoves() ? MovedFrom(tree, item, items) : std::nullopt;
    while (from && seen.insert(from->id).second) {
      AddRevisions(tree, *from, records);
      from = MovedFrom(tree, *from, items);
    }
  }
  return records;
}

void CFileRevisionWalk::AddRevisions(CFileTree& tree, const CFileTree::TItem& item, std::vector<TBytes>& records) {
  // All of the file's revisions in one statement: one lookup per revision
  // made a long history's answer grow with the square of its length, each
  // lookup checking the stream's index anew.
  std::vector<CFileTree::TRevision> revisions = tree.RevisionsBelow(m_streamId, item.id, item.last.revision);
  if (m_order == EOrder::kOldestFirst) {
    std::reverse(revisions.begin(), revisions.end());
  }
  records.reserve(records.size() + revisions.size());
  for (const CFileTree::TRevision& revision : revisions) {
    records.push_back(Record(item, revision));
  }
}

std::optional<CFileTree::TItem> CFileRevisionWalk::MovedFrom(CFileTree& tree, const CFileTree::TItem& item,
                                                             const std::vector<CFileTree::TItem>& items) const {
  const std::optional<CFileTree::TRevision> first = tree.Revision(m_streamId, item.id, 1);
  if (!first) {
    return std::nullopt;
  }
  for (const auto& [fromPath, toPath] : CChangeMoveTable(m_db).MovesOf(first->changesetId)) {
    if (toPath != item.path) {
      continue;
    }
    for (const CFileTree::TItem& other : items) {
      // The old path's file that this move deleted.
      if (!other.folder && other.deleted && other.path == fromPath && other.id != item.id &&
          other.last.changesetId == first->changesetId) {
        return other;
      }
    }
  }
  return std::nullopt;
}

}  // namespace KOLVEX::SRV
