#include "VWXIntegChangesetItemNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CIntegChangesetItemNode::CIntegChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_INTEG_CHANGESET_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CIntegChangesetItemNode");
}

void CIntegChangesetItemNode::UpdateCurrentChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateCurrentChangeItem");
}

} // namespace VWX
} // namespace KOLVEX
