#pragma once
// A clone of a server connection and the clone's view of one repository,
// made on the GUI thread for work that runs on a thread of its own, so that
// its calls never share the connection the GUI thread uses.

#include "VRMIConnectionProxyBase.h"
#include "VRWObjectRef.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CReposViewClone
{
public:
  // The clone of the connection is kept in the reference (none without a
  // view or a connection); the answer is the clone's view of the view's
  // repository, null when the clone has none.
  static VRO::CReposViewProxy* Make(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection,
                                    VRW::TObjectInvokeRef<VRM::IConnectionProxyBase>& clone);
};

} // namespace VWX
} // namespace KOLVEX
