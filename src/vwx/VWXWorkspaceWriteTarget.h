#pragma once
// Where a workspace operation may write or remove on the local disk. Item
// paths come from the server, the workspace database and what the user
// types, so before anything is touched the path must keep the workspace's
// path rules and the real path of its parent folder must lie inside one of
// the workspace's local folders: no "..", no metadata folder, and no link
// on the way leads the change out of the workspace.

#include "VCMFilePath.h"
#include "VCMString.h"

#include <string>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CWorkspaceWriteTarget
{
public:
  CWorkspaceWriteTarget() = delete;

  // The local path of the workspace-relative path in strLocal, true when a
  // change may reach it. The workspace's own top folder ("") is never a
  // target.
  static bool Resolve(const VRW::CWorkspace& workspace, const VCM::CFilePath& relative, std::string& strLocal);
  // The local path for a message: the disk's path when the rules give one,
  // else the relative path as it was named.
  static VCM::CString DisplayPath(const VRW::CWorkspace& workspace, const VCM::CFilePath& relative);
};

} // namespace VWX
} // namespace KOLVEX
