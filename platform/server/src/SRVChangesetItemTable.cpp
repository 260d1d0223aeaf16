/*
 * Builds the item list of one changeset, found by its ID text, as encoded records. The stored
 * items become file records, with the two halves of a move folded into one, and folders that gain
 * their first file or lose their last one get records of their own. Folders are not stored as
 * items, so their coming and going is found by comparing the stream's live paths before and after
 * the changeset. The records are numbered last, once their order is settled.
 */
#include "SRVChangesetItemTable.h"

#include <map>
#include <set>

#include "SRVChangeMoveTable.h"
#include "SRVFileTree.h"
#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// Anything that is neither "add" nor "delete" counts as an edit.
std::uint16_t TypeOf(const std::string& action) {
  if (action == "add") {
    return WIRE::TChangeItemRecord::kAdd;
  }
  return action == "delete" ? WIRE::TChangeItemRecord::kDelete : WIRE::TChangeItemRecord::kEdit;
}

// Every folder above the path, the outermost first ("dir", "dir/sub").
std::vector<std::string> FoldersAbove(const std::string& path) {
  std::vector<std::string> folders;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    folders.push_back(path.substr(0, slash));
  }
  return folders;
}

// The zeros stand for a path that the stream's listing does not have.
struct TListed {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
};

}  // namespace

// The same replay as CChangeTable::Files, without contents and revisions. It depends on the ORDER
// BY: a delete read before its add would leave the path alive.
std::set<std::string> CChangesetItemTable::LivePaths(std::uint32_t streamId, std::uint32_t upTo) const {
  std::set<std::string> live;
  CStatement rows(m_db,
                  "SELECT i.path, i.action FROM change_item i JOIN changeset c ON c.id = i.changeset_id "
                  "WHERE c.stream_id = ?1 AND c.id <= ?2 ORDER BY c.id, i.position");
  rows.Bind(1, streamId).Bind(2, static_cast<long long>(upTo));
  while (rows.Step()) {
    if (rows.Text(1) == "delete") {
      live.erase(rows.Text(0));
    } else {
      live.insert(rows.Text(0));
    }
  }
  return live;
}

// Counts the items of the path in earlier changesets, deletes included, which matches the revision
// that CChangeTable::Files gives. With three such items the file stood at 3 and this changeset
// makes it 4.
std::uint32_t CChangesetItemTable::RevisionBefore(std::uint32_t streamId, const std::string& path,
                                                  std::uint32_t changesetId) const {
  CStatement count(m_db,
                   "SELECT COUNT(*) FROM change_item i JOIN changeset c ON c.id = i.changeset_id "
                   "WHERE c.stream_id = ?1 AND i.path = ?2 AND c.id < ?3");
  count.Bind(1, streamId).Bind(2, path).Bind(3, changesetId);
  return count.Step() ? static_cast<std::uint32_t>(count.Int(0)) : 0;
}

std::vector<TBytes> CChangesetItemTable::List() {
  // The LEFT JOIN keeps a changeset that has no submitter row; its time is then 0.
  CStatement changeset(m_db,
                       "SELECT c.id, c.stream_id, c.id_text, IFNULL(u.time, 0) FROM changeset c "
                       "LEFT JOIN changeset_user u ON u.changeset_id = c.id "
                       "WHERE c.repository_id = ?1 AND c.id_text = ?2 ORDER BY c.id LIMIT 1");
  changeset.Bind(1, m_repositoryId).Bind(2, m_idText);
  if (!changeset.Step()) {
    return {};
  }
  WIRE::TChangeItemRecord head;
  head.changesetId = static_cast<std::uint32_t>(changeset.Int(0));
  head.changesetText = changeset.Text(2);
  head.time = static_cast<std::uint32_t>(changeset.Int(3));
  const auto streamId = static_cast<std::uint32_t>(changeset.Int(1));
  // The stream's listing gives every path its id for good, deleted ones
  // included, and each its folder's.
  std::map<std::string, TListed> listed;
  for (const CFileTree::TItem& item : *CFileTree(m_db).Snapshot(streamId)) {
    listed[item.path] = {item.id, item.parentId};
  }
  const auto find = [&](const std::string& path) {
    const auto it = listed.find(path);
    return it != listed.end() ? it->second : TListed{};
  };
  // A move's delete and add are one edit, at the add's place: the old
  // path with its revision before, the new one as the rename path with the
  // ids, the revision after and the MIME type the file has there.
  const std::map<std::string, std::string> moves = CChangeMoveTable(m_db).MovesOf(head.changesetId);
  // The moves turned round, as the loop below meets the new path and needs the old one.
  std::map<std::string, std::string> movedFrom;
  for (const auto& [from, to] : moves) {
    movedFrom[to] = from;
  }
  std::vector<WIRE::TChangeItemRecord> files;
  std::set<std::string> folders;
  CStatement rows(m_db, "SELECT path, action FROM change_item WHERE changeset_id = ?1 ORDER BY position");
  rows.Bind(1, head.changesetId);
  while (rows.Step()) {
    const std::string path = rows.Text(0);
    const std::uint16_t type = TypeOf(rows.Text(1));
    // Done before a move's delete is skipped, so that the folder a file was moved out of is still
    // checked for having become empty.
    for (const std::string& folder : FoldersAbove(path)) {
      folders.insert(folder);
    }
    if (type == WIRE::TChangeItemRecord::kDelete && moves.count(path) != 0) {
      continue;
    }
    // Only an add can be the second half of a move; an edit or delete of the same path stays as it
    // is.
    const auto moved = type == WIRE::TChangeItemRecord::kAdd ? movedFrom.find(path) : movedFrom.end();
    WIRE::TChangeItemRecord record = head;
    // If a.txt with five earlier items moves to b.txt, a path never used before, the record is an
    // edit of a.txt with rename path b.txt, base revision 5 and new revision 1.
    record.path = moved != movedFrom.end() ? moved->second : path;
    record.renamePath = moved != movedFrom.end() ? path : std::string();
    record.type = moved != movedFrom.end() ? std::uint16_t(WIRE::TChangeItemRecord::kEdit) : type;
    record.fileId = find(path).id;
    record.folderId = find(path).parentId;
    // An add has no base even where the path existed earlier, yet its new revision goes on
    // counting: a path once added and deleted comes back with base 0 and new revision 3.
    record.baseRevision = record.type == WIRE::TChangeItemRecord::kAdd
                              ? 0
                              : RevisionBefore(streamId, record.path, head.changesetId);
    record.newRevision =
        type == WIRE::TChangeItemRecord::kDelete ? 0 : RevisionBefore(streamId, path, head.changesetId) + 1;
    record.mimeType = CFileTree::MimeTypeOf(path);
    files.push_back(record);
  }
  std::vector<WIRE::TChangeItemRecord> added;
  std::vector<WIRE::TChangeItemRecord> emptied;
  if (!folders.empty()) {
    const std::set<std::string> before = LivePaths(streamId, head.changesetId - 1);
    const std::set<std::string> after = LivePaths(streamId, head.changesetId);
    // The set is sorted, so the first path not below "dir/" is inside the folder if any path is.
    // The slash keeps "dir2/a.txt" from counting as a file in "dir".
    const auto holdsFile = [](const std::set<std::string>& live, const std::string& folder) {
      const auto it = live.lower_bound(folder + "/");
      return it != live.end() && it->compare(0, folder.size() + 1, folder + "/") == 0;
    };
    for (const std::string& folder : folders) {
      const bool had = holdsFile(before, folder);
      const bool has = holdsFile(after, folder);
      // Equal answers mean that the folder was there and stays, or was not there and still is not:
      // no record.
      if (had == has) {
        continue;
      }
      WIRE::TChangeItemRecord record = head;
      record.path = folder;
      record.type = has ? WIRE::TChangeItemRecord::kAddFolder : WIRE::TChangeItemRecord::kDeleteFolder;
      record.fileId = find(folder).id;
      record.folderId = find(folder).parentId;
      (has ? added : emptied).push_back(record);
    }
  }
  // A folder comes into being before the files in it and goes after them,
  // the innermost first.
  std::vector<WIRE::TChangeItemRecord> ordered = added;
  ordered.insert(ordered.end(), files.begin(), files.end());
  // The folder set sorts "dir" before "dir/sub", so added folders already come outermost first,
  // and walking the emptied ones backwards puts the innermost first.
  ordered.insert(ordered.end(), emptied.rbegin(), emptied.rend());
  std::vector<TBytes> records;
  std::uint32_t position = 0;
  for (WIRE::TChangeItemRecord& record : ordered) {
    // Positions count from 1 over the finished list and differ from those stored in `change_item`,
    // which know no folders and hold a move as two items.
    record.position = ++position;
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
