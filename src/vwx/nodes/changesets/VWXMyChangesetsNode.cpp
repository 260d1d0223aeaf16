#include "VWXMyChangesetsNode.h"

#include "VRWChangeEnum.h"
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
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace->GetLocalChanges();
  for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
    aChildren.Add(CNodePtr(m_pFactory->GetCurrentChangesetNode(changes->GetChange())));
}

} // namespace VWX
} // namespace KOLVEX
