#include "SRVMergedIssues.h"

#include <algorithm>
#include <set>

#include "SRVChangeTable.h"
#include "SRVIntegratedChanges.h"
#include "SRVStatement.h"
#include "SRVStreamAccess.h"

namespace KOLVEX::SRV {

std::vector<CMergedIssues::TLink> CMergedIssues::Unmerged() const {
  CStatement rows(m_db,
                  "SELECT DISTINCT i.id, i.type_id, i.state_id, c.id, c.stream_id FROM issue_history h "
                  "JOIN issue i ON i.id = h.issue_id JOIN changeset c ON c.id = h.change_id "
                  "WHERE i.repository_id = ?1 AND c.repository_id = ?1 AND c.stream_id != ?2 "
                  "ORDER BY i.type_id, i.id, c.id");
  rows.Bind(1, m_repositoryId).Bind(2, m_destStreamId);
  std::vector<TLink> links;
  while (rows.Step()) {
    links.push_back({static_cast<std::uint32_t>(rows.Int(0)), static_cast<std::uint32_t>(rows.Int(1)),
                     static_cast<std::uint32_t>(rows.Int(2)), static_cast<std::uint32_t>(rows.Int(3)),
                     static_cast<std::uint32_t>(rows.Int(4))});
  }
  CStreamAccess access(m_db);
  CChangeTable changes(m_db);
  std::map<std::uint32_t, bool> readable;
  std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>> brought;
  std::vector<TLink> kept;
  for (const TLink& link : links) {
    if (readable.count(link.streamId) == 0) {
      readable[link.streamId] = access.Grants(link.streamId, m_userId, CStreamAccess::kRead);
      if (readable[link.streamId]) {
        brought[link.streamId] =
            CIntegratedChanges(m_db, m_repositoryId, link.streamId, CIntegratedChanges::kAlong, m_destStreamId)
                .ItemsBroughtOver();
      }
    }
    if (!readable[link.streamId]) {
      continue;
    }
    const std::map<std::uint32_t, std::uint32_t>& over = brought[link.streamId];
    const auto it = over.find(link.changesetId);
    if (it == over.end() || it->second < changes.Items(link.changesetId).size()) {
      kept.push_back(link);
    }
  }
  return kept;
}

std::vector<std::uint32_t> CMergedIssues::Issues(const std::optional<CIssueViewTable::TView>& view) const {
  std::vector<std::uint32_t> issues;
  for (const TLink& link : Unmerged()) {
    if ((issues.empty() || issues.back() != link.issueId) &&
        (!view || CIssueViewTable::Keeps(*view, link.typeId, link.stateId))) {
      issues.push_back(link.issueId);
    }
  }
  return issues;
}

std::map<std::uint32_t, std::vector<std::uint32_t>> CMergedIssues::Changesets(
    const std::vector<std::uint32_t>& issueIds) const {
  const std::set<std::uint32_t> wanted(issueIds.begin(), issueIds.end());
  std::map<std::uint32_t, std::set<std::uint32_t>> byStream;
  for (const TLink& link : Unmerged()) {
    if (wanted.count(link.issueId) != 0) {
      byStream[link.streamId].insert(link.changesetId);
    }
  }
  std::map<std::uint32_t, std::vector<std::uint32_t>> result;
  for (const auto& [stream, ids] : byStream) {
    result[stream] = std::vector<std::uint32_t>(ids.begin(), ids.end());
  }
  return result;
}

}  // namespace KOLVEX::SRV
