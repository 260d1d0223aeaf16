#pragma once
// The merge an update makes of a file changed on disk and on the server:
// the base is the revision the workspace last got, "mine" the disk, and
// "theirs" the new revision. Lines are compared as bytes, line ends
// included, and the merged text is made of the three texts' own bytes:
// nothing is decoded or rewritten.

#include <string>

namespace KOLVEX {
namespace VRW {

class CUpdateMerge
{
public:
  CUpdateMerge() = delete;

  // The merged text; false when both sides changed the same lines in
  // different ways (merged is then left empty).
  static bool Merge(const std::string& strBase, const std::string& strMine, const std::string& strTheirs,
                    std::string& strMerged);
};

} // namespace VRW
} // namespace KOLVEX
