/*
 * Links the row of an added or edited file to its workspace node and opens an edit as a
 * side-by-side diff. The link is made when GetLinkNode first needs it, from a listing of the
 * file's folder or else from a node the factory already has. GetDisplayWnd tries CreateDiffWnd for
 * edits and falls back on the base class, which forwards to the linked node. UpdateFileChangeItem
 * drops the link before it replaces the record, because the link is looked up by the record's file
 * ID.
 */
#include "VWXCurrentChangesetFileItemNode.h"

#include "VFHReadStream.h"
#include "VRMConnectionProxy.h"
#include "VRWFile.h"
#include "VRWFileRevision.h"
#include "VRWWorkspace.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXFileEnumRecords.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPerspectivePtr.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// The workspace's files, as the file item asks for them.
const int LIST_FILES = 12;
// What the diff shows each side as.
const VFH::TEncoding DIFF_ENCODING = static_cast<VFH::TEncoding>(2);
// The headers: a revision on the left, the local version on the right.
const int HEADER_REVISION = 0;
const int HEADER_LOCAL = 1;

// False as well when there is no main frame, so the diff then gets the small toolbar setting.
bool LargeToolbar()
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr && pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_LARGE;
}

} // namespace

CCurrentChangesetFileItemNode::CCurrentChangesetFileItemNode(CMappingNodeFactory* pFactory,
                                                             const VRO::TChangeItem& item)
  : CCurrentChangesetItemNode(NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM, pFactory, item, true)
{
  CNodeCallLog::Record(this, "CCurrentChangesetFileItemNode");
}

CCurrentChangesetFileItemNode::~CCurrentChangesetFileItemNode()
{
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingFileNode>(m_link, GetMappingFactory()->FindMappingFileNode(GetChangeItem().tFileID));
}

void CCurrentChangesetFileItemNode::UpdateFileChangeItem(const VRO::TChangeItem& item)
{
  // Must come before SetChangeItem: the lookup needs the old record's file ID, and after the
  // change it could find another file's node or none.
  if (GetMappingFactory() != nullptr)
    Unlink<CMappingFileNode>(m_link, GetMappingFactory()->FindMappingFileNode(GetChangeItem().tFileID));
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateFileChangeItem");
}

void CCurrentChangesetFileItemNode::SetDirty(bool bFlag)
{
  CNodeCallLog::Record(this, "SetDirty");
  CCurrentChangesetItemNode::SetDirty(bFlag);
}

CNodePtr CCurrentChangesetFileItemNode::GetLinkNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return CNodePtr();
  // LinkMappingFileNode is const and writes the mutable m_link, so a const caller can cause the
  // link to be made.
  if (Held<CMappingFileNode>(m_link, pFactory->FindMappingFileNode(GetChangeItem().tFileID)) == nullptr)
    LinkMappingFileNode();
  return CNodePtr(static_cast<CMappingFileNode*>(m_link));
}

// At the rename path when the file moved: that is where the workspace
// lists it now. A file the listing there does not hold may still have its
// node in the factory (listed elsewhere, or made before the workspace could
// be read): the item stands for that one.
void CCurrentChangesetFileItemNode::LinkMappingFileNode() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRO::TChangeItem& item = GetChangeItem();
  const VCM::CFilePath location = GetLocation();
  if (!IsSafeLocation(location))
    return;
  // The listing is of the parent folder: for "src/a.txt" it covers "src", and the file is then
  // picked out by ID, not by name.
  VRW::TObjectInvokeRef<VRO::CFileEnum> listing = ListingAround(location, LIST_FILES);
  VRO::CFileEnum::TEntry entry;
  // An empty listing reference and a file that is not listed take the same way out, the factory's
  // existing node; that lookup may give null, which RegisterLink accepts.
  if (listing.IsOk() && listing->GetFileByID(item.tFileID, entry))
    m_link = pFactory->GetMappingFileNode(FileRecordOf(entry), item.tFolderID, location, true);
  else
    m_link = CMappingFileNodePtr(pFactory->FindMappingFileNode(item.tFileID));
  // Released only after the entry has been used to get the node, and only if there was a listing
  // at all.
  if (listing.IsOk())
    listing->Release();
  RegisterLink(static_cast<CMappingFileNode*>(m_link));
}

IWndDetail* CCurrentChangesetFileItemNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                         unsigned int nFlags)
{
  VRO::TChangeItem item;
  IWndDetail* pDiff = nullptr;
  // The overload with an argument returns false for a record whose change ID is empty, so such an
  // item does not get a diff.
  if (GetChangeItem(item) && item.nType == VRO::TChangeItem::TYPE_EDIT)
    pDiff = CreateDiffWnd(perspective);
  return pDiff != nullptr ? pDiff : CCurrentChangesetItemNode::GetDisplayWnd(perspective, pPrevious, nFlags);
}

// Null when any side is missing: the caller shows the linked node's window
// instead, without a word.
IWndDetail* CCurrentChangesetFileItemNode::CreateDiffWnd(CPerspectivePtr perspective)
{
  const VRO::TChangeItem& item = GetChangeItem();
  const VCM::CFilePath location = GetLocation();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Everything needed later is checked before the workspace is asked for the file; nothing has
  // been created yet at this point.
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk() || !IsSafeLocation(location) || !perspective)
    return nullptr;
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  VRW::TObjectInvokeRef<VRW::CFile> file = workspace->GetFile(location);
  if (!file.IsOk())
    return nullptr;
  // Both revisions must be had, since each supplies the MIME record for one side: the base for the
  // left, the new one for the right.
  VRW::TObjectInvokeRef<VRW::CFileRevision> base = file->GetRevision(item.nLocalBaseRevision, false);
  VRW::TObjectInvokeRef<VRW::CFileRevision> current = file->GetRevision(item.nLocalNewRevision, false);
  if (!base.IsOk() || !current.IsOk())
    return nullptr;
  const VDB::TMIMERecord* pBaseType = base->GetMIMEType();
  const VDB::TMIMERecord* pNewType = current->GetMIMEType();
  if (pBaseType == nullptr || pNewType == nullptr)
    return nullptr;
  // The unique_ptrs own the streams, so the early return below frees the one that was opened when
  // the other is missing.
  std::unique_ptr<VFH::CReadStream> pLeft(base->GetLastIntegratedServerRevisionStream());
  std::unique_ptr<VFH::CReadStream> pRight(base->GetLocalFileStream());
  if (!pLeft || !pRight)
    return nullptr;
  // Each side is read in the encoding its own MIME record gives and converted to one common
  // encoding, so that the same text compares as equal even if it is stored differently. Set before
  // Populate gets the streams.
  pLeft->SetEncoding(pBaseType->GetStorageEncoding(), DIFF_ENCODING);
  pRight->SetEncoding(pNewType->GetEncodingType(), DIFF_ENCODING);
  // Created only once every check has passed, so no failure path has a window to destroy.
  CDiff* pDiff = new CDiff(perspective.GetContainingWnd(), LargeToolbar());
  // The streams are lent by raw pointer and end with this function, while the returned window
  // lives on.
  pDiff->Populate(pFactory->GetConnection(), pLeft.get(), VCM::CString(), pRight.get(),
                  workspace->MakeExternalPath(location).GeneratePath(L'/', true), *pBaseType, *pNewType,
                  CDiffHeaders(location.GeneratePath(), HEADER_REVISION, item.nLocalBaseRevision, HEADER_LOCAL, 0), 0);
  return pDiff;
}

} // namespace VWX
} // namespace KOLVEX
