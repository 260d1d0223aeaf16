/*
 * Stores issue views and their folders in one table and decides which issues a view keeps. The
 * type and state ids of a view are held as comma-separated text: Add writes them with Joined, and
 * Row reads them back with Split for List and Find. Keeps works on a loaded view alone and does
 * not touch the database.
 */
#include "SRVIssueViewTable.h"

#include <algorithm>
#include <sstream>

#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The ids 3 and 7 become "3,7"; an empty list becomes empty text, which Split turns back into an
// empty list.
std::string Joined(const std::vector<std::uint32_t>& ids) {
  std::string text;
  for (const std::uint32_t id : ids) {
    text += (text.empty() ? "" : ",") + std::to_string(id);
  }
  return text;
}

// A stored list that is not a list of numbers keeps nothing of it.
std::vector<std::uint32_t> Split(const std::string& text) {
  std::vector<std::uint32_t> ids;
  std::stringstream in(text);
  std::string one;
  while (std::getline(in, one, ',')) {
    // Drops a bad piece and keeps its neighbours: "1,x,3" gives 1 and 3. The limit of ten digits,
    // the length of the largest 32-bit number, also keeps stoull from throwing on overflow.
    if (!one.empty() && one.size() <= 10 && std::all_of(one.begin(), one.end(), ::isdigit)) {
      ids.push_back(static_cast<std::uint32_t>(std::stoull(one)));
    }
  }
  return ids;
}

CIssueViewTable::TView Row(CStatement& row) {
  CIssueViewTable::TView view;
  view.id = static_cast<std::uint32_t>(row.Int(0));
  view.parentId = static_cast<std::uint32_t>(row.Int(1));
  view.folder = row.Int(2) != 0;
  view.name = row.Text(3);
  view.typeIds = Split(row.Text(4));
  view.stateIds = Split(row.Text(5));
  return view;
}

// Row reads these columns by index, so their order must match it. The trailing space lets the
// callers append their WHERE.
const char kColumns[] = "SELECT id, parent_id, is_folder, name, type_ids, state_ids FROM issue_view ";

}  // namespace

void CIssueViewTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_view (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "parent_id INTEGER NOT NULL DEFAULT 0, is_folder INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, "
                   "type_ids TEXT NOT NULL DEFAULT '', state_ids TEXT NOT NULL DEFAULT '')");
}

std::vector<CIssueViewTable::TView> CIssueViewTable::List(std::uint32_t repositoryId) const {
  CStatement rows(m_db, (std::string(kColumns) + "WHERE repository_id = ?1 ORDER BY id").c_str());
  rows.Bind(1, repositoryId);
  std::vector<TView> views;
  while (rows.Step()) {
    views.push_back(Row(rows));
  }
  return views;
}

std::optional<CIssueViewTable::TView> CIssueViewTable::Find(std::uint32_t repositoryId, std::uint32_t id) const {
  // The repository is part of the condition, so an id from another repository is not found.
  CStatement row(m_db, (std::string(kColumns) + "WHERE repository_id = ?1 AND id = ?2").c_str());
  row.Bind(1, repositoryId).Bind(2, id);
  if (!row.Step()) {
    return std::nullopt;
  }
  return Row(row);
}

// The view's own id is ignored; the store assigns one and it is returned.
std::uint32_t CIssueViewTable::Add(std::uint32_t repositoryId, const TView& view) {
  CStatement(m_db,
             "INSERT INTO issue_view (repository_id, parent_id, is_folder, name, type_ids, state_ids) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, repositoryId)
      .Bind(2, view.parentId)
      .Bind(3, view.folder ? 1 : 0)
      .Bind(4, view.name)
      .Bind(5, Joined(view.typeIds))
      .Bind(6, Joined(view.stateIds))
      .Run();
  return static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
}

// Both lists must accept the issue: types {2} with no states keeps type 2 in whatever state, and
// drops type 3. A folder keeps no issue.
bool CIssueViewTable::Keeps(const TView& view, std::uint32_t typeId, std::uint32_t stateId) {
  const auto names = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  return !view.folder && names(view.typeIds, typeId) && names(view.stateIds, stateId);
}

}  // namespace KOLVEX::SRV
