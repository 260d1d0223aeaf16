/*
 * Records who has locked a stream, which task a workspace is working on, and which tasks a
 * changeset belongs to. SetTask keeps the workspace's current task, and LinkSubmitted later copies
 * it to the changeset through TaskOf.
 */
#include "SRVStreamWork.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

// The keys set the limits: one lock holder per stream and one task per workspace, but several
// tasks per changeset.
void CStreamWork::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS stream_lock (stream_id INTEGER PRIMARY KEY, "
                   "user_id INTEGER NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS workspace_task (workspace_id INTEGER PRIMARY KEY, "
                   "task_id INTEGER NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS changeset_task (changeset_id INTEGER NOT NULL, "
                   "task_id INTEGER NOT NULL, PRIMARY KEY (changeset_id, task_id))");
}

std::optional<std::uint32_t> CStreamWork::LockOwner(std::uint32_t streamId) const {
  CStatement find(m_db, "SELECT user_id FROM stream_lock WHERE stream_id = ?1");
  find.Bind(1, streamId);
  if (!find.Step()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(find.Int(0));
}

bool CStreamWork::Lock(std::uint32_t streamId, std::uint32_t userId) {
  if (LockedByOther(streamId, userId)) {
    return false;
  }
  CStatement(m_db, "INSERT OR REPLACE INTO stream_lock (stream_id, user_id) VALUES (?1, ?2)")
      .Bind(1, streamId)
      .Bind(2, userId)
      .Run();
  return true;
}

// Only the holder can release the lock; a stream nobody has locked gives false as well.
bool CStreamWork::Unlock(std::uint32_t streamId, std::uint32_t userId) {
  const auto owner = LockOwner(streamId);
  if (!owner || *owner != userId) {
    return false;
  }
  CStatement(m_db, "DELETE FROM stream_lock WHERE stream_id = ?1").Bind(1, streamId).Run();
  return true;
}

// Task 0 deletes the row instead of storing a zero, and TaskOf returns 0 for a missing row, so 0
// means no task both ways.
void CStreamWork::SetTask(std::uint32_t workspaceId, std::uint32_t taskId) {
  if (taskId == 0) {
    CStatement(m_db, "DELETE FROM workspace_task WHERE workspace_id = ?1").Bind(1, workspaceId).Run();
    return;
  }
  CStatement(m_db, "INSERT OR REPLACE INTO workspace_task (workspace_id, task_id) VALUES (?1, ?2)")
      .Bind(1, workspaceId)
      .Bind(2, taskId)
      .Run();
}

std::uint32_t CStreamWork::TaskOf(std::uint32_t workspaceId) const {
  CStatement find(m_db, "SELECT task_id FROM workspace_task WHERE workspace_id = ?1");
  find.Bind(1, workspaceId);
  return find.Step() ? static_cast<std::uint32_t>(find.Int(0)) : 0;
}

// The link is a copy, so a later SetTask on the workspace leaves it alone. Linking the same pair
// twice is ignored rather than failing on the key.
void CStreamWork::LinkSubmitted(std::uint32_t changesetId, std::uint32_t workspaceId) {
  const std::uint32_t taskId = TaskOf(workspaceId);
  if (taskId == 0) {
    return;
  }
  CStatement(m_db, "INSERT OR IGNORE INTO changeset_task (changeset_id, task_id) VALUES (?1, ?2)")
      .Bind(1, changesetId)
      .Bind(2, taskId)
      .Run();
}

}  // namespace KOLVEX::SRV
