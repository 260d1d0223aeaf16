#include "VWXPendingChangesetItemNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CPendingChangesetItemNode::CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item,
                                                     CChangesetDlgResolveData* pResolveData)
  : CChangeItemNode(NODE_TYPE_PENDING_CHANGESET_ITEM, pFactory, item), m_pResolveData(pResolveData)
{
  CNodeCallLog::Record(this, "CPendingChangesetItemNode");
}

void CPendingChangesetItemNode::UpdateCurrentChangeItem(const VRO::TChangeItem& item,
                                                        CChangesetDlgResolveData* pResolveData)
{
  SetChangeItem(item);
  m_pResolveData = pResolveData;
  CNodeCallLog::Record(this, "UpdateCurrentChangeItem");
}

} // namespace VWX
} // namespace KOLVEX
