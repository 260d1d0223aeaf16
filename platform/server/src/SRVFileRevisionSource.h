#pragma once

#include <cstdint>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The revisions of one file of a stream for a revision enumeration (type
// 9), oldest first, each a file item whose revision is that revision's;
// the revisions that deleted the file are left out. An unknown file, or
// one of a stream of another repository, lists nothing.
class CFileRevisionSource : public IRecordSource {
public:
  CFileRevisionSource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId)
      : m_db(db), m_repositoryId(repositoryId), m_streamId(streamId), m_fileId(fileId) {}
  std::vector<TBytes> List() override;

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_streamId;
  std::uint32_t m_fileId;
};

}  // namespace KOLVEX::SRV
