/*
 * Puts one workspace changeset and an action on it behind a node: the constructor keeps the
 * change, the action and the item ids and makes the node's title from them, and each request for a
 * display window builds a fresh dialog over those kept values.
 */
#include "VWXWSChangesetDlgNode.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshFactoryFunctor.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;

} // namespace

CWSChangesetDlgNode::CWSChangesetDlgNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                                         TChangesetDlgAction nAction, const VCM::CArray<unsigned int>& aItemIDs)
  : CNode(NODE_TYPE_WS_CHANGESET_DLG, pFactory, IMG_CHANGESET, IMG_CHANGESET, VCM::CString(), CNode::STYLE_CAN_OPEN),
    m_tChange(change),
    m_nAction(nAction), m_aItemIDs(aItemIDs)
{
  CNodeCallLog::Record(this, "CWSChangesetDlgNode");
  // Without a factory the title is made with an empty workspace pointer.
  SetNodeName(CChangesetDlg::GetChangesetDlgTitle(nAction, change,
                                                  pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr()));
}

int32_t CWSChangesetDlgNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CWSChangesetDlgNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  // The cast is unchecked and rests on the constructor accepting no other kind of factory.
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  CChangesetDlgWorkspaceData* pData = new CChangesetDlgWorkspaceData(m_nAction, m_tChange, pFactory, m_aItemIDs);
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective, pData);
  CChangesetDlgRefreshFactoryFunctor* pFunctor = new CChangesetDlgRefreshFactoryFunctor;
  // Set before the dialog is given the functor, so the dialog never holds one that lacks its
  // factory.
  pFunctor->m_pFactory = pFactory;
  pDlg->SetSaveFunctor(pFunctor);
  return pDlg;
}

} // namespace VWX
} // namespace KOLVEX
