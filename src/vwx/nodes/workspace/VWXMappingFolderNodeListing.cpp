// How a workspace folder lists its children: the root's changeset and
// issue nodes, the folder's items from the workspace database, and what
// only the local disk holds. Local names are matched against the listed
// controlled items through hashed sets gathered once, and the directory is
// read once for both local passes, on a thread of its own while the
// database items are listed.

#include "KVXBaseException.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VRMConnectionProxy.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFileEnum.h"
#include "VROFolder.h"
#include "VROReposViewProxy.h"
#include "VRWChangeItemProxy.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssuesNode.h"
#include "VWXFileEnumRecords.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXLocalDirListing.h"
#include "VWXLocalDirReader.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXReposNodeFactory.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned int REPOS_FLAG_ISSUES = 0x2;

// A name as the listing's hashed sets hold it: the characters of a string
// that outlives the set.
std::wstring_view ViewOf(const VCM::CString& strName)
{
  return std::wstring_view(strName.wc_str(), strName.length());
}

// The workspace's own metadata folders, in any letter case.
bool IsMetadataFolder(const VCM::CString& strName)
{
  return strName.CmpNoCase(L".kolvex") == 0 || strName.CmpNoCase(L"_kolvex") == 0;
}

VRO::TFolder FolderOf(const VRO::CFileEnum::TEntry& entry)
{
  VRO::TFolder folder;
  folder.nID = entry.nID;
  folder.strName = entry.strName;
  return folder;
}

bool HasDatabase(const VRW::CWorkspacePtr& workspace)
{
  try
  {
    return workspace.GetDB() != nullptr;
  }
  catch (const EBaseException&)
  {
    // A database that cannot be opened is as good as none.
    return false;
  }
}

} // namespace

// The names of the controlled files and folders a list holds: the last
// item of each one's path, compared exactly. The sets see the names where
// the nodes keep them; the list holds the nodes while the sets live.
struct CMappingFolderNode::TListedNames
{
  explicit TListedNames(const VCM::CArray<CNodePtr>& aChildren)
  {
    setFiles.reserve(static_cast<size_t>(aChildren.GetCount()));
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      const TNodeType nType = aChildren[i].GetType();
      if (nType != NODE_TYPE_MAPPING_FILE && nType != NODE_TYPE_MAPPING_FOLDER)
        continue;
      const CFolderItemNode* pItem = dynamic_cast<const CFolderItemNode*>(static_cast<CNode*>(aChildren[i]));
      if (pItem == nullptr)
        continue;
      const VCM::CFilePath& path = pItem->GetPath();
      const int nItems = path.GetSegmentCount();
      (nType == NODE_TYPE_MAPPING_FILE ? setFiles : setFolders)
        .insert(nItems > 0 ? ViewOf(path.GetSegment(nItems - 1)) : std::wstring_view());
    }
  }

  std::unordered_set<std::wstring_view> setFiles;
  std::unordered_set<std::wstring_view> setFolders;
};

bool CMappingFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CNodeCallLog::Record(this, "DoRefresh");
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk() || !HasDatabase(pFactory->GetWorkspace()))
    return true;
  if (m_bDeleted)
    return true;
  CheckFolderID();
  m_nChangesCount = -1;
  if (m_bTopLevel)
    AddRootNodes(aChildren);
  m_nFolderCount = 0;
  m_nFileCount = 0;
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  bool bFilesShown = false;
  m_nListingNumber = 0;
  // The local directory is read while the database items are listed,
  // unless a renewal of the whole workspace read it already.
  CLocalDirListing listing;
  const bool bOnClient = ExistsOnClient();
  const VCM::CString strLocal = bOnClient ? GetLocalPathText() : VCM::CString();
  const bool bHeld = !strLocal.empty() && pFactory->TakeLocalDirListing(strLocal, listing);
  std::optional<CLocalDirReader> reader;
  if (!strLocal.empty() && !bHeld)
    reader.emplace(strLocal);
  if (!AddDatabaseItems(aChildren, bFilesShown))
    return false;
  const unsigned int nNumber = pFactory->CountListing();
  if (!bOnClient)
  {
    m_nListingNumber = nNumber;
    return true;
  }
  if (strLocal.empty() || (!bHeld && !reader->Take(listing)))
    return true;
  const TListedNames listed(aChildren);
  if (bFilesShown)
  {
    GiveLocalLooks(aChildren, listing);
    AddLocalFiles(aChildren, listing, listed);
  }
  AddLocalFolders(aChildren, listing, listed);
  m_nListingNumber = nNumber;
  return true;
}

void CMappingFolderNode::AddRootNodes(VCM::CArray<CNodePtr>& aChildren)
{
  RefreshServerStatus(false);
  UpdateTreeText();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const bool bLocalChangesets = HasWorkspaceChanges();
  if (bLocalChangesets)
    aChildren.Add(CNodePtr(pFactory->GetMyChangesetsNode()));
  aChildren.Add(CNodePtr(pFactory->GetPendingChangesetsNode()));
  aChildren.Add(CNodePtr(pFactory->GetIntegChangesetsNode()));
  if (!bLocalChangesets || !HasReposFeature(REPOS_FLAG_ISSUES))
    return;
  CNodePtr issues(pFactory->GetActiveIssuesNode());
  if (static_cast<CNode*>(issues) == nullptr)
    return;
  issues->Refresh(0, true, true);
  aChildren.Add(issues);
}

// Steps 6 to 12 of the listing: the folder's items from the database.
bool CMappingFolderNode::AddDatabaseItems(VCM::CArray<CNodePtr>& aChildren, bool& bFilesShown)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace;
  try
  {
    workspace = pFactory->GetWorkspace();
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace node (%s)", e);
    return false;
  }
  if (!workspace.IsOk())
    return false;
  TFileEnumRelease enumeration;
  enumeration.files = workspace->GetFileEnum(GetPath().GeneratePath(), true, LISTING_MODE);
  if (!enumeration.files.IsOk())
    return false;
  const VRO::CFileEnum& files = *enumeration.files.GetObject();
  const unsigned int nFolderID = m_tFolder.nID;
  for (int i = 0; i < files.GetFolderCount(); ++i)
  {
    ++m_nFolderCount;
    const VRO::CFileEnum::TEntry& entry = files.GetFolder(i);
    aChildren.Add(
      CNodePtr(pFactory->GetMappingFolderNode(FolderOf(entry), nFolderID, ChildPathOf(entry.strName))));
  }
  for (int i = 0; i < files.GetDeletedFolderCount(); ++i)
  {
    const VRO::CFileEnum::TEntry& entry = files.GetDeletedFolder(i);
    aChildren.Add(CNodePtr(pFactory->GetMappingDelFolderNode(DeletedRecordOf<VRO::TDeletedFolder>(entry), nFolderID,
                                                             ChildPathOf(entry.strName))));
  }
  // A folder of a multi-path workspace above the mapped folders shows
  // only its sub-folders.
  bFilesShown = workspace->IsSimpleWorkspace() || workspace->ManagesPathSrc(GetPath(), nullptr);
  if (!bFilesShown)
    return true;
  for (int i = 0; i < files.GetFileCount(); ++i)
  {
    ++m_nFileCount;
    const VRO::CFileEnum::TEntry& entry = files.GetFile(i);
    aChildren.Add(
      CNodePtr(pFactory->GetMappingFileNode(FileRecordOf(entry), nFolderID, ChildPathOf(entry.strName), true)));
  }
  for (int i = 0; i < files.GetDeletedFileCount(); ++i)
  {
    const VRO::CFileEnum::TEntry& entry = files.GetDeletedFile(i);
    aChildren.Add(CNodePtr(pFactory->GetMappingDelFileNode(DeletedRecordOf<VRO::TDeletedFile>(entry), nFolderID,
                                                           ChildPathOf(entry.strName))));
  }
  return true;
}

void CMappingFolderNode::AddLocalFiles(VCM::CArray<CNodePtr>& aChildren)
{
  CLocalDirListing listing;
  const VCM::CString strLocal = GetLocalPathText();
  if (!strLocal.empty() && listing.Read(strLocal))
    AddLocalFiles(aChildren, listing, TListedNames(aChildren));
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren)
{
  CLocalDirListing listing;
  const VCM::CString strLocal = GetLocalPathText();
  if (!strLocal.empty() && listing.Read(strLocal))
    AddLocalFolders(aChildren, listing, TListedNames(aChildren));
}

void CMappingFolderNode::GiveLocalLooks(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing)
{
  std::unordered_map<std::wstring_view, const CLocalDirListing::TEntry*> mapOnDisk;
  mapOnDisk.reserve(listing.GetEntries().size());
  for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
    mapOnDisk.emplace(ViewOf(entry.strName), &entry);
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    if (aChildren[i].GetType() != NODE_TYPE_MAPPING_FILE)
      continue;
    CMappingFileNode* pFile = dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(aChildren[i]));
    if (pFile == nullptr)
      continue;
    const VCM::CFilePath& path = pFile->GetPath();
    const int nItems = path.GetSegmentCount();
    const auto found = nItems > 0 ? mapOnDisk.find(ViewOf(path.GetSegment(nItems - 1))) : mapOnDisk.end();
    pFile->TakeLocalLook(found != mapOnDisk.end() ? found->second : nullptr);
  }
}

void CMappingFolderNode::AddLocalFiles(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                       const TListedNames& listed)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
    if (!entry.bDirectory && listed.setFiles.count(ViewOf(entry.strName)) == 0)
      aChildren.Add(CNodePtr(pFactory->GetMappingClientFileNode(ChildPathOf(entry.strName))));
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                         const TListedNames& listed)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  for (const CLocalDirListing::TEntry& entry : listing.GetEntries())
  {
    if (!entry.bDirectory || IsMetadataFolder(entry.strName))
      continue;
    // The workspace database keeps a link as a file, whatever it leads to.
    const auto& setControlled = entry.bLink ? listed.setFiles : listed.setFolders;
    if (setControlled.count(ViewOf(entry.strName)) != 0)
      continue;
    const VCM::CFilePath childPath = ChildPathOf(entry.strName);
    if (entry.bLink)
      aChildren.Add(CNodePtr(pFactory->GetMappingClientFileNode(childPath)));
    else
      aChildren.Add(CNodePtr(pFactory->GetMappingClientFolderNode(childPath)));
  }
}

bool CMappingFolderNode::IsFolderBeingAdded()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return false;
  VRW::CWorkspacePtr workspace;
  try
  {
    workspace = pFactory->GetWorkspace();
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst checking if folder is being added (%s)", e);
    return false;
  }
  if (!workspace.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = workspace->GetChangeItemProxy();
  if (!items.IsOk())
    return false;
  VDB::TChangeRecord change;
  for (bool bChange = items->GetFirstChange(change); bChange; bChange = items->GetNextChange(change))
  {
    VDB::TChangeItemRecord item;
    for (bool bItem = items->GetFirstItem(change.ChangeID, item); bItem; bItem = items->GetNextItem(item))
      if (item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER && VCM::CFilePath(item.strName) == GetPath())
        return true;
  }
  return false;
}

bool CMappingFolderNode::RefreshServerStatus(bool bForce)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pView == nullptr)
    return false;
  try
  {
    if (!pView->GetReposViewOnline().IsOk())
      return false;
    VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
    if (!workspace.IsOk())
      return false;
    const bool bAnswered = workspace->RefreshServerStatus(bForce);
    UpdateServerStatus();
    return bAnswered;
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace serverstatus (%s)", e);
    return false;
  }
}

VCM::CString CMappingFolderNode::GetToolTipTxt()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return VCM::CString();
  if (!m_bTopLevel)
    return CMappingFolderItemNode::GetToolTipTxt();
  const VRW::CWorkspacePtr& workspace = pFactory->GetWorkspace();
  return workspace->GetPathMapCount() == 1 ? workspace->GetPathMapDest(0).GeneratePath() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
