#pragma once
// The switch a long operation of a workspace makes before its worker runs:
// a clone of the workspace's server connection, and the clone's view of
// the same repository put into the workspace, so that the worker's calls
// go over a connection of their own while the GUI thread keeps the main
// one. The operation's completion gives the workspace its own view back
// and takes the clone offline.

#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CWorkspaceClone
{
public:
  // The clone is kept in the reference; a workspace without a view gets
  // none. A clone that cannot find the repository leaves the workspace on
  // its own view.
  static void Use(VRW::CWorkspace& workspace, VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone);
};

} // namespace VWX
} // namespace KOLVEX
