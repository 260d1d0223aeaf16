/*
 * Keeps one shared folder's record, marks the node dirty when record or name changes, and builds
 * its key. HasComponentAncestor climbs from the node through its parents, and ToComponentNode lets
 * only component nodes into that climb.
 */
#include "VWXComponentNode.h"

#include "VWXImageFactory.h"

#include <unordered_set>
#include <vector>

namespace KOLVEX {
namespace VWX {

CComponentNode::CComponentNode(CNodeFactory* pFactory, const VRO::TComponent& component, const VCM::CString& strName)
  : CComponentNode(NODE_TYPE_COMPONENT, pFactory, component, strName)
{
}

CComponentNode::CComponentNode(TNodeType nType, CNodeFactory* pFactory, const VRO::TComponent& component,
                               const VCM::CString& strName)
  : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, 0), m_tComponent(component)
{
}

void CComponentNode::UpdateComponent(const VRO::TComponent& component, const VCM::CString& strName)
{
  if (component == m_tComponent && strName == GetName())
    return;
  m_tComponent = component;
  SetNodeName(strName);
  SetDirty(true);
}

VCM::CString CComponentNode::GetKey(const VRO::TComponent& component)
{
  VCM::CString strKey;
  // Component 12 gives "12/1" when reversed and "12/0" otherwise, so the two directions never
  // share a key.
  strKey.DoFormatUnicode(L"%d/%d", static_cast<int>(component.nID), component.IsReversed() ? 1 : 0);
  return strKey;
}

CComponentNode* ToComponentNode(CNodePtr node)
{
  // The cast below is unchecked, so the type is tested first.
  const TNodeType nType = node.GetType();
  if (nType != NODE_TYPE_COMPONENT && nType != NODE_TYPE_LINKED_COMPONENT)
    return nullptr;
  return static_cast<CComponentNode*>(static_cast<CNode*>(node));
}

bool CComponentNode::HasComponentAncestor(const VRO::TComponent& component)
{
  // The node starts as seen, so a cycle back to it ends there. Its own component is not compared,
  // only those above it.
  std::unordered_set<uint32_t> aSeen{GetNodeID()};
  std::vector<CNode*> aToVisit{this};
  while (!aToVisit.empty())
  {
    CNode* pNode = aToVisit.back();
    aToVisit.pop_back();
    const VCM::CArray<CNodePtr>& aParents = pNode->GetParents();
    for (int i = 0; i < aParents.GetCount(); ++i)
    {
      CComponentNode* pParent = ToComponentNode(aParents[i]);
      // A parent of another kind ends its branch: components above it are not looked for.
      if (pParent == nullptr || !aSeen.insert(pParent->GetNodeID()).second)
        continue;
      if (pParent->GetComponent().nID == component.nID)
        return true;
      aToVisit.push_back(pParent);
    }
  }
  return false;
}

} // namespace VWX
} // namespace KOLVEX
