#include "SRVStreamChangesetTable.h"

#include "SRVChangesetSummary.h"
#include "SRVRecordBytes.h"
#include "SRVStatement.h"
#include "SRVStreamTable.h"

namespace KOLVEX::SRV {

std::string CStreamChangesetTable::ContainsPattern(const std::string& text) {
  std::string pattern = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern + "%";
}

std::vector<TBytes> CStreamChangesetTable::List() {
  std::vector<TBytes> records;
  // Kinds other than these two list nothing: the stand-in keeps no other
  // sort of submitted changeset.
  if (m_query.kind != kAll && m_query.kind != kHistory) {
    return records;
  }
  if (m_query.kind == kHistory && m_query.streamId == 0) {
    return records;
  }
  CStatement rows(m_db, (CChangesetSummary::Select() +
                         "WHERE c.repository_id = ?1 AND (?2 = 0 OR c.stream_id = ?2) AND (?3 = '' OR "
                         "c.description LIKE ?4 ESCAPE '\\' OR c.id_text LIKE ?4 ESCAPE '\\' OR "
                         "IFNULL(k.client_name, '') LIKE ?4 ESCAPE '\\') ORDER BY c.id DESC")
                            .c_str());
  rows.Bind(1, m_repositoryId).Bind(2, m_query.streamId).Bind(3, m_query.text).Bind(4, ContainsPattern(m_query.text));
  while (rows.Step()) {
    records.push_back(RecordBytes(CChangesetSummary::Read(rows)));
  }
  if (m_query.withSource && m_query.streamId != 0) {
    AddSource(records);
  }
  return records;
}

void CStreamChangesetTable::AddSource(std::vector<TBytes>& records) {
  CStatement source(m_db,
                    "SELECT ss.source_stream_id FROM stream_source ss JOIN stream s ON s.id = ss.stream_id "
                    "WHERE ss.stream_id = ?1 AND s.repository_id = ?2");
  source.Bind(1, m_query.streamId).Bind(2, m_repositoryId);
  if (!source.Step()) {
    return;
  }
  WIRE::TChangesetSummaryRecord placeholder;
  placeholder.streamId = static_cast<std::uint32_t>(source.Int(0));
  placeholder.description = CStreamTable(m_db, m_repositoryId).Path(placeholder.streamId);
  records.push_back(RecordBytes(placeholder));
}

}  // namespace KOLVEX::SRV
