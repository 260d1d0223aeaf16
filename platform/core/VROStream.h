#pragma once
// A stream or stream folder: its ID, the stream folder that holds it
// (nParentID, 0 at the top level), its name, description and path in the
// repository's hierarchy, and what the client shows and checks of it. The
// stream it was made from is the first of its ancestors.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposViewProxy;

struct TStream
{
  TStream() : nID(0), nParentID(0) {}

  uint32_t nID;
  uint32_t nParentID;
  VCM::CString strName;
  VCM::CString strDescription;
  VCM::CString strPath;
  bool bFolder = false;
  // The folder record of the stream's file tree; 0 for a stream folder.
  uint32_t nRootFolderID = 0;
  // Nearest first: the stream it was made from, then that one's.
  VCM::CArray<unsigned int> aAncestorIDs;
  VCM::CArray<unsigned int> aDescendantIDs;
  // 0 when the stream is not locked.
  uint32_t nLockUserID = 0;
  bool bPendingMerges = false;
  uint32_t nMergeWord = 0;
  // The made-from stream's last changeset when this one was made; 0 none.
  uint32_t nLastParentRefNo = 0;
  // The access lists, user or group ids and their masks pairwise: the
  // stream's own entries and those it inherits, for files and for streams.
  VCM::CArray<unsigned int> aFileIDs, aFileMasks, aParentFileIDs, aParentFileMasks;
  VCM::CArray<unsigned int> aStreamIDs, aStreamMasks, aParentStreamIDs, aParentStreamMasks;

  // The stream it was made from; 0 for a root stream or a folder.
  uint32_t GetMadeFromID() const { return aAncestorIDs.GetCount() > 0 ? aAncestorIDs[0] : 0; }

  // The folder the core proposes for a workspace of the stream: the
  // default workspace folder, then the repository's name and the stream's,
  // one item each (PathItem).
  VCM::CFilePath GetRecommendedPath(const CReposViewProxy* pView) const;
  // A name from the server as one local path item: every character no
  // item may hold, and a name that is empty, "." or "..", become "_".
  static VCM::CString PathItem(const VCM::CString& strName);

  // Never equal and always different, as the core defines them: arrays compare
  // equal only when both are empty, a non-empty one not even to itself.
  bool operator==(const TStream&) const { return false; }
  bool operator!=(const TStream&) const { return true; }
};

} // namespace VRO
} // namespace KOLVEX
