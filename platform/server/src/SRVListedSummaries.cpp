#include "SRVListedSummaries.h"

#include "SRVChangesetSummary.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

CListedSummaries::CListedSummaries(sqlite3* db, std::uint32_t repositoryId)
    : m_db(db),
      m_repositoryId(repositoryId),
      m_submitters(db,
                   "SELECT changeset_id, user_id, time FROM changeset_user WHERE changeset_id <= ?1 "
                   "ORDER BY changeset_id DESC"),
      m_clients(db,
                "SELECT changeset_id, client_name FROM changeset_client WHERE changeset_id <= ?1 "
                "ORDER BY changeset_id DESC"),
      m_origins(db,
                "SELECT changeset_id, workspace_id FROM changeset_origin WHERE changeset_id <= ?1 "
                "ORDER BY changeset_id DESC"),
      m_integrations(db) {}

void CListedSummaries::Read(const CStatement& rows, WIRE::TChangesetSummaryView& summary) {
  CChangesetSummary::ReadOwn(rows, summary);
  if (const CStatement* client = m_clients.Find(summary.id)) {
    summary.clientName = client->TextView(1);
  }
  if (const CStatement* submitter = m_submitters.Find(summary.id)) {
    summary.user = UserName(static_cast<std::uint32_t>(submitter->Int(1)));
    summary.time = static_cast<std::uint32_t>(submitter->Int(2));
  }
  if (const CStatement* origin = m_origins.Find(summary.id)) {
    summary.ownerWorkspaceId = static_cast<std::uint32_t>(origin->Int(1));
  }
  summary.itemType = ItemType(summary.streamId);
  summary.mergedFrom = m_integrations.TreeOf(summary.id);
}

// The few users of a long list are looked up once each rather than joined
// to every row. A submitter the user table no longer holds shows as its id;
// none (0) as an empty name, as everywhere else changesets are listed.
const std::string& CListedSummaries::UserName(std::uint32_t userId) {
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

// The least of the kinds 2 and 3 the stream's data holds, 0 for none, asked
// once per stream of the list.
std::uint32_t CListedSummaries::ItemType(std::uint32_t streamId) {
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

}  // namespace KOLVEX::SRV
