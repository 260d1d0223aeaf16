#include "VWXWSChangesetDlgNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CWSChangesetDlgNode::CWSChangesetDlgNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                                         TChangesetDlgAction nAction, const VCM::CArray<unsigned int>& aItemIDs)
  : CNode(NODE_TYPE_WS_CHANGESET_DLG, pFactory, IMG_APPLICATION, IMG_APPLICATION, change.pszID, 0), m_tChange(change),
    m_nAction(nAction), m_aItemIDs(aItemIDs)
{
  CNodeCallLog::Record(this, "CWSChangesetDlgNode");
}

} // namespace VWX
} // namespace KOLVEX
