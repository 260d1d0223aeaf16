#pragma once

#include <cstdint>
#include <optional>

struct sqlite3;

namespace KOLVEX::SRV {

// What a workspace asks of its stream beyond files: a lock on the whole
// stream (other users' submits are refused while it holds) and the task
// the workspace works on, and the tasks its submitted changesets were
// made for.
class CStreamWork {
public:
  // The answer to a stream another user locks.
  static constexpr std::uint8_t kStreamLocked = 10;

  explicit CStreamWork(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The user who locks the stream, nothing when it is free.
  std::optional<std::uint32_t> LockOwner(std::uint32_t streamId) const;
  bool LockedByOther(std::uint32_t streamId, std::uint32_t userId) const {
    const auto owner = LockOwner(streamId);
    return owner && *owner != userId;
  }
  // False when another user holds the lock (or, unlocking, when the caller
  // holds none).
  bool Lock(std::uint32_t streamId, std::uint32_t userId);
  bool Unlock(std::uint32_t streamId, std::uint32_t userId);

  void SetTask(std::uint32_t workspaceId, std::uint32_t taskId);
  // 0 for none.
  std::uint32_t TaskOf(std::uint32_t workspaceId) const;
  // A changeset submitted from a workspace that works on a task stays
  // linked to that task, whatever the workspace works on later.
  void LinkSubmitted(std::uint32_t changesetId, std::uint32_t workspaceId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
