#include "VWXPendingChangesetNode.h"

#include "VRMConnectionProxy.h"
#include "VROIntegStateMerge.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWChangeItemEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshFactoryFunctor.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;

} // namespace
} // namespace VWX
} // namespace KOLVEX

namespace KOLVEX {
namespace VWX {

CPendingChangesetNode::CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                                             CChangesetDlgResolveData* pResolveData, bool bFlag)
  : CNode(NODE_TYPE_PENDING_CHANGESET, pFactory, IMG_APPLICATION, IMG_APPLICATION, change.pszID, CNode::STYLE_CAN_OPEN),
    m_tChange(change),
    m_pResolveData(pResolveData),
    m_bFlag(bFlag)
{
  CNodeCallLog::Record(this, "CPendingChangesetNode");
}

void CPendingChangesetNode::UpdateChange(const VRO::TChange& change, CChangesetDlgResolveData* pResolveData, bool bFlag)
{
  m_tChange = change;
  m_pResolveData = pResolveData;
  m_bFlag = bFlag;
  CNodeCallLog::Record(this, "UpdateChange");
}

VCM::CString CPendingChangesetNode::GetTitle() const
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  return CChangesetDlg::GetChangesetDlgTitle(CHANGESET_DLG_RESOLVE, m_tChange,
                                             pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr());
}

int32_t CPendingChangesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

// A merge's pending changeset integrates into the merge changeset.
IWndDetail* CPendingChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !perspective)
    return nullptr;
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  const VRO::COptionsConfig options;
  VRO::CIntegState* pState = nullptr;
  if (workspace.IsOk())
  {
    const VCM::CString strText = m_tChange.pszDescription;
    if (m_tChange.bPendingMerge)
      pState =
        new VRO::CIntegStateMerge(pFactory->GetConnection(), workspace, options.GetCreateNewChangeset(), strText);
    else
      pState = new VRO::CIntegState(pFactory->GetConnection(), workspace, options.GetCreateNewChangeset(), strText);
  }
  CChangesetDlgResolveData* pData = new CChangesetDlgResolveData(m_tChange, pFactory, pState);
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective, pData);
  CChangesetDlgRefreshFactoryFunctor* pFunctor = new CChangesetDlgRefreshFactoryFunctor;
  pFunctor->m_pFactory = pFactory;
  pDlg->SetSaveFunctor(pFunctor);
  return pDlg;
}

bool CPendingChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  if (!pending.IsOk() || !pending->Find(m_tChange.nID))
    return true;
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = pending->GetItems(nullptr);
  if (!items.IsOk())
    return true;
  for (bool bMore = items->GetFirst(); bMore; bMore = items->GetNext())
    aChildren.Add(CNodePtr(pFactory->GetPendingChangesetItemNode(items->GetItem(), m_pResolveData)));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
