#include "VWXWSChangesetDlgNode.h"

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
  : CNode(NODE_TYPE_WS_CHANGESET_DLG, pFactory, IMG_CHANGESET, IMG_CHANGESET, change.pszID, CNode::STYLE_CAN_OPEN),
    m_tChange(change),
    m_nAction(nAction), m_aItemIDs(aItemIDs)
{
  CNodeCallLog::Record(this, "CWSChangesetDlgNode");
}

int32_t CWSChangesetDlgNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

} // namespace VWX
} // namespace KOLVEX
