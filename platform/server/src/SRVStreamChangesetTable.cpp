#include "SRVStreamChangesetTable.h"

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CStreamChangesetTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT id, id_text, stream_id, description, display_text FROM changeset "
                  "WHERE repository_id = ?1 AND stream_id = ?2 ORDER BY id DESC");
  rows.Bind(1, m_repositoryId).Bind(2, m_streamId);
  while (rows.Step()) {
    WIRE::TChangesetRecord record;
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.idText = rows.Text(1);
    record.streamId = static_cast<std::uint32_t>(rows.Int(2));
    record.description = rows.Text(3);
    record.displayText = rows.Text(4);
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
