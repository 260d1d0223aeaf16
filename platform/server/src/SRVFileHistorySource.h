#pragma once

#include <cstdint>

#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The history of one file of a stream for a history enumeration (type
// 43), newest first: one revision entry per revision, with the changeset
// that made it and who submitted it when; the revision that deleted the
// file is left out, as the revision enumeration leaves it. An unknown
// file, or one of a stream of another repository, lists nothing.
class CFileHistorySource : public IRecordSource {
public:
  CFileHistorySource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId)
      : m_db(db), m_repositoryId(repositoryId), m_streamId(streamId), m_fileId(fileId) {}
  std::vector<TBytes> List() override;

private:
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_streamId;
  std::uint32_t m_fileId;
};

}  // namespace KOLVEX::SRV
