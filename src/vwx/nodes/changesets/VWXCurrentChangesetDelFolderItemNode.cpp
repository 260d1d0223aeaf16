/*
 * Ties the row of a deleted folder to its workspace node in the same lazy way as the row of a
 * deleted file. GetLinkNode returns the held link, or first has LinkMappingFolderNode get a node
 * from the factory and register this row with it. The destructor takes the link back while the
 * factory can still be reached.
 */
#include "VWXCurrentChangesetDelFolderItemNode.h"

#include "VRODeletedFolder.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CCurrentChangesetDelFolderItemNode::CCurrentChangesetDelFolderItemNode(CMappingNodeFactory* pFactory,
                                                                   const VRO::TChangeItem& item)
  : CCurrentChangesetItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM, pFactory, item, false)
{
  CNodeCallLog::Record(this, "CCurrentChangesetDelFolderItemNode");
}

CCurrentChangesetDelFolderItemNode::~CCurrentChangesetDelFolderItemNode()
{
  // The item's tFileID serves as the folder's ID here and in GetLinkNode.
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingDelFolderNode>(m_link, GetMappingFactory()->FindMappingDelFolderNode(GetChangeItem().tFileID));
}

void CCurrentChangesetDelFolderItemNode::UpdateChangeItem(const VRO::TChangeItem& item)
{
  // Only the record changes; the next GetLinkNode looks the node up by the new record's ID.
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateChangeItem");
}

CNodePtr CCurrentChangesetDelFolderItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Without a mapping factory there is nothing to look up or make, so the row has no linked node.
  if (pFactory == nullptr)
    return CNodePtr();
  if (Held<CMappingDelFolderNode>(m_link, pFactory->FindMappingDelFolderNode(GetChangeItem().tFileID)) == nullptr)
    LinkMappingFolderNode();
  return CNodePtr(static_cast<CMappingDelFolderNode*>(m_link));
}

// No listing to ask: the workspace lists a deleted item only while its
// folder shows deleted items, and the node needs no more than its ID and
// name.
void CCurrentChangesetDelFolderItemNode::LinkMappingFolderNode() const
{
  const VCM::CFilePath location = GetLocation();
  // Returns before the factory is asked, so no workspace node is made for a location that fails
  // the check.
  if (!IsSafeLocation(location))
    return;
  m_link = GetMappingFactory()->GetMappingDelFolderNode(DeletedRecord<VRO::TDeletedFolder>(), GetChangeItem().tFolderID,
                                                       location);
  RegisterLink(static_cast<CMappingDelFolderNode*>(m_link));
}

} // namespace VWX
} // namespace KOLVEX
