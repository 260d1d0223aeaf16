/*
 * Stores started merges in two tables, one row per merge and one per changeset it brings, and
 * turns a stored merge into links when its changeset is submitted. Insert writes a merge, Find
 * reads it back with its changesets, and Submitted records the links and then deletes it. MapPath
 * translates source paths to destination paths for both the plan and the submit, so the two agree
 * on which file is meant. No method opens a transaction, so a caller that needs several statements
 * as one step has to open it.
 */
#include "SRVWorkspaceMergeTable.h"

#include "SRVChangeTable.h"
#include "SRVMergeRules.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CWorkspaceMergeTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS workspace_merge (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "workspace_id INTEGER NOT NULL, user_id INTEGER NOT NULL, source_stream_id INTEGER NOT NULL, "
                   "dest_stream_id INTEGER NOT NULL, source_folder TEXT NOT NULL, dest_folder TEXT NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS workspace_merge_change (merge_id INTEGER NOT NULL, "
                   "changeset_id INTEGER NOT NULL, PRIMARY KEY (merge_id, changeset_id))");
}

std::uint32_t CWorkspaceMergeTable::Insert(const TMerge& merge) {
  CStatement(m_db,
             "INSERT INTO workspace_merge (repository_id, workspace_id, user_id, source_stream_id, dest_stream_id, "
             "source_folder, dest_folder) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, merge.repositoryId)
      .Bind(2, merge.workspaceId)
      .Bind(3, merge.userId)
      .Bind(4, merge.sourceStreamId)
      .Bind(5, merge.destStreamId)
      .Bind(6, merge.sourceFolder)
      .Bind(7, merge.destFolder)
      .Run();
  // Has to be read before the loop below: its inserts go to another table on the same connection
  // and would replace the last row id.
  const long long id = CStatement::LastInsertId(m_db);
  for (const std::uint32_t changeset : merge.changesets) {
    // OR IGNORE lets a changeset that is listed twice pass without breaking the primary key.
    CStatement(m_db, "INSERT OR IGNORE INTO workspace_merge_change (merge_id, changeset_id) VALUES (?1, ?2)")
        .Bind(1, id)
        .Bind(2, changeset)
        .Run();
  }
  return static_cast<std::uint32_t>(id);
}

std::optional<CWorkspaceMergeTable::TMerge> CWorkspaceMergeTable::Find(std::uint32_t id) const {
  CStatement find(m_db,
                  "SELECT id, repository_id, workspace_id, user_id, source_stream_id, dest_stream_id, source_folder, "
                  "dest_folder FROM workspace_merge WHERE id = ?1");
  find.Bind(1, id);
  if (!find.Step()) {
    return std::nullopt;
  }
  TMerge merge;
  merge.id = static_cast<std::uint32_t>(find.Int(0));
  merge.repositoryId = static_cast<std::uint32_t>(find.Int(1));
  merge.workspaceId = static_cast<std::uint32_t>(find.Int(2));
  merge.userId = static_cast<std::uint32_t>(find.Int(3));
  merge.sourceStreamId = static_cast<std::uint32_t>(find.Int(4));
  merge.destStreamId = static_cast<std::uint32_t>(find.Int(5));
  merge.sourceFolder = find.Text(6);
  merge.destFolder = find.Text(7);
  // The ascending order matches the order in which the plan lists a merge's changesets.
  CStatement rows(m_db, "SELECT changeset_id FROM workspace_merge_change WHERE merge_id = ?1 ORDER BY changeset_id");
  rows.Bind(1, id);
  while (rows.Step()) {
    merge.changesets.push_back(static_cast<std::uint32_t>(rows.Int(0)));
  }
  return merge;
}

void CWorkspaceMergeTable::Delete(std::uint32_t id) {
  CStatement(m_db, "DELETE FROM workspace_merge_change WHERE merge_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM workspace_merge WHERE id = ?1").Bind(1, id).Run();
}

void CWorkspaceMergeTable::DeleteRepository(std::uint32_t repositoryId) {
  // The changeset rows go first, because the subquery finds them through the merge rows that the
  // next statement removes.
  CStatement(m_db,
             "DELETE FROM workspace_merge_change WHERE merge_id IN "
             "(SELECT id FROM workspace_merge WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(m_db, "DELETE FROM workspace_merge WHERE repository_id = ?1").Bind(1, repositoryId).Run();
}

std::optional<std::string> CWorkspaceMergeTable::MapPath(const TMerge& merge, const std::string& sourcePath) {
  std::string rest = sourcePath;
  if (!merge.sourceFolder.empty()) {
    // The slash keeps a sibling folder with the same beginning out. With source folder "src" and
    // destination folder "lib/core", "src/a.cpp" becomes "lib/core/a.cpp", while "src2/a.cpp" maps
    // to nothing.
    const std::string prefix = merge.sourceFolder + "/";
    if (sourcePath.compare(0, prefix.size(), prefix) != 0) {
      return std::nullopt;
    }
    rest = sourcePath.substr(prefix.size());
  }
  return merge.destFolder.empty() ? rest : merge.destFolder + "/" + rest;
}

void CWorkspaceMergeTable::Submitted(const TMerge& merge, std::uint32_t changesetId,
                                     const std::set<std::string>& submittedPaths) {
  CChangeTable changes(m_db);
  CMergeRules rules(m_db);
  // A rollback takes a change back out of its own stream: nothing came
  // from anywhere.
  for (const std::uint32_t source : merge.sourceStreamId == merge.destStreamId ? std::vector<std::uint32_t>()
                                                                                : merge.changesets) {
    std::uint32_t items = 0;
    // Counts the changeset's items that map onto a submitted path. If two of its three items were
    // submitted, the link carries 2; if none were, no link is written.
    for (const CChangeTable::TItem& item : changes.Items(source)) {
      const std::optional<std::string> path = MapPath(merge, item.path);
      items += path && submittedPaths.count(*path) != 0 ? 1 : 0;
    }
    // A merge by issue brings changesets of several streams: each is
    // linked from its own.
    const std::optional<CChangeTable::TChangeset> change = changes.Find(source);
    if (items > 0 && change) {
      rules.Merged(source, change->streamId, merge.destStreamId, changesetId, items);
    }
  }
  // The record goes for a rollback too, even though the loop above wrote no links for it.
  Delete(merge.id);
}

}  // namespace KOLVEX::SRV
