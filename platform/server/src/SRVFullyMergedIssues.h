#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "SRVWorkspaceMergeTable.h"

struct sqlite3;

namespace KOLVEX::SRV {

// Whether the submit of a merge changeset leaves an issue half merged: the
// issues it carries are those linked to a merged changeset that brings at
// least one of the submitted paths, and each must then have every
// changeset of the merge's source stream fully in the destination,
// counting what this submit brings.
class CFullyMergedIssues {
public:
  CFullyMergedIssues(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}

  // The lowest such issue that would still lack changesets; none when
  // every carried issue is whole.
  std::optional<std::uint32_t> FirstUnmerged(const CWorkspaceMergeTable::TMerge& merge,
                                             const std::set<std::string>& submittedPaths) const;

private:
  std::set<std::uint32_t> IssuesOf(std::uint32_t changesetId) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
