#pragma once

#include <cstdint>
#include <string>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The items of one submitted changeset (type 8), found by its ID text among
// the repository's changesets, in the changeset's order: each with its
// number from 1, what it did to its file (0 add, 1 edit, 3 delete: the
// stream's folders follow from its files, so no item names a folder), the
// path and the file's id. Nothing for a text no changeset of the
// repository bears.
class CChangesetItemTable : public IRecordSource {
public:
  CChangesetItemTable(sqlite3* db, std::uint32_t repositoryId, std::string idText)
      : m_db(db), m_repositoryId(repositoryId), m_idText(std::move(idText)) {}
  std::vector<TBytes> List() override;

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::string m_idText;
};

}  // namespace KOLVEX::SRV
