#include "VWXCurrentChangesetDelFolderItemNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetDelFolderItemNode::CCurrentChangesetDelFolderItemNode(CNodeFactory* pFactory,
                                                                       const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CCurrentChangesetDelFolderItemNode");
}

void CCurrentChangesetDelFolderItemNode::UpdateChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateChangeItem");
}

} // namespace VWX
} // namespace KOLVEX
