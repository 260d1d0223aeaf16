#pragma once
// How a stream folder orders its rows: by kind first (changeset lists,
// folders, deleted folders, files, deleted files), then two files by the
// column asked. Every comparison answers -1, 0 or 1 from < and >, never
// from a difference, so revisions and times far apart still give a strict
// weak order that a sort may rely on. It asks the server nothing.

#include "VROFile.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamFolderSort
{
public:
  // -1 when the first kind comes first, 1 when the second does, 0 when the
  // order knows neither.
  static int CompareKinds(TNodeType nFirst, TNodeType nSecond);
  // Name, revision, (size: by name), modified, used by, file type; 0 for
  // any other column.
  static int CompareFiles(const VRO::TFile& first, const VRO::TFile& second, char nColumn);
};

} // namespace VWX
} // namespace KOLVEX
