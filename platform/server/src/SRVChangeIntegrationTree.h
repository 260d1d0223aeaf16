#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The integrations the merges left between changesets (the `integration`
// table: the changeset a merge made, a changeset it took in, and how many
// of that one's items came) read as trees: what a changeset took in and
// what those took in, or what took it in and what took those in. Each
// changeset hangs below the one it came from (0: the changeset asked
// about), in number order below each; a changeset two merges reach shows
// its own integrations once. A link back up its own branch, which only a
// store written by hand can hold, is left out, so that the tree ends. A
// tree stops at the most changesets one record can count.
class CChangeIntegrationTree {
public:
  explicit CChangeIntegrationTree(sqlite3* db) : m_db(db) {}

  std::vector<WIRE::TChangeIntegrationRecord> MergedFrom(std::uint32_t changesetId) const;
  std::vector<WIRE::TChangeIntegrationRecord> MergedTo(std::uint32_t changesetId) const;
  // The record's merged-from tree. A list asks for every record it holds:
  // the changesets merges made are read once, and one no merge made costs
  // nothing more.
  void Fill(WIRE::TChangesetSummaryRecord& record);
  // The same for a summary listed as a view: the tree, kept until the next
  // call, or null for a changeset no merge made.
  const std::vector<WIRE::TChangeIntegrationRecord>* TreeOf(std::uint32_t changesetId);

private:
  enum EWay { kFrom, kTo };
  struct TEdge {
    std::uint32_t id = 0;
    std::string idText;
    std::uint32_t streamId = 0;
    bool full = false;
  };
  std::vector<WIRE::TChangeIntegrationRecord> Walk(EWay way, std::uint32_t root) const;
  std::vector<TEdge> Edges(EWay way, std::uint32_t changesetId) const;

  sqlite3* m_db;
  std::optional<std::set<std::uint32_t>> m_made;
  std::vector<WIRE::TChangeIntegrationRecord> m_tree;
};

}  // namespace KOLVEX::SRV
