/*
 * Keeps the locks and the "being changed" marks of a stream's files in SQLite, along with the
 * submitter and time of changesets. Lock and Unlock both decide by LockOwner before they write, so
 * a lock passes from one user to another only by being given up first. SetChanging and
 * ClearChanging add and remove marks for whole lists of files, and Status merges locks and marks
 * into one record per file from the viewpoint of one user. The changeset queries leave both the
 * SQL and the reading of a row to CChangesetSummary, so the two stay in step.
 */
#include "SRVChangeState.h"

#include <set>

#include "SRVChangesetSummary.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVUserTable.h"

namespace KOLVEX::SRV {

void CChangeState::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS file_lock (stream_id INTEGER NOT NULL, file_id INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, PRIMARY KEY (stream_id, file_id))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS file_changing (stream_id INTEGER NOT NULL, file_id INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, workspace_id INTEGER NOT NULL, "
                   "PRIMARY KEY (stream_id, file_id, user_id, workspace_id))");
  // The client ("user@host") each holder logged in with, which a folder
  // listing names; rows of a store made before it say none.
  for (const char* table : {"file_lock", "file_changing"}) {
    // SQLite has no ADD COLUMN IF NOT EXISTS, and adding a column twice is an error, so it is
    // looked up first. The tables above are created without it, which means a new store gets the
    // column here as well. A NOT NULL column can only be added with a default.
    if (!CStore::HasColumn(db, table, "client")) {
      CStatement::Exec(db, (std::string("ALTER TABLE ") + table + " ADD COLUMN client TEXT NOT NULL DEFAULT ''").c_str());
    }
  }
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS changeset_user (changeset_id INTEGER PRIMARY KEY, "
                   "user_id INTEGER NOT NULL, time INTEGER NOT NULL)");
}

std::optional<std::uint32_t> CChangeState::LockOwner(std::uint32_t streamId, std::uint32_t fileId) const {
  CStatement find(m_db, "SELECT user_id FROM file_lock WHERE stream_id = ?1 AND file_id = ?2");
  find.Bind(1, streamId).Bind(2, fileId);
  return find.Step() ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(find.Int(0))) : std::nullopt;
}

bool CChangeState::Lock(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t userId,
                        const std::string& client) {
  const std::optional<std::uint32_t> owner = LockOwner(streamId, fileId);
  // Locking again is a success for the owner and changes nothing: the row keeps the client of the
  // first call.
  if (owner) {
    return *owner == userId;
  }
  CStatement(m_db, "INSERT INTO file_lock (stream_id, file_id, user_id, client) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, streamId)
      .Bind(2, fileId)
      .Bind(3, userId)
      .Bind(4, client)
      .Run();
  return true;
}

bool CChangeState::Unlock(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t userId) {
  // Comparing the optional with a plain id covers both refusals: an empty optional equals no id,
  // so a free file gives false just as another user's lock does.
  if (LockOwner(streamId, fileId) != userId) {
    return false;
  }
  CStatement(m_db, "DELETE FROM file_lock WHERE stream_id = ?1 AND file_id = ?2").Bind(1, streamId).Bind(2, fileId).Run();
  return true;
}

std::map<std::uint32_t, std::uint32_t> CChangeState::Locks(std::uint32_t streamId) const {
  std::map<std::uint32_t, std::uint32_t> locks;
  CStatement rows(m_db, "SELECT file_id, user_id FROM file_lock WHERE stream_id = ?1");
  rows.Bind(1, streamId);
  while (rows.Step()) {
    locks[static_cast<std::uint32_t>(rows.Int(0))] = static_cast<std::uint32_t>(rows.Int(1));
  }
  return locks;
}

void CChangeState::SetChanging(std::uint32_t streamId, const std::vector<std::uint32_t>& fileIds,
                               std::uint32_t userId, std::uint32_t workspaceId, bool changing,
                               const std::string& client) {
  // Takes away the marks of this one workspace; the user's marks from other workspaces stay. The
  // client plays no part here.
  if (!changing) {
    CStatement(m_db,
               "DELETE FROM file_changing WHERE stream_id = ?1 AND user_id = ?3 AND workspace_id = ?4 "
               "AND file_id IN (SELECT value FROM json_each(?2))")
        .Bind(1, streamId)
        .Bind(2, IdArray(fileIds))
        .Bind(3, userId)
        .Bind(4, workspaceId)
        .Run();
    return;
  }
  // json_each turns the array of ids into rows, so one statement serves the whole list and an
  // empty list inserts nothing. OR IGNORE makes marking a file twice harmless and keeps the client
  // stored with the first mark.
  CStatement(m_db,
             "INSERT OR IGNORE INTO file_changing (stream_id, file_id, user_id, workspace_id, client) "
             "SELECT ?1, value, ?3, ?4, ?5 FROM json_each(?2)")
      .Bind(1, streamId)
      .Bind(2, IdArray(fileIds))
      .Bind(3, userId)
      .Bind(4, workspaceId)
      .Bind(5, client)
      .Run();
}

// Names no workspace, unlike SetChanging: the marks of these files go for all of the user's
// workspaces on the stream.
void CChangeState::ClearChanging(std::uint32_t streamId, std::uint32_t userId,
                                 const std::vector<std::uint32_t>& fileIds) {
  CStatement(m_db,
             "DELETE FROM file_changing WHERE stream_id = ?1 AND user_id = ?3 "
             "AND file_id IN (SELECT value FROM json_each(?2))")
      .Bind(1, streamId)
      .Bind(2, IdArray(fileIds))
      .Bind(3, userId)
      .Run();
}

// A user without a record is shown by number, so a lock or mark always has a name to show.
std::string CChangeState::UserName(std::uint32_t userId) const {
  const std::optional<WIRE::TUserRecord> user = CUserTable(m_db).Find(userId);
  return user ? user->name : std::to_string(userId);
}

std::vector<WIRE::TFileStatusRecord> CChangeState::Status(std::uint32_t streamId, std::uint32_t userId) const {
  std::map<std::uint32_t, WIRE::TFileStatusRecord> files;
  std::map<std::uint32_t, std::set<std::string>> others;
  std::map<std::uint32_t, std::string> names;
  // Looks each user up once per call, however many files they hold. The reference it returns stays
  // valid while more names are added, since a std::map does not move its entries.
  const auto nameOf = [&](std::uint32_t user) -> const std::string& {
    auto it = names.find(user);
    return it != names.end() ? it->second : names.emplace(user, UserName(user)).first->second;
  };
  CStatement locks(m_db, "SELECT file_id, user_id FROM file_lock WHERE stream_id = ?1");
  locks.Bind(1, streamId);
  while (locks.Step()) {
    const auto fileId = static_cast<std::uint32_t>(locks.Int(0));
    const auto owner = static_cast<std::uint32_t>(locks.Int(1));
    WIRE::TFileStatusRecord& status = files[fileId];
    status.fileId = fileId;
    status.lockUser = nameOf(owner);
    status.lockedByMe = owner == userId;
    // The owner is named in lockUser in any case; usedBy is for the others, so the caller's own
    // lock stays out of it.
    if (owner != userId) {
      others[fileId].insert(status.lockUser);
    }
  }
  // The same user can change a file in several workspaces, which are separate rows; DISTINCT makes
  // them one.
  CStatement changing(m_db, "SELECT DISTINCT file_id, user_id FROM file_changing WHERE stream_id = ?1");
  changing.Bind(1, streamId);
  while (changing.Step()) {
    const auto fileId = static_cast<std::uint32_t>(changing.Int(0));
    const auto user = static_cast<std::uint32_t>(changing.Int(1));
    // Creates the record of a file that is changed but not locked, and does so before the user is
    // compared. A file that only the caller changes is therefore listed too, with an empty usedBy.
    files[fileId].fileId = fileId;
    if (user != userId) {
      others[fileId].insert(nameOf(user));
    }
  }
  std::vector<WIRE::TFileStatusRecord> list;
  // The map gives the files in the order of their ids, and the set gives each name once, sorted.
  // If bob locks a file and both bob and ann change it, a third user sees "ann, bob".
  for (auto& [fileId, status] : files) {
    for (const std::string& name : others[fileId]) {
      status.usedBy += (status.usedBy.empty() ? "" : ", ") + name;
    }
    list.push_back(status);
  }
  return list;
}

// One row per changeset: noting it again replaces both the user and the time.
void CChangeState::NoteSubmitter(std::uint32_t changesetId, std::uint32_t userId, std::uint32_t time) {
  CStatement(m_db, "INSERT OR REPLACE INTO changeset_user (changeset_id, user_id, time) VALUES (?1, ?2, ?3)")
      .Bind(1, changesetId)
      .Bind(2, userId)
      .Bind(3, time)
      .Run();
}

// The number given is itself left out, so a caller can pass the last one it has seen. SQLite
// numbers the rows from 1, so 0 asks for the whole stream.
std::vector<WIRE::TChangesetSummaryRecord> CChangeState::Changesets(std::uint32_t streamId, std::uint32_t after) const {
  std::vector<WIRE::TChangesetSummaryRecord> list;
  CStatement rows(m_db, (CChangesetSummary::Select() + "WHERE c.stream_id = ?1 AND c.id > ?2 ORDER BY c.id").c_str());
  rows.Bind(1, streamId).Bind(2, after);
  while (rows.Step()) {
    list.push_back(CChangesetSummary::Read(rows));
  }
  return list;
}

std::optional<WIRE::TChangesetSummaryRecord> CChangeState::Changeset(std::uint32_t changesetId) const {
  // Kept: a file's history asks for the changeset of each of its revisions.
  static const std::string sql = CChangesetSummary::Select() + "WHERE c.id = ?1";
  CStatement rows(m_db, sql.c_str(), CStatement::TKept());
  rows.Bind(1, changesetId);
  if (!rows.Step()) {
    return std::nullopt;
  }
  return CChangesetSummary::Read(rows);
}

}  // namespace KOLVEX::SRV
