#include "SRVStreamChangesetTable.h"

#include "SRVChangesetSummary.h"
#include "SRVListedSummaries.h"
#include "SRVRecordList.h"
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
  CRecordList records;
  ListInto(records);
  return records.Split();
}

void CStreamChangesetTable::ListInto(CRecordList& records) {
  // Kinds other than these two list nothing: the stand-in keeps no other
  // sort of submitted changeset.
  if (m_query.kind != kAll && m_query.kind != kHistory && m_query.kind != kOne) {
    return;
  }
  if (m_query.kind == kHistory && m_query.streamId == 0) {
    return;
  }
  CStatement rows(m_db, (CChangesetSummary::SelectOwn() + Condition() + " ORDER BY c.id DESC").c_str());
  rows.Bind(1, m_repositoryId);
  if (m_query.streamId != 0) {
    rows.Bind(2, m_query.streamId);
  }
  if (!m_query.text.empty()) {
    rows.Bind(3, ContainsPattern(m_query.text));
  }
  if (m_query.kind == kOne) {
    rows.Bind(4, m_query.changesetId);
  }
  CListedSummaries summaries(m_db, m_repositoryId);
  // Each row goes into the list from the statements' own texts, which stay
  // as they are until those step again.
  WIRE::TChangesetSummaryView summary;
  while (rows.Step()) {
    summaries.Read(rows, summary);
    records.Add(summary);
  }
  if (m_query.withSource && m_query.streamId != 0) {
    AddSource(records);
  }
}

// Only the tests the query needs, so that a row of a long list meets no
// test of a value it was not asked for.
std::string CStreamChangesetTable::Condition() const {
  std::string condition = "WHERE c.repository_id = ?1";
  if (m_query.streamId != 0) {
    condition += " AND c.stream_id = ?2";
  }
  if (m_query.kind == kOne) {
    condition += " AND c.id = ?4";
  }
  // The listed rows' clients are read beside them in one ordered walk;
  // here a client is looked up only for a row its own texts did not
  // match, where a join would seek one for every row the scan meets.
  if (!m_query.text.empty()) {
    condition += " AND (c.description LIKE ?3 ESCAPE '\\' OR c.id_text LIKE ?3 ESCAPE '\\' OR "
                 "IFNULL((SELECT k.client_name FROM changeset_client k WHERE k.changeset_id = c.id), '') "
                 "LIKE ?3 ESCAPE '\\')";
  }
  return condition;
}

// The row reads as the point the stream was made at: the source's
// changeset with its reference, client and time, the source's path as its
// description; number 0, since it is no changeset of this stream.
void CStreamChangesetTable::AddSource(CRecordList& records) {
  CStatement source(m_db,
                    "SELECT ss.source_stream_id, ss.source_changeset_id FROM stream_source ss "
                    "JOIN stream s ON s.id = ss.stream_id WHERE ss.stream_id = ?1 AND s.repository_id = ?2");
  source.Bind(1, m_query.streamId).Bind(2, m_repositoryId);
  if (!source.Step()) {
    return;
  }
  WIRE::TChangesetSummaryRecord placeholder;
  placeholder.streamId = static_cast<std::uint32_t>(source.Int(0));
  CStatement point(m_db, (CChangesetSummary::Select() + "WHERE c.id = ?1 AND c.repository_id = ?2").c_str());
  point.Bind(1, source.Int(1)).Bind(2, m_repositoryId);
  if (point.Step()) {
    const WIRE::TChangesetSummaryRecord made = CChangesetSummary::Read(point);
    placeholder.idText = made.idText;
    placeholder.user = made.user;
    placeholder.clientName = made.clientName;
    placeholder.time = made.time;
  }
  placeholder.description = CStreamTable(m_db, m_repositoryId).Path(placeholder.streamId);
  records.Add(placeholder);
}

}  // namespace KOLVEX::SRV
