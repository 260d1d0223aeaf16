#pragma once
// The counted handle through which the client keeps a workspace.

#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

class CWorkspacePtr : public TObjectRef<CWorkspace>
{
public:
  CWorkspacePtr() {}
  CWorkspacePtr(CWorkspace* pWorkspace) : TObjectRef<CWorkspace>(pWorkspace) {}
  CWorkspacePtr(const TObjectRef<CWorkspace>& other) : TObjectRef<CWorkspace>(other) {}

  CWorkspace* operator->() const { return GetObject(); }
};

} // namespace VRW
} // namespace KOLVEX
