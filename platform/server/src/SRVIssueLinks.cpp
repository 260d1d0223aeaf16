/*
 * Keeps the parent and child links in issue_link. Add first has Check judge every child against
 * the stored links and types, and writes only when all pass; Remove deletes first and commits only
 * when each delete hit a row. Refusals of both go through Refuse, which turns the status into the
 * logged reason.
 */
#include "SRVIssueLinks.h"

#include <algorithm>
#include <optional>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVIdList.h"
#include "SRVIssueRefusal.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

namespace {

// Doubles as the existence check: an unknown issue and one of another repository both give no
// type.
std::optional<std::uint32_t> TypeOf(sqlite3* db, std::uint32_t repositoryId, std::uint32_t issue) {
  CStatement row(db, "SELECT type_id FROM issue WHERE id = ?1 AND repository_id = ?2");
  row.Bind(1, issue).Bind(2, repositoryId);
  if (!row.Step()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(row.Int(0));
}

// Joins the ids for log texts: 4 and 7 become "4, 7", an empty list an empty text.
std::string Listed(const std::vector<std::uint32_t>& ids) {
  std::string text;
  for (std::uint32_t id : ids) {
    text += (text.empty() ? "" : ", ") + std::to_string(id);
  }
  return text;
}

}  // namespace

CIssueLinks::CIssueLinks(CHub& hub, std::uint32_t repositoryId, std::string userName)
    : m_hub(hub), m_db(hub.Store().Handle()), m_userName(std::move(userName)), m_repositoryId(repositoryId) {}

std::uint8_t CIssueLinks::Refuse(std::uint8_t status, const std::string& what) {
  // Any status other than the two named here is worded as an unknown link or issue.
  const char* why = status == kCycle ? "it would be its own ancestor"
                    : status == kTypeNotAllowed ? "a child type the parent's type does not list"
                                                : "no such link or issue";
  return RefuseIssueChange(m_hub, m_userName, status, what, why);
}

// Walks up from the issue without recursion in SQL or here: the store's
// links have no cycle, so the walk ends.
bool CIssueLinks::IsAncestorOrSelf(std::uint32_t candidate, std::uint32_t issue) const {
  std::vector<std::uint32_t> pending{issue};
  std::vector<std::uint32_t> seen;
  while (!pending.empty()) {
    const std::uint32_t current = pending.back();
    pending.pop_back();
    // Tested before the parents are read, so the starting issue counts as its own match.
    if (current == candidate) {
      return true;
    }
    // An issue can have several parents, so an ancestor may be reached by more than one path; it
    // is expanded only once.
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

std::uint8_t CIssueLinks::Check(std::uint32_t parent, const std::vector<std::uint32_t>& children) const {
  const std::optional<std::uint32_t> parentType = TypeOf(m_db, m_repositoryId, parent);
  if (!parentType) {
    return kUnknown;
  }
  CStatement type(m_db, "SELECT child_types FROM issue_type WHERE id = ?1");
  type.Bind(1, *parentType);
  // With no row for the parent's type the list stays empty, and every child is refused by its
  // type.
  const std::vector<std::uint32_t> allowed = type.Step() ? IdListOf(type.Blob(0)) : std::vector<std::uint32_t>();
  // The first child that fails decides the status. Checking each child against the stored links is
  // enough, because all new links share one parent and a link below it does not change that
  // parent's ancestors.
  for (std::uint32_t child : children) {
    const std::optional<std::uint32_t> childType = TypeOf(m_db, m_repositoryId, child);
    if (!childType) {
      return kUnknown;
    }
    // With links 1 to 2 and 2 to 3 stored, adding 1 below 3 walks 3, 2, 1, finds the candidate and
    // gives status 5. This comes before the type test, so a child failing both is reported as a
    // cycle.
    if (child == parent || IsAncestorOrSelf(child, parent)) {
      return kCycle;
    }
    if (std::find(allowed.begin(), allowed.end(), *childType) == allowed.end()) {
      return kTypeNotAllowed;
    }
  }
  return TStatus::kOk;
}

std::uint8_t CIssueLinks::Add(std::uint32_t parent, const std::vector<std::uint32_t>& children) {
  const std::string what = "link issues " + Listed(children) + " below issue " + std::to_string(parent);
  if (const std::uint8_t status = Check(parent, children); status != TStatus::kOk) {
    return Refuse(status, what);
  }
  CAdminChange change(m_hub);
  for (std::uint32_t child : children) {
    // OR IGNORE passes over a pair the table holds already, so repeating a link still ends with
    // status 0 and a log row.
    CStatement(m_db, "INSERT OR IGNORE INTO issue_link (parent_id, child_id) VALUES (?1, ?2)")
        .Bind(1, parent)
        .Bind(2, child)
        .Run();
  }
  change.LogEvent(m_userName + " linked issues " + Listed(children) + " below issue " + std::to_string(parent),
                  TSystemEvent::Row(m_userName));
  change.Commit();
  return TStatus::kOk;
}

// Without a commit the transaction takes back what was removed before.
std::uint8_t CIssueLinks::Remove(std::uint32_t parent, const std::vector<std::uint32_t>& children) {
  const std::string what = "unlink issues " + Listed(children) + " from issue " + std::to_string(parent);
  {
    // The inner scope ends the uncommitted change before Refuse runs, so the refusal's log row is
    // not taken back with the deletes.
    CAdminChange change(m_hub);
    bool removedAll = true;
    for (std::uint32_t child : children) {
      CStatement remove(m_db,
                        "DELETE FROM issue_link WHERE parent_id = ?1 AND child_id = ?2 AND parent_id IN "
                        "(SELECT id FROM issue WHERE repository_id = ?3)");
      remove.Bind(1, parent).Bind(2, child).Bind(3, m_repositoryId).Run();
      // A child listed twice deletes no row the second time, which refuses the whole call. An
      // empty list keeps the flag true and is committed with its log row.
      removedAll = removedAll && remove.Changes() == 1;
    }
    if (removedAll) {
      change.LogEvent(m_userName + " unlinked issues " + Listed(children) + " from issue " + std::to_string(parent),
                      TSystemEvent::Row(m_userName));
      change.Commit();
      return TStatus::kOk;
    }
  }
  return Refuse(kUnknown, what);
}

}  // namespace KOLVEX::SRV
