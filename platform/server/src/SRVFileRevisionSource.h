#pragma once

#include <cstdint>

#include "SRVFileRevisionWalk.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The revisions of one file of a stream for a revision enumeration (type
// 9), oldest first, each a file item whose revision is that revision's;
// the revisions that deleted the file are left out. An unknown file, or
// one of a stream of another repository, lists nothing.
class CFileRevisionSource : public CFileRevisionWalk {
public:
  CFileRevisionSource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId)
      : CFileRevisionWalk(db, repositoryId, streamId, fileId, EOrder::kOldestFirst) {}

protected:
  TBytes Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) override;
};

}  // namespace KOLVEX::SRV
