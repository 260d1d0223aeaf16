/*
 * Gives one changeset on a merge rule its icon, its row of six texts and its list of items. The
 * rule and state handed to the constructor drive the rest: state and rule flags pick the icon, the
 * rule's two stream ids become paths through the online view, and SetState is the one way the
 * state changes afterwards. The column count, headers and formats describe the node's own list of
 * items, whereas GetListColTxt fills its row in a change-state list.
 */
#include "VWXMergePathChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetNode.h"
#include "VWXImageFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_WAITING = static_cast<EImageId>(113);
const EImageId IMG_WAITING_AUTO = static_cast<EImageId>(129);
const uint32_t RULE_FLAG_AUTO_MERGE = 0x1;

} // namespace

CMergePathChangesetNode::CMergePathChangesetNode(CStreamNodeFactory* pFactory, const VRO::TMergePath& mergePath,
                                                 const VRO::TChange& change, VDB::TMergePathChangeState nState)
  : CChangeRecordNode(NODE_TYPE_MERGE_PATH_CHANGESET, pFactory, change), m_tMergePath(mergePath), m_nState(nState)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
  SetIsTreeLeaf(true);
}

CStreamNodeFactory* CMergePathChangesetNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

void CMergePathChangesetNode::SetState(VDB::TMergePathChangeState nState)
{
  if (nState == m_nState)
    return;
  // Stored before SetDirty, so a redraw it sets off already picks its icon from the new state.
  m_nState = nState;
  SetDirty(false);
}

VCM::CString CMergePathChangesetNode::GetStreamName(unsigned int nStreamID) const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(GetStreamFactory());
  // The enumeration is a plain pointer got from the view, so the view stays in a local until the
  // path is read.
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  return pStreams != nullptr ? pStreams->GetPathFromID(nStreamID, false) : VCM::CString();
}

VCM::CString CMergePathChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

VCM::CString CMergePathChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  return change.pszID + VCM::GetBriefDescription(change.pszDescription, true);
}

// A changeset still to merge shows it, and whether the server merges it by
// itself.
EImageId CMergePathChangesetNode::GetTreeImage(bool /*bState*/) const
{
  if (m_nState != VDB::MERGE_PATH_CHANGE_PENDING && m_nState != VDB::MERGE_PATH_CHANGE_IN_PROGRESS)
    return IMG_CHANGESET;
  // Only the lowest bit counts: flags of 0x5 give 0x5 & 0x1 = 1 and IMG_WAITING_AUTO, flags of 0x4
  // give 0 and IMG_WAITING.
  return (m_tMergePath.nFlags & RULE_FLAG_AUTO_MERGE) != 0 ? IMG_WAITING_AUTO : IMG_WAITING;
}

VCM::CString CMergePathChangesetNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case N_SRCSTREAM_COL:
    return GetStreamName(m_tMergePath.nSrcStreamID);
  case N_DSTSTREAM_COL:
    return GetStreamName(m_tMergePath.nDstStreamID);
  // The two stream columns come first here, so the record's columns are numbered differently from
  // CChangesetNode's; each is translated by name, and nColumn must not be passed on as it is.
  case N_REFNO_COL:
    return CChangesetNode::GetRecordText(GetChange(), CChangesetNode::N_REFNO_COL);
  case N_DESC_COL:
    return CChangesetNode::GetRecordText(GetChange(), CChangesetNode::N_DESC_COL);
  case N_CLIENT_COL:
    return CChangesetNode::GetRecordText(GetChange(), CChangesetNode::N_CLIENT_COL);
  case N_DATE_COL:
    return CChangesetNode::GetRecordText(GetChange(), CChangesetNode::N_DATE_COL);
  default:
    return VCM::CString();
  }
}

int CMergePathChangesetNode::GetListColCount() const
{
  return CChangesetItemNode::GetColumnCount();
}

VCM::CString CMergePathChangesetNode::GetListColHeader(int nColumn) const
{
  return CChangesetItemNode::GetColumnHeader(nColumn);
}

int CMergePathChangesetNode::GetListColFormat(int nColumn) const
{
  return CChangesetItemNode::GetColumnFormat(nColumn);
}

// Offline the list says so, and is read again once back online.
bool CMergePathChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // A failed read marks the node offline and a later good one clears the mark.
  SetOffline(!CChangesetItemNode::AddItemsOf(GetStreamFactory(), GetChange().pszID, aChildren));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
