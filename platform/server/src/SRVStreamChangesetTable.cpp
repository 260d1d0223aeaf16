#include "SRVStreamChangesetTable.h"

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CStreamChangesetTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT c.id, c.id_text, c.stream_id, c.description, c.display_text, IFNULL(u.time, 0), "
                  "IFNULL(o.workspace_id, 0) FROM changeset c LEFT JOIN changeset_user u ON u.changeset_id = c.id "
                  "LEFT JOIN changeset_origin o ON o.changeset_id = c.id "
                  "WHERE c.repository_id = ?1 AND c.stream_id = ?2 ORDER BY c.id DESC");
  rows.Bind(1, m_repositoryId).Bind(2, m_streamId);
  while (rows.Step()) {
    WIRE::TChangesetRecord record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.idText = rows.Text(1);
    record.streamId = static_cast<std::uint32_t>(rows.Int(2));
    record.description = rows.Text(3);
    record.displayText = rows.Text(4);
    record.time = static_cast<std::uint32_t>(rows.Int(5));
    record.workspaceId = static_cast<std::uint32_t>(rows.Int(6));
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
