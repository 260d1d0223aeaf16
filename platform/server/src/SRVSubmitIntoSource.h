#pragma once

#include <cstdint>

#include "SRVChangeTable.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What a new changeset of a stream means for the rules that have the
// stream as their source: with the auto-merge bit the server merges it
// into the destination at once (one new changeset and its link; a
// conflict, or any other refusal, leaves it pending on the rule instead,
// and the merge log says so); with only the pending bit it becomes pending
// on the rule. Runs inside the submit's transaction.
class CSubmitIntoSource {
public:
  CSubmitIntoSource(sqlite3* db, std::uint32_t userId) : m_db(db), m_userId(userId) {}
  void After(const CChangeTable::TChangeset& change);

private:
  // False when the merge did not take the changeset over.
  bool AutoMerge(const CChangeTable::TChangeset& change, std::uint32_t destStreamId);

  sqlite3* m_db;
  std::uint32_t m_userId;
};

}  // namespace KOLVEX::SRV
