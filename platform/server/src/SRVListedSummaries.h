#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "SRVBesideRows.h"
#include "SRVChangeIntegrationTree.h"
#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

class CStatement;

// The summaries of a list of a repository's submitted changesets, newest
// first, read from rows of CChangesetSummary::SelectOwn: the submitter,
// time, client and workspace come from one ordered walk of each side table
// beside the rows, the submitters' names and the streams' item types are
// looked up once each, and the merged-from tree only for a changeset a
// merge made. Every list of changesets reads them here, so that all of
// them show a changeset alike.
class CListedSummaries {
public:
  CListedSummaries(sqlite3* db, std::uint32_t repositoryId);

  // The row as a view of its texts and of this reader's own, valid until
  // the statement steps again or the next row is read.
  void Read(const CStatement& rows, WIRE::TChangesetSummaryView& summary);

private:
  const std::string& UserName(std::uint32_t userId);
  std::uint32_t ItemType(std::uint32_t streamId);

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  CBesideRows m_submitters;
  CBesideRows m_clients;
  CBesideRows m_origins;
  CChangeIntegrationTree m_integrations;
  std::map<std::uint32_t, std::uint32_t> m_itemTypes;
  std::map<std::uint32_t, std::string> m_userNames;
};

}  // namespace KOLVEX::SRV
