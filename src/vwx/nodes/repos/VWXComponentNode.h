#pragma once
// The node of one shared folder (a component of a stream). A linked
// component node derives from it and carries a number of its own, so that
// its factory takes it out of the right cache.

#include "VROComponent.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CComponentNode : public CNode
{
public:
  CComponentNode(CNodeFactory* pFactory, const VRO::TComponent& component, const VCM::CString& strName);

  const VRO::TComponent& GetComponent() const { return m_tComponent; }
  // Takes the record and the name and has the node's windows redraw it,
  // unless both are as kept.
  void UpdateComponent(const VRO::TComponent& component, const VCM::CString& strName);
  // "%d/%d": the component's ID, then 1 when it is shared the other way
  // round, else 0.
  static VCM::CString GetKey(const VRO::TComponent& component);
  // Whether the component occurs among the node's component ancestors:
  // the parents of either component number, and theirs. A cycle of linked
  // components ends the walk.
  bool HasComponentAncestor(const VRO::TComponent& component);

protected:
  // For the linked component node, which passes its own number.
  CComponentNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TComponent& component,
                 const VCM::CString& strName);

private:
  VRO::TComponent m_tComponent;
};

// The component node behind a handle of either component number; null for
// any other node.
CComponentNode* ToComponentNode(CNodePtr node);

} // namespace VWX
} // namespace KOLVEX
