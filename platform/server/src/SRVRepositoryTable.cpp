/*
 * Keeps the repositories in the store together with the rows that hang on them: options, root
 * stream and access lists. Create and Delete touch several tables and each does so under one
 * transaction, while Ensure builds on Create and then sets the flags. The limit on the size of the
 * repository list is not enforced here: ListSizeWith only measures, and the caller compares before
 * it adds or renames.
 */
#include "SRVRepositoryTable.h"

#include "SRVChangeMoveTable.h"
#include "SRVChangeTable.h"
#include "SRVMergeRules.h"
#include "SRVWorkspaceMergeTable.h"
#include "SRVWorkspaceTable.h"

#include "SRVStatement.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::size_t kCountSize = 2;
// Id, the name's count and the flags around each name.
constexpr std::size_t kEntryOverhead = 4 + 2 + 4;

}  // namespace

std::vector<CRepositoryTable::TRepository> CRepositoryTable::All() const {
  std::vector<TRepository> all;
  CStatement rows(m_db, "SELECT id, name, flags FROM repository ORDER BY id");
  while (rows.Step()) {
    all.push_back({static_cast<std::uint32_t>(rows.Int(0)), rows.Text(1), static_cast<std::uint32_t>(rows.Int(2))});
  }
  return all;
}

std::optional<CRepositoryTable::TRepository> CRepositoryTable::Find(std::uint32_t id) const {
  CStatement row(m_db, "SELECT id, name, flags FROM repository WHERE id = ?1");
  row.Bind(1, id);
  if (!row.Step()) {
    return std::nullopt;
  }
  return TRepository{static_cast<std::uint32_t>(row.Int(0)), row.Text(1), static_cast<std::uint32_t>(row.Int(2))};
}

// Names count in bytes, not characters. With one stored repository "demo" and the new name "test",
// each entry takes 10 + 4 = 14 bytes, so the result is the header size plus 2 plus 28.
std::size_t CRepositoryTable::ListSizeWith(const std::string& name) const {
  std::size_t size = WIRE::CMessage::kHeaderSize + kCountSize + kEntryOverhead + name.size();
  for (const TRepository& repository : All()) {
    size += kEntryOverhead + repository.name.size();
  }
  return size;
}

// Positions start at 0 in each list and keep the order in which the entries came. It opens no
// transaction, and relies on the one Create holds.
void CRepositoryTable::AddAccess(std::uint32_t id, int list, const TAccessList& entries) {
  long long position = 0;
  for (const auto& [user, permission] : entries) {
    CStatement(m_db,
               "INSERT INTO repository_access (repository_id, list, position, user_id, permission) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, id)
        .Bind(2, list)
        .Bind(3, position++)
        .Bind(4, user)
        .Bind(5, permission)
        .Run();
  }
}

// The root stream bears the repository's name; the initial project, when
// asked for, is a stream under it.
std::optional<std::uint32_t> CRepositoryTable::Create(const TNewRepository& repository) {
  CStoreTransaction transaction(m_db);
  // OR IGNORE turns a name that breaks the table's uniqueness into zero changed rows instead of an
  // error, and the count below tells the two cases apart. The early return leaves before anything
  // is committed.
  CStatement add(m_db, "INSERT OR IGNORE INTO repository (name, flags) VALUES (?1, ?2)");
  add.Bind(1, repository.name).Bind(2, repository.trackIssues ? kIssues : 0).Run();
  if (add.Changes() != 1) {
    return std::nullopt;
  }
  // Read before the next insert, which would replace it; the root stream's id below is taken at
  // once for the same reason.
  const auto id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  CStatement(m_db,
             "INSERT INTO repository_option (repository_id, initial_project, issue_ref_format, option3) "
             "VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, id)
      .Bind(2, repository.initialProject)
      .Bind(3, repository.issueRefFormat)
      .Bind(4, repository.option3 ? 1 : 0)
      .Run();
  CStatement(m_db, "INSERT INTO stream (name, repository_id) VALUES (?1, ?2)").Bind(1, repository.name).Bind(2, id).Run();
  const long long root = CStatement::LastInsertId(m_db);
  // Asking for a project with an empty name adds no stream. A name given without asking is still
  // kept in the option row above.
  if (repository.createProject && !repository.initialProject.empty()) {
    CStatement(m_db, "INSERT INTO stream (name, repository_id, parent_id) VALUES (?1, ?2, ?3)")
        .Bind(1, repository.initialProject)
        .Bind(2, id)
        .Bind(3, root)
        .Run();
  }
  AddAccess(id, 1, repository.users);
  AddAccess(id, 2, repository.second);
  transaction.Commit();
  return id;
}

// Only list 1 counts. No entries at all admit everyone, but a list whose entries all have
// permission 0 is not empty and admits nobody. A zero entry takes nothing away: with (7, 0) and
// (5, 1), user 7 may still open the repository as a member of group 5.
bool CRepositoryTable::MayOpen(std::uint32_t id, std::uint32_t userId) const {
  CStatement any(m_db, "SELECT 1 FROM repository_access WHERE repository_id = ?1 AND list = 1");
  any.Bind(1, id);
  if (!any.Step()) {
    return true;
  }
  CStatement granted(m_db,
                     "SELECT 1 FROM repository_access a WHERE a.repository_id = ?1 AND a.list = 1 "
                     "AND a.permission != 0 AND (a.user_id = 0 OR a.user_id = ?2 OR EXISTS "
                     "(SELECT 1 FROM group_member m WHERE m.group_id = a.user_id AND m.user_id = ?2))");
  granted.Bind(1, id).Bind(2, userId);
  return granted.Step();
}

// Rows that carry the repository's id go before the repository itself, and one transaction spans
// them all, so that no half-deleted repository is committed.
void CRepositoryTable::Delete(std::uint32_t id) {
  CStoreTransaction transaction(m_db);
  CWorkspaceMergeTable(m_db).DeleteRepository(id);
  CMergeRules::DeleteRepository(m_db, id);
  CChangeMoveTable(m_db).DeleteRepository(id);
  CChangeTable(m_db).DeleteRepository(id);
  CWorkspaceTable(m_db).DeleteRepository(id);
  CStatement(m_db, "DELETE FROM stream WHERE repository_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM stream_data WHERE repository_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM repository_access WHERE repository_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM repository_option WHERE repository_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM custom_action WHERE repository_id = ?1").Bind(1, id).Run();
  CStatement(m_db, "DELETE FROM repository WHERE id = ?1").Bind(1, id).Run();
  transaction.Commit();
}

void CRepositoryTable::Ensure(const std::string& name, std::uint32_t flags) {
  TNewRepository repository;
  repository.name = name;
  // The result is not needed: nothing back means that the name exists, and the update below serves
  // both cases. It replaces all the flags, where Create knows only the issue bit.
  Create(repository);
  CStatement(m_db, "UPDATE repository SET flags = ?1 WHERE name = ?2").Bind(1, flags).Bind(2, name).Run();
}

bool CRepositoryTable::Rename(std::uint32_t id, const std::string& name) {
  // The repository's own row is left out, so a change of case alone, "Demo" to "demo", is allowed.
  CStatement taken(m_db, "SELECT COUNT(*) FROM repository WHERE lower(name) = lower(?1) AND id != ?2");
  taken.Bind(1, name).Bind(2, id);
  if (taken.Step() && taken.Int(0) != 0) {
    return false;
  }
  CStatement rename(m_db, "UPDATE repository SET name = ?1 WHERE id = ?2");
  rename.Bind(1, name).Bind(2, id).Run();
  // An id without a row changes nothing and gives false as well, so false does not always mean a
  // taken name.
  return rename.Changes() == 1;
}

}  // namespace KOLVEX::SRV
