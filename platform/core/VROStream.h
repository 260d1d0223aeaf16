#pragma once
// A stream or stream folder: its ID, its parent's (0 for a root), its name,
// description and path in the repository's hierarchy.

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
