#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {


// What the workspaces change on a stream between submits: who locks which
// file, which user's workspace is changing which file, and who submitted
// each changeset when.
class CChangeState {
public:
  explicit CChangeState(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The lock's owner, nothing when the file is free.
  std::optional<std::uint32_t> LockOwner(std::uint32_t streamId, std::uint32_t fileId) const;
  // False when another user holds the lock (or, unlocking, when the caller
  // holds none).
  // client: the holder's "user@host", which folder listings name.
  bool Lock(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t userId, const std::string& client = "");
  bool Unlock(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t userId);
  // Every lock of the stream: the file's id, the owner's.
  std::map<std::uint32_t, std::uint32_t> Locks(std::uint32_t streamId) const;
  void SetChanging(std::uint32_t streamId, const std::vector<std::uint32_t>& fileIds, std::uint32_t userId,
                   std::uint32_t workspaceId, bool changing, const std::string& client = "");
  // The user's workspace changes none of the files any more.
  void ClearChanging(std::uint32_t streamId, std::uint32_t userId, const std::vector<std::uint32_t>& fileIds);
  // Every file of the stream that is locked or being changed, as the user
  // sees it.
  std::vector<WIRE::TFileStatusRecord> Status(std::uint32_t streamId, std::uint32_t userId) const;

  void NoteSubmitter(std::uint32_t changesetId, std::uint32_t userId, std::uint32_t time);
  // The stream's changesets after the one given, oldest first.
  std::vector<WIRE::TChangesetSummaryRecord> Changesets(std::uint32_t streamId, std::uint32_t after) const;
  // One changeset by its number, whichever stream it is of.
  std::optional<WIRE::TChangesetSummaryRecord> Changeset(std::uint32_t changesetId) const;

private:
  std::string UserName(std::uint32_t userId) const;

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
