#include "VWXPendingChangesetNode.h"

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetNode::CPendingChangesetNode(CMappingNodeFactory* pFactory, const VRO::TChange& change,
                                             CChangesetDlgResolveData* pResolveData, bool bFlag)
  : CNode(NODE_TYPE_PENDING_CHANGESET, pFactory, IMG_APPLICATION, IMG_APPLICATION, change.pszID, CNode::STYLE_CAN_OPEN),
    m_tChange(change), m_pResolveData(pResolveData), m_bFlag(bFlag)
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

} // namespace VWX
} // namespace KOLVEX
