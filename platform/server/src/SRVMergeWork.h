#pragma once

#include <cstdint>
#include <string>

#include "SRVChangeTable.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What the merge objects do to the store: a quick merge applies one
// changeset's items to another stream as a new changeset, a clobber makes a
// folder of one stream identical to a folder of another (or of its state
// at a changeset). Both need the submit right on the target.
class CMergeWork {
public:
  // The results the merge objects answer with.
  static constexpr std::uint8_t kOk = 0;
  static constexpr std::uint8_t kFailed = 1;
  static constexpr std::uint8_t kNoSubmitRight = 4;
  static constexpr std::uint8_t kIdentical = 5;
  static constexpr std::uint8_t kConflict = 6;
  static constexpr std::uint8_t kOutOfDate = 8;

  struct TResult {
    std::uint8_t status = kFailed;
    std::uint32_t changesetId = 0;
  };

  CMergeWork(sqlite3* db, std::uint32_t userId) : m_db(db), m_userId(userId), m_changes(db) {}

  // Writing changes into a stream (a submit, a quick merge, a clobber)
  // takes the Edit right of the stream's effective file list, as a merge
  // into it does: the right the File Permissions page offers, so that a
  // list saved from the property sheet can always grant it back.
  bool MaySubmitTo(std::uint32_t streamId) const;
  // Whether some stream of the repository takes the user's submits: the
  // pieces of a submit are sent before the stream it goes to is named.
  bool MaySubmitToSome(std::uint32_t repositoryId) const;
  // A destination file that is neither the source's before the changeset
  // nor the changeset's own is a conflict, and nothing is written.
  TResult QuickMerge(const CChangeTable::TChangeset& change, std::uint32_t destStreamId,
                     const std::string& description);
  TResult Clobber(std::uint32_t sourceStreamId, std::uint32_t sourceChangesetId, const std::string& sourcePath,
                  std::uint32_t targetStreamId, const std::string& targetPath, const std::string& description,
                  const std::string& displayText);

private:
  sqlite3* m_db;
  std::uint32_t m_userId;
  CChangeTable m_changes;
};

}  // namespace KOLVEX::SRV
