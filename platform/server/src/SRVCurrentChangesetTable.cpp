/*
 * Stores the changesets that users hold but have not submitted, as one row in current_changeset
 * and one in current_item for each file. Hold finds a changeset by workspace, user and local
 * number, while List, Items, Owner and Delete work with the row's id. Hold and Release both take
 * files out through RemoveItems and finish with DropEmpty, so a changeset lasts only as long as it
 * has files. Paths and revisions are not stored; Items looks them up in the stream's snapshot.
 */
#include "SRVCurrentChangesetTable.h"

#include <ctime>
#include <map>

#include "SRVChangesetSummary.h"
#include "SRVFileTree.h"
#include "SRVRowHelpers.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

// The UNIQUE columns are the conflict target of Hold and must stay the same as there. The key of
// current_item only stops a file from being listed twice in one changeset; keeping it out of a
// second one is the work of RemoveItems.
void CCurrentChangesetTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS current_changeset (id INTEGER PRIMARY KEY, "
                   "repository_id INTEGER NOT NULL, stream_id INTEGER NOT NULL, workspace_id INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, local_number INTEGER NOT NULL, description TEXT NOT NULL, "
                   "client_name TEXT NOT NULL, time INTEGER NOT NULL, "
                   "UNIQUE (workspace_id, user_id, local_number))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS current_item (changeset_id INTEGER NOT NULL, "
                   "file_id INTEGER NOT NULL, PRIMARY KEY (changeset_id, file_id))");
}

void CCurrentChangesetTable::Hold(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId,
                                  const TLocal& local, const std::string& clientName,
                                  const std::vector<std::uint32_t>& fileIds) {
  // Selecting from stream fills in the repository and inserts nothing for an unknown stream. Its
  // WHERE also keeps SQLite from reading ON CONFLICT as a join condition. Holding the same local
  // number again renews only the description and client name; id, stream and time stay.
  CStatement(m_db,
             "INSERT INTO current_changeset (repository_id, stream_id, workspace_id, user_id, local_number, "
             "description, client_name, time) SELECT repository_id, id, ?2, ?3, ?4, ?5, ?6, ?7 FROM stream "
             "WHERE id = ?1 ON CONFLICT (workspace_id, user_id, local_number) DO UPDATE SET "
             "description = excluded.description, client_name = excluded.client_name")
      .Bind(1, streamId)
      .Bind(2, workspaceId)
      .Bind(3, userId)
      .Bind(4, local.number)
      .Bind(5, local.description)
      .Bind(6, clientName)
      .Bind(7, static_cast<long long>(std::time(nullptr)))
      .Run();
  // A file is held in one local changeset of a workspace at a time.
  RemoveItems(streamId, workspaceId, userId, fileIds);
  // Adds to what the changeset already holds; files not named in this call stay in it. OR IGNORE
  // passes over an id given twice.
  CStatement(m_db,
             "INSERT OR IGNORE INTO current_item (changeset_id, file_id) SELECT c.id, j.value "
             "FROM current_changeset c, json_each(?4) j WHERE c.workspace_id = ?1 AND c.user_id = ?2 "
             "AND c.local_number = ?3")
      .Bind(1, workspaceId)
      .Bind(2, userId)
      .Bind(3, local.number)
      .Bind(4, IdArray(fileIds))
      .Run();
  // Must follow the insert, or the new changeset would go as well. If file 7 was all that local
  // changeset 1 held and it moves to 2, changeset 1 is deleted here. A new changeset held with no
  // files goes at once too.
  DropEmpty();
}

void CCurrentChangesetTable::Release(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId,
                                     const std::vector<std::uint32_t>& fileIds) {
  RemoveItems(streamId, workspaceId, userId, fileIds);
  DropEmpty();
}

void CCurrentChangesetTable::RemoveItems(std::uint32_t streamId, std::uint32_t workspaceId, std::uint32_t userId,
                                     const std::vector<std::uint32_t>& fileIds) {
  // Workspace 0 stands for all of them: with 0, a file leaves every changeset of the user on the
  // stream, with 2 only those of workspace 2. Ids that are not held match nothing.
  CStatement(m_db,
             "DELETE FROM current_item WHERE file_id IN (SELECT value FROM json_each(?4)) AND changeset_id IN "
             "(SELECT id FROM current_changeset WHERE stream_id = ?1 AND user_id = ?3 "
             "AND (?2 = 0 OR workspace_id = ?2))")
      .Bind(1, streamId)
      .Bind(2, workspaceId)
      .Bind(3, userId)
      .Bind(4, IdArray(fileIds))
      .Run();
}

void CCurrentChangesetTable::DropEmpty() {
  CStatement(m_db,
             "DELETE FROM current_changeset WHERE NOT EXISTS "
             "(SELECT 1 FROM current_item i WHERE i.changeset_id = current_changeset.id)")
      .Run();
}

// Stream 0 lists the whole repository. ReadHeld gets the row itself, so the order of the columns
// must stay in step with it.
std::vector<WIRE::TChangesetSummaryRecord> CCurrentChangesetTable::List(std::uint32_t repositoryId,
                                                                        std::uint32_t streamId) const {
  std::vector<WIRE::TChangesetSummaryRecord> list;
  CStatement rows(m_db,
                  "SELECT c.id, c.description, c.time, (SELECT COUNT(*) FROM current_item i WHERE "
                  "i.changeset_id = c.id), c.stream_id, c.client_name, c.user_id, c.workspace_id "
                  "FROM current_changeset c WHERE c.repository_id = ?1 AND (?2 = 0 OR c.stream_id = ?2) ORDER BY c.id");
  rows.Bind(1, repositoryId).Bind(2, streamId);
  while (rows.Step()) {
    list.push_back(CChangesetSummary::ReadHeld(rows));
  }
  return list;
}

std::vector<WIRE::TChangeItemRecord> CCurrentChangesetTable::Items(std::uint32_t repositoryId,
                                                                   std::uint32_t id) const {
  // An id that belongs to another repository finds no row and gives an empty list.
  CStatement head(m_db, "SELECT stream_id, user_id, time FROM current_changeset WHERE id = ?1 AND repository_id = ?2");
  head.Bind(1, id).Bind(2, repositoryId);
  if (!head.Step()) {
    return {};
  }
  const auto streamId = static_cast<std::uint32_t>(head.Int(0));
  const auto userId = static_cast<std::uint32_t>(head.Int(1));
  const auto time = static_cast<std::uint32_t>(head.Int(2));
  std::map<std::uint32_t, const CFileTree::TItem*> byId;
  // byId points into this snapshot, so it has to stay in scope until the last record is filled.
  const auto snapshot = CFileTree(m_db).Snapshot(streamId);
  for (const CFileTree::TItem& item : *snapshot) {
    byId[item.id] = &item;
  }
  std::vector<WIRE::TChangeItemRecord> items;
  // Looks only for a lock of the changeset's own user on its stream; a lock held by somebody else
  // does not set kExclusive.
  CStatement rows(m_db,
                  "SELECT i.file_id, EXISTS (SELECT 1 FROM file_lock l WHERE l.stream_id = ?2 AND "
                  "l.file_id = i.file_id AND l.user_id = ?3) FROM current_item i WHERE i.changeset_id = ?1 "
                  "ORDER BY i.file_id");
  rows.Bind(1, id).Bind(2, streamId).Bind(3, userId);
  std::uint32_t position = 0;
  while (rows.Step()) {
    WIRE::TChangeItemRecord record;
    record.changesetId = id;
    record.changesetText = std::to_string(id);
    // Counts from 1 in the order of the file ids: files 4 and 9 get positions 1 and 2.
    record.position = ++position;
    record.type = WIRE::TChangeItemRecord::kEdit;
    record.fileId = static_cast<std::uint32_t>(rows.Int(0));
    const auto found = byId.find(record.fileId);
    // A held file that the snapshot no longer has keeps its record, with path, folder, base
    // revision and MIME type left at their defaults.
    if (found != byId.end()) {
      record.path = found->second->path;
      record.folderId = found->second->parentId;
      record.baseRevision = found->second->last.revision;
      record.mimeType = found->second->mimeType;
    }
    record.lockFlags = kBeingChanged | kCheckedOut | (rows.Int(1) != 0 ? kExclusive : 0);
    record.time = time;
    items.push_back(record);
  }
  return items;
}

std::uint32_t CCurrentChangesetTable::Owner(std::uint32_t repositoryId, std::uint32_t id,
                                            std::string& clientName) const {
  CStatement row(m_db, "SELECT user_id, client_name FROM current_changeset WHERE id = ?1 AND repository_id = ?2");
  row.Bind(1, id).Bind(2, repositoryId);
  // 0 means not found, and clientName is then left as the caller passed it.
  if (!row.Step()) {
    return 0;
  }
  clientName = row.Text(1);
  return static_cast<std::uint32_t>(row.Int(0));
}

void CCurrentChangesetTable::Delete(std::uint32_t id) {
  // No foreign key ties the tables, so the items must be deleted as well. SQLite can give a freed
  // id to a later row, which would then inherit any items left behind.
  CStatement(m_db, "DELETE FROM current_item WHERE changeset_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM current_changeset WHERE id = ?1").Bind(1, id).Run();
}

void CCurrentChangesetTable::SeedDemo(std::uint32_t devStreamId, std::uint32_t leadId, std::uint32_t time) {
  std::map<std::string, std::uint32_t> ids;
  for (const CFileTree::TItem& item : *CFileTree(m_db).Snapshot(devStreamId)) {
    ids[item.path] = item.id;
  }
  // Both paths must exist in the stream, as operator[] gives id 0 for a missing one.
  const std::vector<std::uint32_t> files = {ids["a.txt"], ids["dir/a.txt"]};
  Hold(devStreamId, 0, leadId, {1, "Update the greeting"}, "lead@buildhost", files);
  // Hold stamps a new changeset with the current time; this puts the given one in its place, on
  // every changeset of that user.
  CStatement(m_db, "UPDATE current_changeset SET time = ?1 WHERE user_id = ?2").Bind(1, time).Bind(2, leadId).Run();
}

}  // namespace KOLVEX::SRV
