#include "SRVStreamChangesetTable.h"

#include "SRVChangeIntegrationTree.h"
#include "SRVChangesetSummary.h"
#include "SRVRecordList.h"
#include "SRVStatement.h"
#include "SRVStreamTable.h"

#include <memory>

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

namespace {

// The rows of a table keyed by changeset, walked newest first beside the
// listed changesets (newest first too), from the first one listed down to
// the last: one ordered pass instead of a look-up per changeset.
class CBeside {
public:
  CBeside(sqlite3* db, std::string sql) : m_db(db), m_sql(std::move(sql)) {}

  // The row of the changeset, if the table has one.
  const CStatement* Find(std::uint32_t changesetId) {
    if (!m_rows) {
      m_rows = std::make_unique<CStatement>(m_db, m_sql.c_str());
      m_rows->Bind(1, changesetId);
      Next();
    }
    while (m_more && m_key > changesetId) {
      Next();
    }
    return m_more && m_key == changesetId ? m_rows.get() : nullptr;
  }

private:
  // The row's key is kept: most listed changesets have no row here, and
  // each of them would read the waiting row's key again.
  void Next() {
    m_more = m_rows->Step();
    m_key = m_more ? m_rows->Int(0) : 0;
  }

  sqlite3* m_db;
  std::string m_sql;
  std::unique_ptr<CStatement> m_rows;
  bool m_more = false;
  long long m_key = 0;
};

}  // namespace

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
  CBeside submitters(m_db,
                     "SELECT changeset_id, user_id, time FROM changeset_user WHERE changeset_id <= ?1 "
                     "ORDER BY changeset_id DESC");
  CBeside clients(m_db,
                  "SELECT changeset_id, client_name FROM changeset_client WHERE changeset_id <= ?1 "
                  "ORDER BY changeset_id DESC");
  CBeside origins(m_db,
                  "SELECT changeset_id, workspace_id FROM changeset_origin WHERE changeset_id <= ?1 "
                  "ORDER BY changeset_id DESC");
  CChangeIntegrationTree integrations(m_db);
  // Each row goes into the list from the statements' own texts, which stay
  // as they are until those step again.
  WIRE::TChangesetSummaryView summary;
  while (rows.Step()) {
    CChangesetSummary::ReadOwn(rows, summary);
    if (const CStatement* client = clients.Find(summary.id)) {
      summary.clientName = client->TextView(1);
    }
    if (const CStatement* submitter = submitters.Find(summary.id)) {
      summary.user = UserName(static_cast<std::uint32_t>(submitter->Int(1)));
      summary.time = static_cast<std::uint32_t>(submitter->Int(2));
    }
    if (const CStatement* origin = origins.Find(summary.id)) {
      summary.ownerWorkspaceId = static_cast<std::uint32_t>(origin->Int(1));
    }
    summary.itemType = ItemType(summary.streamId);
    summary.mergedFrom = integrations.TreeOf(summary.id);
    records.Add(summary);
  }
  if (m_query.withSource && m_query.streamId != 0) {
    AddSource(records);
  }
}

// The few users of a long list are looked up once each rather than joined
// to every row. A submitter the user table no longer holds shows as its id;
// none (0) as an empty name, as everywhere else changesets are listed.
const std::string& CStreamChangesetTable::UserName(std::uint32_t userId) {
  auto found = m_userNames.find(userId);
  if (found == m_userNames.end()) {
    std::string name;
    if (userId != 0) {
      CStatement user(m_db, "SELECT name FROM user WHERE id = ?1");
      user.Bind(1, userId);
      name = user.Step() ? user.Text(0) : std::to_string(userId);
    }
    found = m_userNames.emplace(userId, std::move(name)).first;
  }
  return found->second;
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

// The least of the kinds 2 and 3 the stream's data holds, 0 for none, asked
// once per stream of the list.
std::uint32_t CStreamChangesetTable::ItemType(std::uint32_t streamId) {
  auto found = m_itemTypes.find(streamId);
  if (found == m_itemTypes.end()) {
    CStatement type(m_db,
                    "SELECT IFNULL(MIN(kind), 0) FROM stream_data WHERE stream_id = ?1 AND kind IN (2, 3) "
                    "AND repository_id = ?2");
    type.Bind(1, streamId).Bind(2, m_repositoryId);
    found = m_itemTypes.emplace(streamId, type.Step() ? static_cast<std::uint32_t>(type.Int(0)) : 0).first;
  }
  return found->second;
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
