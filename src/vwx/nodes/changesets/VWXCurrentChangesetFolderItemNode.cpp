#include "VWXCurrentChangesetFolderItemNode.h"

#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The workspace's folders only.
const int LIST_FOLDERS = 1;

} // namespace

CCurrentChangesetFolderItemNode::CCurrentChangesetFolderItemNode(CMappingNodeFactory* pFactory,
                                                                 const VRO::TChangeItem& item)
  : CCurrentChangesetItemNode(NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM, pFactory, item, true)
{
  CNodeCallLog::Record(this, "CCurrentChangesetFolderItemNode");
}

CCurrentChangesetFolderItemNode::~CCurrentChangesetFolderItemNode()
{
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingFolderNode>(m_link, GetMappingFactory()->FindMappingFolderNode(GetChangeItem().tFileID));
}

void CCurrentChangesetFolderItemNode::UpdateFolderChangeItem(const VRO::TChangeItem& item)
{
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingFolderNode>(m_link, GetMappingFactory()->FindMappingFolderNode(GetChangeItem().tFileID));
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateFolderChangeItem");
}

CNodePtr CCurrentChangesetFolderItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return CNodePtr();
  if (Held<CMappingFolderNode>(m_link, pFactory->FindMappingFolderNode(GetChangeItem().tFileID)) == nullptr)
    LinkMappingFolderNode();
  return CNodePtr(static_cast<CMappingFolderNode*>(m_link));
}

// Always through the path: a folder's rename path is where its contents
// move to, not where the workspace lists the folder. A folder the listing
// does not hold may still have its node in the factory.
void CCurrentChangesetFolderItemNode::LinkMappingFolderNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRO::TChangeItem& item = GetChangeItem();
  if (!IsSafeLocation(item.pszPath))
    return;
  VRW::TObjectInvokeRef<VRO::CFileEnum> listing = ListingAround(item.pszPath, LIST_FOLDERS);
  VRO::TFolder folder;
  if (listing.IsOk() && listing->GetFolderByID(item.tFileID, folder))
    m_link = pFactory->GetMappingFolderNode(folder, item.tFolderID, item.pszPath);
  else
    m_link = CMappingFolderNodePtr(pFactory->FindMappingFolderNode(item.tFileID));
  if (listing.IsOk())
    listing->Release();
  RegisterLink(static_cast<CMappingFolderNode*>(m_link));
}

} // namespace VWX
} // namespace KOLVEX
