#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "SRVIssueViewTable.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The issues a merge into a stream can take: those whose history names a
// changeset of another stream of the repository that is not fully
// integrated into the stream, and for chosen issues those changesets. Only
// changesets of streams the user may read count; an issue is offered only
// for what the user may read of it.
class CMergedIssues {
public:
  CMergedIssues(sqlite3* db, std::uint32_t repositoryId, std::uint32_t userId, std::uint32_t destStreamId)
      : m_db(db), m_repositoryId(repositoryId), m_userId(userId), m_destStreamId(destStreamId) {}

  // In type and id order, the view's types and states kept (no view: all).
  std::vector<std::uint32_t> Issues(const std::optional<CIssueViewTable::TView>& view) const;
  // The changesets still to merge of these issues, by their stream, each
  // once, in number order.
  std::map<std::uint32_t, std::vector<std::uint32_t>> Changesets(const std::vector<std::uint32_t>& issueIds) const;

private:
  struct TLink {
    std::uint32_t issueId;
    std::uint32_t typeId;
    std::uint32_t stateId;
    std::uint32_t changesetId;
    std::uint32_t streamId;
  };
  // Every history link of the repository's issues to a changeset of
  // another readable stream not fully integrated into the destination.
  std::vector<TLink> Unmerged() const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_userId;
  std::uint32_t m_destStreamId;
};

}  // namespace KOLVEX::SRV
