/*
 * Ties the row of a deleted file to the workspace node for that file, which is found or made at
 * first use. GetLinkNode checks the held link against the factory's node for the item's file ID
 * and calls LinkMappingFileNode when that gives nothing. The destructor undoes the link through
 * the same lookup, so both depend on the ID in the stored change item.
 */
#include "VWXCurrentChangesetDelFileItemNode.h"

#include "VRODeletedFile.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

// The false leaves out STYLE_CAN_OPEN, unlike the rows of added or edited files.
CCurrentChangesetDelFileItemNode::CCurrentChangesetDelFileItemNode(CMappingNodeFactory* pFactory,
                                                                   const VRO::TChangeItem& item)
  : CCurrentChangesetItemNode(NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM, pFactory, item, false)
{
  CNodeCallLog::Record(this, "CCurrentChangesetDelFileItemNode");
}

CCurrentChangesetDelFileItemNode::~CCurrentChangesetDelFileItemNode()
{
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingDelFileNode>(m_link, GetMappingFactory()->FindMappingDelFileNode(GetChangeItem().tFileID));
}

void CCurrentChangesetDelFileItemNode::UpdateChangeItem(const VRO::TChangeItem& item)
{
  // The link is not dropped here; GetLinkNode checks it against the new record's ID at its next
  // call.
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateChangeItem");
}

CNodePtr CCurrentChangesetDelFileItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return CNodePtr();
  if (Held<CMappingDelFileNode>(m_link, pFactory->FindMappingDelFileNode(GetChangeItem().tFileID)) == nullptr)
    LinkMappingFileNode();
  return CNodePtr(static_cast<CMappingDelFileNode*>(m_link));
}

// No listing to ask: the workspace lists a deleted item only while its
// folder shows deleted items, and the node needs no more than its ID and
// name.
void CCurrentChangesetDelFileItemNode::LinkMappingFileNode() const
{
  // Called only from GetLinkNode, which has already made sure that the factory is not null.
  const VCM::CFilePath location = GetLocation();
  if (!IsSafeLocation(location))
    return;
  m_link = GetMappingFactory()->GetMappingDelFileNode(DeletedRecord<VRO::TDeletedFile>(), GetChangeItem().tFolderID,
                                                       location);
  RegisterLink(static_cast<CMappingDelFileNode*>(m_link));
}

} // namespace VWX
} // namespace KOLVEX
