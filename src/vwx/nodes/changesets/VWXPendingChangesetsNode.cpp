#include "VWXPendingChangesetsNode.h"

#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetNode.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetsNode::CPendingChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_PENDING_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Pending Changesets",
          CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CPendingChangesetsNode");
}

bool CPendingChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  if (!pending.IsOk())
    return true;
  for (bool bMore = pending->GetFirst(); bMore; bMore = pending->GetNext())
  {
    // A changeset whose resolve window is open keeps that window's data.
    CPendingChangesetNodePtr known = pFactory->GetPendingChangesetNode(pending->GetChange().pszID);
    const CPendingChangesetNode* pKnown = static_cast<CPendingChangesetNode*>(known);
    aChildren.Add(CNodePtr(pFactory->GetPendingChangesetNode(
      pending->GetChange(), pKnown != nullptr ? pKnown->GetResolveData() : nullptr, false)));
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
