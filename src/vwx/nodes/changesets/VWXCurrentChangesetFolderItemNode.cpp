#include "VWXCurrentChangesetFolderItemNode.h"

#include "VWXNodeCallLog.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetFolderItemNode::CCurrentChangesetFolderItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CCurrentChangesetFolderItemNode");
}

void CCurrentChangesetFolderItemNode::UpdateFolderChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateFolderChangeItem");
}

CNodePtr CCurrentChangesetFolderItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  return pFactory != nullptr ? pFactory->FindMappingFolderNode(GetChangeItem().tFileID) : CNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
