#pragma once

#include <cstdint>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

class CStatement;

// The submitted changesets of one stream (type 7), newest first, as a
// repository view hands them out; nothing for a stream of another
// repository.
class CStreamChangesetTable : public IRecordSource {
public:
  CStreamChangesetTable(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId)
      : m_db(db), m_repositoryId(repositoryId), m_streamId(streamId) {}
  std::vector<TBytes> List() override;
  // The columns a changeset record is read from, as a select of table
  // changeset c, and the record of one row of them.
  static constexpr const char* kColumns = "SELECT c.id, c.id_text, c.stream_id, c.description, c.display_text ";
  static TBytes Record(const CStatement& row);

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_streamId;
};

}  // namespace KOLVEX::SRV
