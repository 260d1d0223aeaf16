#include "VWXMyChangesetsNode.h"

#include "VROChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CMyChangesetsNode::CMyChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_MY_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Local Changesets",
          CNode::STYLE_CAN_OPEN),
    m_pFactory(pFactory)
{
  CNodeCallLog::Record(this, "CMyChangesetsNode");
}

void CMyChangesetsNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = workspace->GetLocalChanges();
  VRO::TChange change;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    aChildren.Add(CNodePtr(m_pFactory->GetCurrentChangesetNode(change)));
}

} // namespace VWX
} // namespace KOLVEX
