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
  // The calling thread's connection to the workspace's database; null for
  // an empty handle.
  CWSDatabase* GetDB() const { return GetObject() != nullptr ? GetObject()->GetDB() : nullptr; }

  // The workspace's Detach and Attach; an empty handle has nothing to do.
  void Detach() const
  {
    if (GetObject() != nullptr)
      GetObject()->Detach();
  }
  void Attach() const
  {
    if (GetObject() != nullptr)
      GetObject()->Attach();
  }
};

} // namespace VRW
} // namespace KOLVEX
