#include "VWXIntegChangesetsNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetNode.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CIntegChangesetsNode::CIntegChangesetsNode(CMappingNodeFactory* pFactory)
  : CNode(NODE_TYPE_INTEG_CHANGESETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Submitted Changesets",
          CNode::STYLE_CAN_OPEN)
{
  CNodeCallLog::Record(this, "CIntegChangesetsNode");
}

int CIntegChangesetsNode::GetListColCount() const
{
  return N_DATE_COL + 1;
}

VCM::CString CIntegChangesetsNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case N_REFNO_COL:
    return L"Ref No";
  case N_DESC_COL:
    return L"Description";
  case N_CLIENT_COL:
    return L"Client";
  case N_DATE_COL:
    return L"Date";
  default:
    return VCM::CString();
  }
}

bool CIntegChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  ++m_nRefreshes;
  AddNotTakenIn(aChildren);
  return true;
}

// The stream's changesets above the workspace's cut-off, in the order the
// server lists them (newest first).
void CIntegChangesetsNode::AddNotTakenIn(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  VRM::IConnectionProxyBase* pConnection = workspace->GetConnection();
  if (pConnection == nullptr || !pConnection->IsConnected())
    return;
  // The workspace records the changeset it is synchronised to with every
  // changeset it takes in, and its taken-in list is read off that record:
  // without one it has taken in nothing, and every changeset of the stream
  // is still to come. Asking for that list would fetch the stream's
  // changesets a second time for nothing.
  const uint32_t nCutOff = workspace->GetRootSyncChangesetRef();
  const bool bTakenIn = nCutOff != 0;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!online.IsOk())
    return;
  CStreamNodePtr stream = pRepos->GetStreamNode(workspace->GetStreamID());
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> submitted =
    online->EnumSubmittedChanges(workspace->GetStreamID(), 0, 0, false, VCM::CString());
  if (!submitted.IsOk())
    return;
  const CStreamNodeFactory::CChangesetBatch batch(pStreamFactory);
  VRO::TChange change;
  for (bool bMore = submitted->GetFirst(change); bMore; bMore = submitted->GetNext(change))
  {
    if (bTakenIn && nCutOff >= change.nServerRefNo)
      break;
    aChildren.Add(CNodePtr(pStreamFactory->GetChangesetNode(change)));
  }
}

} // namespace VWX
} // namespace KOLVEX
