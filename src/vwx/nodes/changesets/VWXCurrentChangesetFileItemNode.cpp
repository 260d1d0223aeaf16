#include "VWXCurrentChangesetFileItemNode.h"

#include "VWXNodeCallLog.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetFileItemNode::CCurrentChangesetFileItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CCurrentChangesetFileItemNode");
}

void CCurrentChangesetFileItemNode::UpdateFileChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateFileChangeItem");
}

CNodePtr CCurrentChangesetFileItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  return pFactory != nullptr ? pFactory->FindMappingFileNode(GetChangeItem().tFileID) : CNodePtr();
}

} // namespace VWX
} // namespace KOLVEX
