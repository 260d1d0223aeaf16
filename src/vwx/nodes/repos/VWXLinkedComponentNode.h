#pragma once
// A component shown below the component it is linked to. Its factory keeps
// it under the pair of its parent component and its own, so it carries a
// number apart from the plain component node's.

#include "VWXComponentNode.h"

namespace KOLVEX {
namespace VWX {

class CLinkedComponentNode : public CComponentNode
{
public:
  CLinkedComponentNode(CNodeFactory* pFactory, const VRO::TComponent& component, const VCM::CString& strName);

  // The component of the node's first parent that is a component node of
  // either number; an empty record when there is none.
  VRO::TComponent GetParentComponent() const;

  // "%d/%d/%d/%d": the parent's ID and reversed flag, then the component's.
  static VCM::CString GetKey(const VRO::TComponent& component, const VRO::TComponent& parent);
};

} // namespace VWX
} // namespace KOLVEX
