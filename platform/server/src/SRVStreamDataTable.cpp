/*
 * Reads one stream_data row by its ID and repository together and returns it as serialized bytes,
 * or an empty list when no row matches both.
 */
#include "SRVStreamDataTable.h"

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CStreamDataTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db,
                  "SELECT id, kind, stream_id, version_id, name, description FROM stream_data "
                  "WHERE repository_id = ?1 AND id = ?2");
  rows.Bind(1, m_repositoryId).Bind(2, m_itemId);
  while (rows.Step()) {
    WIRE::TStreamDataRecord record;
    // The column numbers follow the SELECT's order, so a column added there must go last or shift
    // these.
    record.id = static_cast<std::uint32_t>(rows.Int(0));
    record.kind = static_cast<std::uint32_t>(rows.Int(1));
    record.streamId = static_cast<std::uint32_t>(rows.Int(2));
    record.versionId = static_cast<std::uint32_t>(rows.Int(3));
    record.name = rows.Text(4);
    record.description = rows.Text(5);
    records.push_back(RecordBytes(record));
  }
  return records;
}

}  // namespace KOLVEX::SRV
