#include "SRVChangesetItemTable.h"

#include <map>

#include "SRVFileTree.h"
#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

std::uint16_t TypeOf(const std::string& action) {
  if (action == "add") {
    return WIRE::TChangeItemRecord::kAdd;
  }
  return action == "delete" ? WIRE::TChangeItemRecord::kDelete : WIRE::TChangeItemRecord::kEdit;
}

}  // namespace

std::vector<TBytes> CChangesetItemTable::List() {
  CStatement changeset(m_db,
                       "SELECT id, stream_id, id_text FROM changeset WHERE repository_id = ?1 AND id_text = ?2 "
                       "ORDER BY id LIMIT 1");
  changeset.Bind(1, m_repositoryId).Bind(2, m_idText);
  if (!changeset.Step()) {
    return {};
  }
  WIRE::TChangeItemRecord record;
  record.changesetId = static_cast<std::uint32_t>(changeset.Int(0));
  record.changesetText = changeset.Text(2);
  // The stream's listing gives every path its id for good, a deleted
  // file's included.
  std::map<std::string, std::uint32_t> ids;
  for (const CFileTree::TItem& item : *CFileTree(m_db).Snapshot(static_cast<std::uint32_t>(changeset.Int(1)))) {
    if (!item.folder) {
      ids[item.path] = item.id;
    }
  }
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT position, path, action FROM change_item WHERE changeset_id = ?1 ORDER BY position");
  rows.Bind(1, record.changesetId);
  while (rows.Step()) {
    record.position = static_cast<std::uint32_t>(rows.Int(0)) + 1;
    record.path = rows.Text(1);
    record.type = TypeOf(rows.Text(2));
    const auto id = ids.find(record.path);
    record.fileId = id != ids.end() ? id->second : 0;
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
