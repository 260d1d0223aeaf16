#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// What an action on a review issue does to the changeset held for review:
// one ending in the state "Accepted" submits the held changeset into its
// stream as one changeset and lets the held one go; one ending in
// "Rejected" lets it go unsubmitted; any other leaves it. Runs inside the
// transaction of the change, so a refusal further on undoes it.
class CReviewOutcome {
public:
  explicit CReviewOutcome(sqlite3* db) : m_db(db) {}
  // The new changeset's number when one was submitted, else 0.
  std::uint32_t After(std::uint32_t reviewChangeId, std::uint32_t endStateId);

private:
  std::uint32_t Submit(std::uint32_t reviewChangeId);
  void Remove(std::uint32_t reviewChangeId);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
