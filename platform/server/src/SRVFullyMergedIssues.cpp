#include "SRVFullyMergedIssues.h"

#include <map>

#include "SRVChangeTable.h"
#include "SRVIntegratedChanges.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::set<std::uint32_t> CFullyMergedIssues::IssuesOf(std::uint32_t changesetId) const {
  CStatement rows(m_db,
                  "SELECT DISTINCT h.issue_id FROM issue_history h JOIN issue i ON i.id = h.issue_id "
                  "WHERE h.change_id = ?1 AND i.repository_id = ?2");
  rows.Bind(1, changesetId).Bind(2, m_repositoryId);
  std::set<std::uint32_t> issues;
  while (rows.Step()) {
    issues.insert(static_cast<std::uint32_t>(rows.Int(0)));
  }
  return issues;
}

std::optional<std::uint32_t> CFullyMergedIssues::FirstUnmerged(const CWorkspaceMergeTable::TMerge& merge,
                                                               const std::set<std::string>& submittedPaths) const {
  // A rollback takes a change back out of its own stream: nothing merges.
  if (merge.sourceStreamId == merge.destStreamId) {
    return std::nullopt;
  }
  CChangeTable changes(m_db);
  std::map<std::uint32_t, std::size_t> bringsNow;
  std::set<std::uint32_t> carried;
  for (const std::uint32_t source : merge.changesets) {
    std::size_t items = 0;
    for (const CChangeTable::TItem& item : changes.Items(source)) {
      const std::optional<std::string> path = CWorkspaceMergeTable::MapPath(merge, item.path);
      items += path && submittedPaths.count(*path) != 0 ? 1 : 0;
    }
    if (items > 0) {
      bringsNow[source] += items;
      const std::set<std::uint32_t> issues = IssuesOf(source);
      carried.insert(issues.begin(), issues.end());
    }
  }
  if (carried.empty()) {
    return std::nullopt;
  }
  const std::map<std::uint32_t, std::uint32_t> before =
      CIntegratedChanges(m_db, m_repositoryId, merge.sourceStreamId, CIntegratedChanges::kAlong, merge.destStreamId)
          .ItemsBroughtOver();
  for (const std::uint32_t issue : carried) {
    CStatement linked(m_db,
                      "SELECT DISTINCT c.id FROM issue_history h JOIN changeset c ON c.id = h.change_id "
                      "WHERE h.issue_id = ?1 AND c.stream_id = ?2 ORDER BY c.id");
    linked.Bind(1, issue).Bind(2, merge.sourceStreamId);
    while (linked.Step()) {
      const auto changeset = static_cast<std::uint32_t>(linked.Int(0));
      const auto was = before.find(changeset);
      const auto now = bringsNow.find(changeset);
      const std::size_t brought = (was == before.end() ? 0 : was->second) + (now == bringsNow.end() ? 0 : now->second);
      if (brought < changes.Items(changeset).size()) {
        return issue;
      }
    }
  }
  return std::nullopt;
}

}  // namespace KOLVEX::SRV
