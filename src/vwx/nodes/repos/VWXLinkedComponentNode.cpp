#include "VWXLinkedComponentNode.h"

namespace KOLVEX {
namespace VWX {

CLinkedComponentNode::CLinkedComponentNode(CNodeFactory* pFactory, const VRO::TComponent& component,
                                           const VCM::CString& strName)
  : CComponentNode(NODE_TYPE_LINKED_COMPONENT, pFactory, component, strName)
{
}

// The parents as they stand: the factory asks while the node is deleted.
VRO::TComponent CLinkedComponentNode::GetParentComponent() const
{
  const VCM::CArray<CNodePtr>& aParents = GetParents();
  for (int i = 0; i < aParents.GetCount(); ++i)
  {
    if (CComponentNode* pParent = ToComponentNode(aParents[i]))
      return pParent->GetComponent();
  }
  return VRO::TComponent();
}

VCM::CString CLinkedComponentNode::GetKey(const VRO::TComponent& component, const VRO::TComponent& parent)
{
  VCM::CString strKey;
  strKey.DoFormatUnicode(L"%d/%d/%d/%d", static_cast<int>(parent.nID), parent.IsReversed() ? 1 : 0,
                         static_cast<int>(component.nID), component.IsReversed() ? 1 : 0);
  return strKey;
}

} // namespace VWX
} // namespace KOLVEX
