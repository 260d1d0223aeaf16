#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SRVChangeState.h"
#include "SRVFileRevisionWalk.h"
#include "SRVRevisionIntegrations.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The history of one file of a stream for a history enumeration (type
// 43), newest first: one revision entry per revision, with the changeset
// that made it and who submitted it when; the revision that deleted the
// file is left out, as the revision enumeration leaves it. A file that a
// submitted move brought to its path goes on with the revisions it had at
// the path it came from, each with that file's ID. A revision a merge
// wrote names the streams and changesets it came from. An unknown
// file, or one of a stream of another repository, lists nothing.
class CFileHistorySource : public CFileRevisionWalk {
public:
  CFileHistorySource(sqlite3* db, std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t fileId)
      : CFileRevisionWalk(db, repositoryId, streamId, fileId, EOrder::kNewestFirst),
        m_changes(db),
        m_integrations(db) {}
  // List(), forgetting what an earlier listing met.
  std::vector<TBytes> ListAnew() {
    m_changesetIds.clear();
    m_path.clear();
    return List();
  }
  // The changeset of each record of the last List(), in its order.
  const std::vector<std::uint32_t>& ChangesetIds() const { return m_changesetIds; }
  // The path of the file asked for, as the last List() met it; empty when
  // it met none.
  const std::string& Path() const { return m_path; }

protected:
  TBytes Record(const CFileTree::TItem& item, const CFileTree::TRevision& revision) override;
  bool FollowsMoves() const override { return true; }

private:
  const CChangeState m_changes;
  const CRevisionIntegrations m_integrations;
  std::vector<std::uint32_t> m_changesetIds;
  std::string m_path;
};

}  // namespace KOLVEX::SRV
