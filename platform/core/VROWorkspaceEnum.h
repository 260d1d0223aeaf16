#pragma once
// The workspaces of one repository on this machine, as the repository view
// hands them out: which of them maps a local path.

#include "VRWObjectRef.h"

namespace KOLVEX {
namespace VCM {
class CFilePath;
}
namespace VRW {
class CWorkspace;
}

namespace VRO {

class CWorkspaceEnum
{
public:
  virtual ~CWorkspaceEnum() {}

  // True when a workspace maps the path: the workspace, its root and the
  // path's place in the repository (when asked for) are filled in.
  virtual bool FindWorkspaceForPath(const VCM::CFilePath& path, VRW::TObjectRef<VRW::CWorkspace>& workspace,
                                    VCM::CFilePath& workspacePath, VCM::CFilePath* pReposPath) = 0;
};

} // namespace VRO
} // namespace KOLVEX
