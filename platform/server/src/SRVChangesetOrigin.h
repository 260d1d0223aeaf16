#pragma once

#include <cstdint>

struct sqlite3;

namespace KOLVEX::SRV {

// The workspace a changeset was submitted from (`changeset_origin`): the
// clients show where a changeset came from and keep, per workspace, the
// time of its last submit. Changesets without a row (the demo seed's,
// merges, clobbers) came from no workspace: 0.
class CChangesetOrigin {
public:
  explicit CChangesetOrigin(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // Keeps the workspace of a submit, when it is the submitter's own in the
  // repository; another id is not the changeset's origin and is not kept.
  void Note(std::uint32_t changesetId, std::uint32_t workspaceId, std::uint32_t userId, std::uint32_t repositoryId);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
