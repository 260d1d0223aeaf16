#include "SRVFolderListingDetails.h"

#include <optional>

#include "SRVStatement.h"
#include "SRVUserTable.h"

namespace KOLVEX::SRV {

CFolderListingDetails::CFolderListingDetails(sqlite3* db, std::uint32_t streamId) : m_db(db) {
  CStatement locks(m_db, "SELECT file_id, user_id, client FROM file_lock WHERE stream_id = ?1");
  locks.Bind(1, streamId);
  while (locks.Step()) {
    m_lockHolders[static_cast<std::uint32_t>(locks.Int(0))] =
        Holder(static_cast<std::uint32_t>(locks.Int(1)), locks.Text(2));
  }
  CStatement changing(m_db, "SELECT DISTINCT file_id, user_id, client FROM file_changing WHERE stream_id = ?1");
  changing.Bind(1, streamId);
  while (changing.Step()) {
    m_changers[static_cast<std::uint32_t>(changing.Int(0))].insert(
        Holder(static_cast<std::uint32_t>(changing.Int(1)), changing.Text(2)));
  }
}

// A row of a store made before the client was kept names the user alone.
std::string CFolderListingDetails::Holder(std::uint32_t userId, const std::string& client) {
  if (!client.empty()) {
    return client;
  }
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_db).Find(userId);
  return (user ? user->name : std::to_string(userId)) + "@unknown";
}

std::uint32_t CFolderListingDetails::TimeOf(std::uint32_t changesetId) {
  const auto known = m_times.find(changesetId);
  if (known != m_times.end()) {
    return known->second;
  }
  CStatement time(m_db, "SELECT time FROM changeset_user WHERE changeset_id = ?1");
  time.Bind(1, changesetId);
  const auto seconds = time.Step() ? static_cast<std::uint32_t>(time.Int(0)) : 0u;
  m_times.emplace(changesetId, seconds);
  return seconds;
}

// An exclusive lock names its holder alone; else whoever changes the file
// in a workspace, in name order.
void CFolderListingDetails::Fill(WIRE::TFileItemRecord& record) {
  record.time = record.changesetId != 0 ? TimeOf(record.changesetId) : 0;
  if (record.kind != WIRE::TFileItemRecord::kFile) {
    return;
  }
  const auto lock = m_lockHolders.find(record.id);
  if (lock != m_lockHolders.end()) {
    record.state |= kLocked;
    record.lockedBy = lock->second;
    return;
  }
  const auto changers = m_changers.find(record.id);
  if (changers == m_changers.end()) {
    return;
  }
  for (const std::string& holder : changers->second) {
    record.lockedBy += (record.lockedBy.empty() ? "" : ", ") + holder;
  }
}

}  // namespace KOLVEX::SRV
