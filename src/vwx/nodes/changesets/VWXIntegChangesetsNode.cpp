/*
 * Lists the submitted changesets of a workspace newest first, with those of its stream that it has
 * yet to take in on top. A refresh reads the taken-in list from the workspace, then walks the
 * stream's list on the server down to the workspace's cut-off. Taken-in rows come from the mapping
 * factory and the others from the stream's factory; the node type that tells them apart also
 * decides their image and how they sort. Without a connection only the taken-in rows can appear.
 */
#include "VWXIntegChangesetsNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXIntegChangesetNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <vector>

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

namespace {

// The same image number as IMG_NEWER_CHANGESET of a taken-in row, so both kinds look alike; change
// the two together to keep that.
const EImageId IMG_NOT_TAKEN_IN = static_cast<EImageId>(41);
const unsigned int CMD_NEW = 20118;

} // namespace

VCM::CString CIntegChangesetsNode::GetListColTxt(int nColumn)
{
  // This is the text of the node's own row, which fills the first column only; the changeset rows
  // give their own texts.
  return nColumn == 0 ? CNode::GetListColTxt(nColumn) : VCM::CString();
}

// Two taken-in rows by number or time; the rest as text.
int CIntegChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  if (a.GetType() == NODE_TYPE_INTEG_CHANGESET && b.GetType() == NODE_TYPE_INTEG_CHANGESET &&
      (nColumn == N_REFNO_COL || nColumn == N_DATE_COL))
  {
    // These downcasts are valid only because both types were tested above; a pair with a row not
    // yet taken in goes to the base class.
    const VRO::TChange& first = static_cast<CIntegChangesetNode*>(static_cast<CNode*>(a))->GetChange();
    const VRO::TChange& second = static_cast<CIntegChangesetNode*>(static_cast<CNode*>(b))->GetChange();
    if (nColumn == N_REFNO_COL)
      return first.nRefNo < second.nRefNo ? -1 : (second.nRefNo < first.nRefNo ? 1 : 0);
    const int64_t nFirst = first.oTimestamp.GetUTC();
    const int64_t nSecond = second.oTimestamp.GetUTC();
    return nFirst < nSecond ? -1 : (nSecond < nFirst ? 1 : 0);
  }
  return CNode::Sort(a, b, nColumn);
}

// A changeset not taken in yet has its own picture.
EImageId CIntegChangesetsNode::GetChildTreeImage(CNodePtr child, bool bState)
{
  if (child.GetType() == NODE_TYPE_CHANGESET)
    return IMG_NOT_TAKEN_IN;
  return CNode::GetChildTreeImage(child, bState);
}

EImageId CIntegChangesetsNode::GetChildListImage(CNodePtr child, bool bState)
{
  return GetChildTreeImage(child, bState);
}

bool CIntegChangesetsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr /*perspective*/)
{
  return nCommand == CMD_NEW;
}

bool CIntegChangesetsNode::OnTreeUpdateUI(unsigned int /*nCommand*/)
{
  return false;
}

void CIntegChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

bool CIntegChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  ++m_nRefreshes;
  VCM::CArray<CNodePtr> aTakenIn;
  // Read first although its rows are added last: AddNotTakenIn has to know whether anything was
  // taken in before it can apply the cut-off.
  const bool bTakenIn = GetTakenIn(aTakenIn);
  AddNotTakenIn(aChildren, bTakenIn);
  for (int i = 0; i < aTakenIn.GetCount(); ++i)
    aChildren.Add(aTakenIn[i]);
  return true;
}

bool CIntegChangesetsNode::GetTakenIn(VCM::CArray<CNodePtr>& aTakenIn)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  // A valid workspace also proves that pFactory is not null, which the loop below relies on.
  if (!workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = workspace->GetIntegChanges();
  if (!changes.IsOk())
    return false;
  // The list comes oldest first.
  std::vector<VRO::TChange> aChanges;
  VRO::TChange change;
  for (bool bMore = changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    aChanges.push_back(change);
  // Walked backwards to put the newest first: 118, 119, 120 from the workspace become 120, 119,
  // 118.
  for (auto it = aChanges.rbegin(); it != aChanges.rend(); ++it)
    aTakenIn.Add(CNodePtr(pFactory->GetIntegChangesetNode(*it)));
  // An empty list gives false just as a missing one does, and then the cut-off is not applied.
  return !aChanges.empty();
}

// The stream's changesets above the workspace's cut-off, in the order the
// server lists them (newest first).
void CIntegChangesetsNode::AddNotTakenIn(VCM::CArray<CNodePtr>& aChildren, bool bTakenIn)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  VRM::IConnectionProxyBase* pConnection = workspace->GetConnection();
  if (pConnection == nullptr || !pConnection->IsConnected())
    return;
  // The workspace records the changeset it is synchronised to with every
  // changeset it takes in, and its taken-in list ends there: what the
  // stream holds above it is still to come.
  const uint32_t nCutOff = workspace->GetRootSyncChangesetRef();
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!online.IsOk())
    return;
  // online is valid only if pRepos was not null, so pRepos needs no test here.
  CStreamNodePtr stream = pRepos->GetStreamNode(workspace->GetStreamID());
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pStreamFactory == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> submitted =
    online->EnumSubmittedChanges(workspace->GetStreamID(), 0, 0, false, VCM::CString());
  if (!submitted.IsOk())
    return;
  // Lives until the function returns, so it spans every GetChangesetNode call in the loop below.
  const CStreamNodeFactory::CChangesetBatch batch(pStreamFactory);
  VRO::TChange change;
  for (bool bMore = submitted->GetFirst(change); bMore; bMore = submitted->GetNext(change))
  {
    // Stopping here instead of skipping relies on the newest-first order. With a cut-off of 120,
    // changesets 125 and 123 are added and 120 ends the walk. When nothing was taken in, the
    // cut-off is ignored and the whole list is added.
    if (bTakenIn && nCutOff >= change.nServerRefNo)
      break;
    aChildren.Add(CNodePtr(pStreamFactory->GetChangesetNode(change)));
  }
}

} // namespace VWX
} // namespace KOLVEX
