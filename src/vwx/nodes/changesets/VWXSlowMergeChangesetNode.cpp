#include "VWXSlowMergeChangesetNode.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgSlowMergeData.h"
#include "VWXImageFactory.h"
#include "VWXMergeChangesetPanel.h"
#include "VWXPerspective.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

CSlowMergeChangesetNode::CSlowMergeChangesetNode(CStreamNodeFactory* pFactory)
  : CNode(NODE_TYPE_SLOW_MERGE_CHANGESET, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Merge Changeset"),
          STYLE_CAN_OPEN),
    m_pStreamFactory(pFactory), m_nDstStreamID(0), m_bLoading(false)
{
}

CSlowMergeChangesetNode::~CSlowMergeChangesetNode() = default;

CSlowMergeChangesetNode::TLoadedMerge::TLoadedMerge() = default;

// A merge nobody goes on with is of no use to the server either. Its
// connection may be gone by now, and then so is the merge.
CSlowMergeChangesetNode::TLoadedMerge::~TLoadedMerge()
{
  if (tState.IsOk())
    tState->LetGo();
}

int32_t CSlowMergeChangesetNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_CHANGESET;
}

IWndDetail* CSlowMergeChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  if (!perspective)
    return nullptr;
  std::unique_ptr<TLoadedMerge> pMerge = TakeLoadedMerge();
  if (pMerge && pMerge->pData)
  {
    CChangesetDlgSlowMergeData* pData = pMerge->pData.release();
    SetNodeName(pData->GetTitle());
    // The window's integration state holds the merge from here and lets
    // it go when the window closes.
    pMerge->tState = VRW::TObjectInvokeRef<VRO::CSlowMergeState>();
    return new CChangesetDlg(perspective->GetContainingWnd(), perspective, pData);
  }
  if (!pMerge)
  {
    pMerge = std::make_unique<TLoadedMerge>();
    pMerge->nDstStreamID = m_nDstStreamID;
    pMerge->tDstStream.nID = m_nDstStreamID;
    pMerge->astrChangeIDs = m_astrChangeIDs;
  }
  return new CMergeChangesetPanel(perspective->GetContainingWnd(), perspective, std::move(pMerge));
}

void CSlowMergeChangesetNode::Update(const unsigned int& nDstStreamID, const VCM::CArray<VCM::CString>& astrChangeIDs)
{
  m_nDstStreamID = nDstStreamID;
  m_astrChangeIDs = astrChangeIDs;
}

void CSlowMergeChangesetNode::KeepLoadedMerge(std::unique_ptr<TLoadedMerge> pLoaded)
{
  m_pLoaded = std::move(pLoaded);
}

std::unique_ptr<CSlowMergeChangesetNode::TLoadedMerge> CSlowMergeChangesetNode::TakeLoadedMerge()
{
  return std::move(m_pLoaded);
}

} // namespace VWX
} // namespace KOLVEX
