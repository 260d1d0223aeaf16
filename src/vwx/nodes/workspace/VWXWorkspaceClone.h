#pragma once
// The switch a long operation of a workspace makes before its worker runs:
// a clone of the workspace's server connection, and the clone's view of
// the same repository put into the workspace, so that the worker's calls
// go over a connection of their own while the GUI thread keeps the main
// one. The operation's end gives the workspace its own view back and takes
// the clone offline: its completion, or, where none runs (its window gone,
// the client closing), the release of its record, since the clone's view
// goes with the clone.

#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
}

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
  // Puts the workspace's own view and connection back (a null view leaves
  // it as it is), takes the clone offline and lets go of it; nothing
  // without a clone, so a second call does nothing. A clone whose going
  // offline fails is let go of all the same.
  static void GiveBack(VRW::CWorkspace* pWorkspace, VRO::CReposViewProxy* pView,
                       VRM::IConnectionProxyBase* pConnection,
                       VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone);
};

} // namespace VWX
} // namespace KOLVEX
