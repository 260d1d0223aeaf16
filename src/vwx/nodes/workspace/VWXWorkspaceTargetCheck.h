#pragma once
// Whether an operation may write an item at a workspace path. Paths come
// from server records, the workspace database and the user's typing, so
// before anything is copied, made, renamed or removed at one, every item
// of it must keep the workspace's path rules and the folder that will hold
// it must really lie (links resolved) inside one of the workspace's mapped
// local folders. A refused target is the operation's own failure: nothing
// is written.

#include "VCMFilePath.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CWorkspaceTargetCheck
{
public:
  CWorkspaceTargetCheck() = delete;

  // The path names an item (at least one item, none of them unsafe), its
  // folder exists inside a mapped local folder, and the item itself is no
  // symbolic link, which a write would follow.
  static bool IsWritable(const VRW::CWorkspace& workspace, const VCM::CFilePath& path);
  // The same rules for a removal, which may meet a symbolic link: the link
  // goes as a link, and what it points at is never touched.
  static bool IsRemovable(const VRW::CWorkspace& workspace, const VCM::CFilePath& path);
  // The item's local path for a message: the disk's path when the rules
  // give one, else the path as it was named.
  static VCM::CString LocalPathText(const VRW::CWorkspace& workspace, const VCM::CFilePath& path);
  // The path without its last item; empty for the root or an empty path.
  static VCM::CFilePath ParentOf(const VCM::CFilePath& path);
};

} // namespace VWX
} // namespace KOLVEX
