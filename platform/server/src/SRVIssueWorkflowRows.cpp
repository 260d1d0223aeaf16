/*
 * Looks up single rows of the issue tables by id, with a fresh statement for each call, and gives
 * nothing when no row matches. The record lookups go through One, which joins a table class's own
 * select to a condition and lets that class decode the row; the group and user checks only ask
 * whether a row exists.
 */
#include "SRVIssueWorkflowRows.h"

#include <string>

#include "SRVIssueActionTable.h"
#include "SRVIssueFieldTable.h"
#include "SRVIssueStateTable.h"
#include "SRVIssueTypeTable.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The one row the table's own reader makes of the condition.
template <class TTable, class... TIds>
auto One(sqlite3* db, const char* condition, TIds... ids) -> std::optional<decltype(TTable::FromRow(
    std::declval<const CStatement&>()))> {
  CStatement row(db, (std::string(TTable::kSelect) + " WHERE " + condition).c_str());
  // The fold below binds from left to right, so the first id becomes ?1 and the second ?2.
  int index = 1;
  (row.Bind(index++, ids), ...);
  if (!row.Step()) {
    return std::nullopt;
  }
  return TTable::FromRow(row);
}

bool Exists(sqlite3* db, const char* sql, std::uint32_t id) {
  CStatement row(db, sql);
  row.Bind(1, id);
  return row.Step();
}

}  // namespace

std::optional<WIRE::TIssueTypeRecord> CIssueWorkflowRows::Type(std::uint32_t id) const {
  return One<CIssueTypeTable>(m_db, "id = ?1", id);
}

// An action id that belongs to another type finds nothing, just as an unknown id does.
std::optional<WIRE::TIssueActionRecord> CIssueWorkflowRows::Action(std::uint32_t id, std::uint32_t typeId) const {
  return One<CIssueActionTable>(m_db, "id = ?1 AND type_id = ?2", id, typeId);
}

std::optional<WIRE::TIssueStateRecord> CIssueWorkflowRows::State(std::uint32_t id) const {
  return One<CIssueStateTable>(m_db, "id = ?1", id);
}

std::optional<WIRE::TIssueFieldRecord> CIssueWorkflowRows::Field(std::uint32_t id, std::uint32_t typeId) const {
  return One<CIssueFieldTable>(m_db, "id = ?1 AND type_id = ?2", id, typeId);
}

bool CIssueWorkflowRows::IsGroup(std::uint32_t id) const {
  return Exists(m_db, "SELECT 1 FROM user_group WHERE id = ?1", id);
}

bool CIssueWorkflowRows::IsUser(std::uint32_t id) const { return Exists(m_db, "SELECT 1 FROM user WHERE id = ?1", id); }

}  // namespace KOLVEX::SRV
