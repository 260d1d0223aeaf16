#include "VWXCurrentChangesetDelFileItemNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetDelFileItemNode::CCurrentChangesetDelFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CCurrentChangesetDelFileItemNode");
}

void CCurrentChangesetDelFileItemNode::UpdateChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateChangeItem");
}

} // namespace VWX
} // namespace KOLVEX
