#include "SRVStreamTable.h"

#include <algorithm>
#include <map>

#include "SRVAccessTable.h"
#include "SRVRecordBytes.h"
#include "SRVStatement.h"
#include "SRVStreamProperties.h"

namespace KOLVEX::SRV {

// The stream parent_id leads to (the one it was made from); a folder's
// chain runs through folder_id instead.
struct TStreamRow {
  WIRE::TStreamRecord record;
  std::uint32_t madeFrom = 0;
};

namespace {

// The names from the top down along next(); a link outside the repository,
// or a cycle, ends the walk where it is.
template <class TNext>
std::string PathOf(std::uint32_t id, const std::map<std::uint32_t, TStreamRow>& rows, TNext next) {
  std::string path;
  std::uint32_t at = id;
  for (std::size_t depth = 0; depth <= rows.size(); ++depth) {
    const auto it = rows.find(at);
    if (it == rows.end()) {
      break;
    }
    path = path.empty() ? it->second.record.name : it->second.record.name + "/" + path;
    at = next(it->second);
  }
  return path;
}

std::string PathOf(std::uint32_t id, const std::map<std::uint32_t, TStreamRow>& rows) {
  const auto it = rows.find(id);
  if (it != rows.end() && it->second.record.folder) {
    return PathOf(id, rows, [](const TStreamRow& row) { return row.record.parentId; });
  }
  return PathOf(id, rows, [](const TStreamRow& row) { return row.madeFrom; });
}

// The made-from chain, nearest first; a cycle ends it.
std::vector<std::uint32_t> AncestorsOf(std::uint32_t id, const std::map<std::uint32_t, TStreamRow>& rows) {
  std::vector<std::uint32_t> ancestors;
  auto it = rows.find(id);
  while (it != rows.end() && it->second.madeFrom != 0 && ancestors.size() < rows.size()) {
    const std::uint32_t up = it->second.madeFrom;
    if (up == id || std::find(ancestors.begin(), ancestors.end(), up) != ancestors.end()) {
      break;
    }
    ancestors.push_back(up);
    it = rows.find(up);
  }
  return ancestors;
}

using TEntries = CAccessTable::TEntries;

void Split(const TEntries& entries, std::vector<std::uint32_t>& ids, std::vector<std::uint32_t>& masks) {
  for (const auto& [id, mask] : entries) {
    ids.push_back(id);
    masks.push_back(mask);
  }
}

// The entries a stream or folder takes from above: those of the nearest
// holding folder with entries of its own, else the global table's. A
// holding chain that runs in a circle ends the walk.
const TEntries& InheritedOf(const WIRE::TStreamRecord& record, const std::map<std::uint32_t, TStreamRow>& rows,
                            const std::map<std::uint32_t, TEntries>& own, const TEntries& global) {
  std::uint32_t at = record.parentId;
  for (std::size_t depth = 0; at != 0 && depth < rows.size(); ++depth) {
    const auto entries = own.find(at);
    if (entries != own.end() && !entries->second.empty()) {
      return entries->second;
    }
    const auto holder = rows.find(at);
    if (holder == rows.end()) {
      break;
    }
    at = holder->second.record.parentId;
  }
  return global;
}

}  // namespace

// Each stream's and folder's own file and stream lists, as the property
// sheet wrote them, and what each inherits for either kind.
void CStreamTable::AddAccessLists(std::map<std::uint32_t, TStreamRow>& streams) {
  std::map<std::uint32_t, TEntries> own[2];
  CStatement lists(m_db,
                   "SELECT p.kind, p.stream_id, p.principal_id, p.mask FROM stream_permission p "
                   "JOIN stream s ON s.id = p.stream_id WHERE s.repository_id = ?1 AND p.kind IN (?2, ?3) "
                   "ORDER BY p.kind, p.stream_id, p.position");
  lists.Bind(1, m_repositoryId).Bind(2, CStreamProperties::kFiles).Bind(3, CStreamProperties::kStream);
  while (lists.Step()) {
    own[lists.Int(0)][static_cast<std::uint32_t>(lists.Int(1))].emplace_back(
        static_cast<std::uint32_t>(lists.Int(2)), static_cast<std::uint32_t>(lists.Int(3)));
  }
  const TEntries global[2] = {CAccessTable(m_db, CStreamProperties::kFiles).Read(),
                              CAccessTable(m_db, CStreamProperties::kStream).Read()};
  for (auto& [id, row] : streams) {
    WIRE::TStreamRecord& record = row.record;
    const auto files = own[CStreamProperties::kFiles].find(id);
    if (files != own[CStreamProperties::kFiles].end()) {
      Split(files->second, record.fileIds, record.fileMasks);
    }
    const auto stream = own[CStreamProperties::kStream].find(id);
    if (stream != own[CStreamProperties::kStream].end()) {
      Split(stream->second, record.streamIds, record.streamMasks);
    }
    Split(InheritedOf(record, streams, own[CStreamProperties::kFiles], global[CStreamProperties::kFiles]),
          record.parentFileIds, record.parentFileMasks);
    Split(InheritedOf(record, streams, own[CStreamProperties::kStream], global[CStreamProperties::kStream]),
          record.parentStreamIds, record.parentStreamMasks);
  }
}

std::map<std::uint32_t, TStreamRow> CStreamTable::Rows() {
  std::map<std::uint32_t, TStreamRow> streams;
  CStatement rows(m_db,
                  "SELECT s.id, COALESCE(s.folder_id, 0), s.name, s.description, s.is_folder, "
                  "COALESCE(s.parent_id, 0), COALESCE(l.user_id, 0), s.merge_word, s.last_parent_ref, "
                  "EXISTS (SELECT 1 FROM merge_path m WHERE m.dest_stream_id = s.id) "
                  "FROM stream s LEFT JOIN stream_lock l ON l.stream_id = s.id WHERE s.repository_id = ?1 "
                  "ORDER BY s.id");
  rows.Bind(1, m_repositoryId);
  while (rows.Step()) {
    TStreamRow row;
    WIRE::TStreamRecord& record = row.record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.parentId = static_cast<std::uint32_t>(rows.Int(1));
    record.name = rows.Text(2);
    record.description = rows.Text(3);
    record.folder = rows.Int(4) != 0;
    row.madeFrom = static_cast<std::uint32_t>(rows.Int(5));
    record.lockUserId = static_cast<std::uint32_t>(rows.Int(6));
    record.mergeWord = static_cast<std::uint32_t>(rows.Int(7));
    record.lastParentRefNo = static_cast<std::uint32_t>(rows.Int(8));
    record.pendingMerges = rows.Int(9) != 0;
    streams[record.id] = row;
  }
  return streams;
}

// The folder item of the stream's "" path; a stream made before the store
// kept one gets it now, so the id stays the same from then on.
std::uint32_t CStreamTable::RootFolderId(std::uint32_t streamId) {
  CStatement find(m_db, "SELECT id FROM file_item WHERE stream_id = ?1 AND path = '' ORDER BY id LIMIT 1");
  find.Bind(1, streamId);
  if (find.Step()) {
    return static_cast<std::uint32_t>(find.Int(0));
  }
  CStatement(m_db, "INSERT INTO file_item (stream_id, path, folder) VALUES (?1, '', 1)").Bind(1, streamId).Run();
  return static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
}

std::string CStreamTable::Path(std::uint32_t streamId) {
  const std::map<std::uint32_t, TStreamRow> streams = Rows();
  return streams.count(streamId) != 0 ? PathOf(streamId, streams) : std::string();
}

std::vector<TBytes> CStreamTable::List() {
  std::map<std::uint32_t, TStreamRow> streams = Rows();
  AddAccessLists(streams);
  std::map<std::uint32_t, std::vector<std::uint32_t>> descendants;
  for (auto& [id, row] : streams) {
    row.record.path = PathOf(id, streams);
    row.record.ancestorIds = AncestorsOf(id, streams);
    for (std::uint32_t up : row.record.ancestorIds) {
      descendants[up].push_back(id);
    }
  }
  std::vector<TBytes> records;
  for (auto& [id, row] : streams) {
    row.record.descendantIds = descendants[id];
    if (!row.record.folder) {
      row.record.rootFolderId = RootFolderId(id);
    }
    records.push_back(RecordBytes(row.record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
