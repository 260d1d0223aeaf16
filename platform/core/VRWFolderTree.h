#pragma once
// A local folder's entries and its removal without following links: what
// a workspace's move and an interactive merge's temporary workspace share.

#include <string>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CFolderTree
{
public:
  CFolderTree() = delete;

  // The names in the folder but "." and ".."; none when it cannot be read.
  static std::vector<std::string> Entries(const std::string& strFolder);
  // Removes the tree: a link goes, its target stays.
  static void Remove(const std::string& strFolder);
};

} // namespace VRW
} // namespace KOLVEX
