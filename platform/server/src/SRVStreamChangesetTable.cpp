#include "SRVStreamChangesetTable.h"

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

TBytes CStreamChangesetTable::Record(const CStatement& row) {
  WIRE::TChangesetRecord record;
  record.id = static_cast<std::uint32_t>(row.Int(0));
  record.idText = row.Text(1);
  record.streamId = static_cast<std::uint32_t>(row.Int(2));
  record.description = row.Text(3);
  record.displayText = row.Text(4);
  return RecordBytes(record);
}

std::vector<TBytes> CStreamChangesetTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, (std::string(kColumns) +
                         "FROM changeset c WHERE c.repository_id = ?1 AND c.stream_id = ?2 ORDER BY c.id DESC")
                            .c_str());
  rows.Bind(1, m_repositoryId).Bind(2, m_streamId);
  while (rows.Step()) {
    records.push_back(Record(rows));
  }
  return records;
}

}  // namespace KOLVEX::SRV
