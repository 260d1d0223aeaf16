#include "SRVIssueLinks.h"

#include <algorithm>
#include <optional>

#include "SRVIdList.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

std::optional<std::uint32_t> TypeOf(sqlite3* db, std::uint32_t repositoryId, std::uint32_t issue) {
  CStatement row(db, "SELECT type_id FROM issue WHERE id = ?1 AND repository_id = ?2");
  row.Bind(1, issue).Bind(2, repositoryId);
  if (!row.Step()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(row.Int(0));
}

}  // namespace

// Walks up from the issue without recursion in SQL or here: the store's
// links have no cycle, so the walk ends.
bool CIssueLinks::IsAncestorOrSelf(std::uint32_t candidate, std::uint32_t issue) const {
  std::vector<std::uint32_t> pending{issue};
  std::vector<std::uint32_t> seen;
  while (!pending.empty()) {
    const std::uint32_t current = pending.back();
    pending.pop_back();
    if (current == candidate) {
      return true;
    }
    if (std::find(seen.begin(), seen.end(), current) != seen.end()) {
      continue;
    }
    seen.push_back(current);
    CStatement parents(m_db, "SELECT parent_id FROM issue_link WHERE child_id = ?1");
    parents.Bind(1, current);
    while (parents.Step()) {
      pending.push_back(static_cast<std::uint32_t>(parents.Int(0)));
    }
  }
  return false;
}

std::uint8_t CIssueLinks::Add(std::uint32_t parent, const std::vector<std::uint32_t>& children) {
  const std::optional<std::uint32_t> parentType = TypeOf(m_db, m_repositoryId, parent);
  if (!parentType) {
    return kUnknown;
  }
  CStatement type(m_db, "SELECT child_types FROM issue_type WHERE id = ?1");
  type.Bind(1, *parentType);
  const std::vector<std::uint32_t> allowed = type.Step() ? IdListOf(type.Blob(0)) : std::vector<std::uint32_t>();
  for (std::uint32_t child : children) {
    const std::optional<std::uint32_t> childType = TypeOf(m_db, m_repositoryId, child);
    if (!childType) {
      return kUnknown;
    }
    if (child == parent || IsAncestorOrSelf(child, parent)) {
      return kCycle;
    }
    if (std::find(allowed.begin(), allowed.end(), *childType) == allowed.end()) {
      return kTypeNotAllowed;
    }
  }
  CStoreTransaction transaction(m_db);
  for (std::uint32_t child : children) {
    CStatement(m_db, "INSERT OR IGNORE INTO issue_link (parent_id, child_id) VALUES (?1, ?2)")
        .Bind(1, parent)
        .Bind(2, child)
        .Run();
  }
  transaction.Commit();
  return TStatus::kOk;
}

std::uint8_t CIssueLinks::Remove(std::uint32_t parent, const std::vector<std::uint32_t>& children) {
  CStoreTransaction transaction(m_db);
  for (std::uint32_t child : children) {
    CStatement remove(m_db, "DELETE FROM issue_link WHERE parent_id = ?1 AND child_id = ?2");
    remove.Bind(1, parent).Bind(2, child).Run();
    if (remove.Changes() != 1) {
      return kUnknown;
    }
  }
  transaction.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
