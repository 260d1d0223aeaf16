#pragma once

#include <cstdint>

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's reviews (docs/local-server.md): the issue type "Review", whose
// states "Open", "Accepted" and "Rejected" are its own and whose actions
// "Accept" and "Reject" lead from "Open", and one review issue in "Open"
// on a held review changeset.
class CReviewSeed {
public:
  explicit CReviewSeed(sqlite3* db) : m_db(db) {}
  // The type with its states, actions and summary field, once.
  void AddWorkflow();
  // The review issue of the repository's held review changeset, owned by
  // the user given (0: nobody); nothing without the type or the
  // changeset, or when the changeset has its issue already.
  void AddIssue(std::uint32_t repositoryId, std::uint32_t reviewChangeId, std::uint32_t ownerId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
