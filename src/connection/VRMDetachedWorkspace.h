#pragma once
// Detaches a workspace for the life of the object, while an outside program
// or a modal window works on its files, and attaches it again however that
// ends.

#include "VRWWorkspacePtr.h"

namespace KOLVEX {
namespace VRM {

class CDetachedWorkspace
{
public:
  explicit CDetachedWorkspace(VRW::CWorkspacePtr& workspace) : m_tWorkspace(workspace) { m_tWorkspace.Detach(); }
  ~CDetachedWorkspace() { m_tWorkspace.Attach(); }
  CDetachedWorkspace(const CDetachedWorkspace&) = delete;
  CDetachedWorkspace& operator=(const CDetachedWorkspace&) = delete;

private:
  VRW::CWorkspacePtr& m_tWorkspace;
};

} // namespace VRM
} // namespace KOLVEX
