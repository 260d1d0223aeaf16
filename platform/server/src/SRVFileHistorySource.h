#pragma once

#include <cstdint>

#include "SRVChangeState.h"
#include "SRVFileRevisionWalk.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The history of one file of a stream for a history enumeration (type
// 43), newest first: one revision entry per revision, with the changeset
// that made it and who submitted it when; the revision that deleted the
// file is left out, as the revision enumeration leaves it. A file that a
// submitted move brought to its path goes on with the revisions it had at
// the path it came from, each with that file's ID. An unknown
// file, or one of a stream of another repository, lists nothing.
class CFileHistorySource : public CFileRevisionWalk {
public:
  CFileHistorySource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId)
      : CFileRevisionWalk(db, repositoryId, streamId, fileId, EOrder::kNewestFirst), m_changes(db) {}

protected:
  TBytes Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) override;
  bool FollowsMoves() const override { return true; }

private:
  const CChangeState m_changes;
};

}  // namespace KOLVEX::SRV
