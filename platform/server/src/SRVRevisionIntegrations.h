#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolvex/wire/WIREChangeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What merges wrote a changeset: per source stream, in id order, the
// changesets taken from it, in id order. A quick or automatic merge names
// its source in the merge log; a merge that was resolved leaves one
// integration row per source changeset. A plain submit has none. The
// file's path in a source stream is the revision's own when that stream
// holds a file there that is not deleted; the store keeps no other link
// between the two.
class CRevisionIntegrations {
public:
  explicit CRevisionIntegrations(sqlite3* db) : m_db(db) {}
  std::vector<WIRE::TFileHistoryIntegration> Of(std::uint32_t changesetId, const std::string& path) const;

private:
  bool Holds(std::uint32_t streamId, const std::string& path) const;

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
