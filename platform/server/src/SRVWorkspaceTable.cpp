/*
 * Stores client workspaces in two SQLite tables, one row per workspace and one row per folder
 * mapping, and joins them again in TWorkspace. The writing methods bind values straight into SQL,
 * and both Add and Update hand the mappings to PutMaps inside their transaction. Reads go the
 * other way: Row turns a result row into a workspace without mappings, then Maps fills those in.
 * No foreign key ties the tables together, so the code itself must remove mappings along with
 * their workspace.
 */
#include "SRVWorkspaceTable.h"

#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

void CWorkspaceTable::CreateTables(sqlite3* db) {
  // An existing table is left untouched, so a column added here does not reach a database that
  // already has the table.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS workspace (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, stream_id INTEGER NOT NULL, name TEXT NOT NULL, "
                   "friendly_name TEXT NOT NULL, flags INTEGER NOT NULL)");
  // The key allows one mapping per workspace and position, and position preserves the order of the
  // caller's list.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS workspace_map (workspace_id INTEGER NOT NULL, position INTEGER NOT NULL, "
                   "source TEXT NOT NULL, dest TEXT NOT NULL, PRIMARY KEY (workspace_id, position))");
}

// Replaces the whole list. Without the delete, position 0 would collide with the old row's key,
// and going from three mappings to two would leave the old position 2 behind. An empty list just
// clears the mappings.
void CWorkspaceTable::PutMaps(const TWorkspace& workspace) {
  CStatement(m_db, "DELETE FROM workspace_map WHERE workspace_id = ?1").Bind(1, workspace.id).Run();
  long long position = 0;
  for (const auto& map : workspace.maps) {
    CStatement(m_db, "INSERT INTO workspace_map (workspace_id, position, source, dest) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, workspace.id)
        .Bind(2, position++)
        .Bind(3, map.first)
        .Bind(4, map.second)
        .Run();
  }
}

std::uint32_t CWorkspaceTable::Add(const TWorkspace& workspace) {
  CStoreTransaction transaction(m_db);
  CStatement(m_db,
             "INSERT INTO workspace (repository_id, user_id, stream_id, name, friendly_name, flags) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, workspace.repositoryId)
      .Bind(2, workspace.userId)
      .Bind(3, workspace.streamId)
      .Bind(4, workspace.name)
      .Bind(5, workspace.friendlyName)
      .Bind(6, workspace.flags)
      .Run();
  TWorkspace added = workspace;
  // Must be read before PutMaps, whose own inserts change SQLite's last insert id. The id passed
  // in by the caller is ignored.
  added.id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  PutMaps(added);
  transaction.Commit();
  return added.id;
}

bool CWorkspaceTable::Update(const TWorkspace& workspace) {
  // An UPDATE that matches no row still succeeds in SQL, and PutMaps would then store mappings for
  // a workspace that doesn't exist.
  if (!Find(workspace.id)) {
    return false;
  }
  CStoreTransaction transaction(m_db);
  // Repository and user stay as Add stored them; differing values in the argument are ignored.
  CStatement(m_db, "UPDATE workspace SET stream_id = ?2, name = ?3, friendly_name = ?4, flags = ?5 WHERE id = ?1")
      .Bind(1, workspace.id)
      .Bind(2, workspace.streamId)
      .Bind(3, workspace.name)
      .Bind(4, workspace.friendlyName)
      .Bind(5, workspace.flags)
      .Run();
  PutMaps(workspace);
  transaction.Commit();
  return true;
}

bool CWorkspaceTable::Delete(std::uint32_t id) {
  if (!Find(id)) {
    return false;
  }
  CStoreTransaction transaction(m_db);
  // SQLite may hand a deleted highest id out again, and leftover mappings would then show up in
  // the new workspace.
  CStatement(m_db, "DELETE FROM workspace_map WHERE workspace_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM workspace WHERE id = ?1").Bind(1, id).Run();
  transaction.Commit();
  return true;
}

namespace {

// Row reads these columns by index from 0, so both must change together. The trailing space lets
// callers append their WHERE.
constexpr const char* kColumns =
    "SELECT id, repository_id, user_id, stream_id, name, friendly_name, flags FROM workspace ";

CWorkspaceTable::TWorkspace Row(const CStatement& row) {
  CWorkspaceTable::TWorkspace w;
  w.id = static_cast<std::uint32_t>(row.Int(0));
  w.repositoryId = static_cast<std::uint32_t>(row.Int(1));
  w.userId = static_cast<std::uint32_t>(row.Int(2));
  w.streamId = static_cast<std::uint32_t>(row.Int(3));
  w.name = row.Text(4);
  w.friendlyName = row.Text(5);
  w.flags = static_cast<std::uint32_t>(row.Int(6));
  return w;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CWorkspaceTable::Maps(std::uint32_t id) const {
  std::vector<std::pair<std::string, std::string>> maps;
  CStatement rows(m_db, "SELECT source, dest FROM workspace_map WHERE workspace_id = ?1 ORDER BY position");
  rows.Bind(1, id);
  while (rows.Step()) {
    maps.emplace_back(rows.Text(0), rows.Text(1));
  }
  return maps;
}

std::optional<CWorkspaceTable::TWorkspace> CWorkspaceTable::Find(std::uint32_t id) const {
  CStatement find(m_db, (std::string(kColumns) + "WHERE id = ?1").c_str());
  find.Bind(1, id);
  if (!find.Step()) {
    return std::nullopt;
  }
  TWorkspace w = Row(find);
  w.maps = Maps(w.id);
  return w;
}

std::vector<CWorkspaceTable::TWorkspace> CWorkspaceTable::List(std::uint32_t repositoryId,
                                                               std::uint32_t userId) const {
  std::vector<TWorkspace> list;
  CStatement rows(m_db, (std::string(kColumns) + "WHERE repository_id = ?1 AND user_id = ?2 ORDER BY id").c_str());
  rows.Bind(1, repositoryId).Bind(2, userId);
  while (rows.Step()) {
    list.push_back(Row(rows));
  }
  // One further query per workspace: five workspaces take six statements.
  for (TWorkspace& w : list) {
    w.maps = Maps(w.id);
  }
  return list;
}

void CWorkspaceTable::DeleteRepository(std::uint32_t repositoryId) {
  // Mappings go first, because the subquery finds them through the workspace rows that the next
  // statement deletes.
  CStatement(m_db,
             "DELETE FROM workspace_map WHERE workspace_id IN (SELECT id FROM workspace WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(m_db, "DELETE FROM workspace WHERE repository_id = ?1").Bind(1, repositoryId).Run();
}

}  // namespace KOLVEX::SRV
