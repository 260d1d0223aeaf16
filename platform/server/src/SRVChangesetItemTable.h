#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The items of one submitted changeset (type 8), found by its ID text among
// the repository's changesets: each with its number from 1, what it did to
// its file (0 add, 1 edit, 3 delete), the path, the ids the stream's listing
// gives the file and its folder, the file's revisions before and after, the
// changeset's time and the MIME type; a folder the changeset brought into
// being (no live file below it before) is an item of kind 2 before the
// files, one it emptied kind 4 after them; a move (change_move) is one
// item of kind 1 from its old path, with the new one as its rename path.
// Nothing for a text no changeset of the repository bears.
class CChangesetItemTable : public IRecordSource {
public:
  CChangesetItemTable(sqlite3* db, std::uint32_t repositoryId, std::string idText)
      : m_db(db), m_repositoryId(repositoryId), m_idText(std::move(idText)) {}
  std::vector<TBytes> List() override;

private:
  // The paths of the stream's live files after its changesets up to that
  // number.
  std::set<std::string> LivePaths(std::uint32_t streamId, std::uint32_t upTo) const;
  // How many of the stream's changesets before that one touched the path:
  // the file's revision before it.
  std::uint32_t RevisionBefore(std::uint32_t streamId, const std::string& path, std::uint32_t changesetId) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::string m_idText;
};

}  // namespace KOLVEX::SRV
