// How a workspace folder lists its children: the root's changeset and
// issue nodes, the folder's items from the workspace database, and what
// only the local disk holds. Local names are matched against the listed
// controlled items through one hashed pass over the read, and the directory is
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

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

// The entries of a directory read by name, in one open-addressed table of
// their positions: a folder of 100,000 files would otherwise cost as many
// allocations of hashed nodes at each listing. The first of equal names
// is found.
class CEntryIndex
{
public:
  static const size_t NONE = SIZE_MAX;

  explicit CEntryIndex(const std::vector<CLocalDirListing::TEntry>& aEntries) : m_aEntries(aEntries)
  {
    size_t nSlots = 16;
    while (nSlots < 2 * aEntries.size())
      nSlots *= 2;
    m_aSlots.assign(nSlots, 0);
    for (size_t i = 0; i < aEntries.size(); ++i)
    {
      const std::wstring_view name = ViewOf(aEntries[i].strName);
      size_t n = HashOf(name) & (nSlots - 1);
      for (; m_aSlots[n] != 0; n = (n + 1) & (nSlots - 1))
        if (ViewOf(aEntries[m_aSlots[n] - 1].strName) == name)
          break;
      if (m_aSlots[n] == 0)
        m_aSlots[n] = i + 1;
    }
  }

  size_t Find(std::wstring_view name) const
  {
    const size_t nMask = m_aSlots.size() - 1;
    for (size_t n = HashOf(name) & nMask; m_aSlots[n] != 0; n = (n + 1) & nMask)
      if (ViewOf(m_aEntries[m_aSlots[n] - 1].strName) == name)
        return m_aSlots[n] - 1;
    return NONE;
  }

private:
  // FNV-1a over the characters.
  static size_t HashOf(std::wstring_view name)
  {
    uint64_t nHash = 14695981039346656037ull;
    for (const wchar_t c : name)
      nHash = (nHash ^ static_cast<uint64_t>(c)) * 1099511628211ull;
    return static_cast<size_t>(nHash ^ (nHash >> 29));
  }

  const std::vector<CLocalDirListing::TEntry>& m_aEntries;
  // Position + 1 of an entry; 0 for an empty slot.
  std::vector<size_t> m_aSlots;
};

} // namespace

// Which kinds of controlled item of a list bear the name of each entry of
// a directory read: the last item of each one's path, compared exactly.
// One pass over the list matches both kinds and, when asked, hands each
// listed file node what the read found at its name, so that its row texts
// ask nothing more of the disk.
struct CMappingFolderNode::TListedNames
{
  static const char LISTED_FILE = 1;
  static const char LISTED_FOLDER = 2;

  TListedNames(const VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing, bool bGiveLooks)
    : aMarks(listing.GetEntries().size(), 0)
  {
    const std::vector<CLocalDirListing::TEntry>& aEntries = listing.GetEntries();
    const CEntryIndex index(aEntries);
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      const TNodeType nType = aChildren[i].GetType();
      if (nType != NODE_TYPE_MAPPING_FILE && nType != NODE_TYPE_MAPPING_FOLDER)
        continue;
      CFolderItemNode* pItem = dynamic_cast<CFolderItemNode*>(static_cast<CNode*>(aChildren[i]));
      if (pItem == nullptr)
        continue;
      const VCM::CFilePath& path = pItem->GetPath();
      const int nItems = path.GetSegmentCount();
      const size_t nFound = nItems > 0 ? index.Find(ViewOf(path.GetSegment(nItems - 1))) : CEntryIndex::NONE;
      const bool bFound = nFound != CEntryIndex::NONE;
      if (bFound)
        aMarks[nFound] |= nType == NODE_TYPE_MAPPING_FILE ? LISTED_FILE : LISTED_FOLDER;
      if (!bGiveLooks || nType != NODE_TYPE_MAPPING_FILE)
        continue;
      if (CMappingFileNode* pFile = dynamic_cast<CMappingFileNode*>(pItem))
        pFile->TakeLocalLook(bFound ? &aEntries[nFound] : nullptr);
    }
  }

  bool HasFile(size_t nEntry) const { return (aMarks[nEntry] & LISTED_FILE) != 0; }
  bool HasFolder(size_t nEntry) const { return (aMarks[nEntry] & LISTED_FOLDER) != 0; }

  // Per entry of the read, in its order.
  std::vector<char> aMarks;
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
  // unless a worker or a renewal of the whole workspace read it already.
  CLocalDirListing listing;
  const bool bOnClient = ExistsOnClient();
  const VCM::CString strLocal = bOnClient ? GetLocalPathText() : VCM::CString();
  TFileEnumRelease held;
  bool bHeld = false;
  const bool bWorkerRead = TakeHeldListing(held.files, listing, bHeld);
  if (!bWorkerRead)
    bHeld = !strLocal.empty() && pFactory->TakeLocalDirListing(strLocal, listing);
  std::optional<CLocalDirReader> reader;
  if (!strLocal.empty() && !bHeld)
    reader.emplace(strLocal);
  const VRW::TObjectInvokeRef<VRO::CFileEnum> heldFiles = held.files;
  held.files = VRW::TObjectInvokeRef<VRO::CFileEnum>();
  if (!AddDatabaseItems(aChildren, bFilesShown, heldFiles))
    return false;
  const unsigned int nNumber = pFactory->CountListing();
  if (!bOnClient)
  {
    m_nListingNumber = nNumber;
    return true;
  }
  if (strLocal.empty() || (!bHeld && !reader->Take(listing)))
    return true;
  const TListedNames listed(aChildren, listing, bFilesShown);
  if (bFilesShown)
    AddLocalFiles(aChildren, listing, listed);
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
bool CMappingFolderNode::AddDatabaseItems(VCM::CArray<CNodePtr>& aChildren, bool& bFilesShown,
                                          VRW::TObjectInvokeRef<VRO::CFileEnum> held)
{
  TFileEnumRelease enumeration;
  enumeration.files = held;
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
  if (!enumeration.files.IsOk())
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
    AddLocalFiles(aChildren, listing, TListedNames(aChildren, listing, false));
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren)
{
  CLocalDirListing listing;
  const VCM::CString strLocal = GetLocalPathText();
  if (!strLocal.empty() && listing.Read(strLocal))
    AddLocalFolders(aChildren, listing, TListedNames(aChildren, listing, false));
}

void CMappingFolderNode::AddLocalFiles(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                       const TListedNames& listed)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  const std::vector<CLocalDirListing::TEntry>& aEntries = listing.GetEntries();
  for (size_t i = 0; i < aEntries.size(); ++i)
    if (!aEntries[i].bDirectory && !listed.HasFile(i))
      aChildren.Add(CNodePtr(pFactory->GetMappingClientFileNode(ChildPathOf(aEntries[i].strName))));
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                         const TListedNames& listed)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  const std::vector<CLocalDirListing::TEntry>& aEntries = listing.GetEntries();
  for (size_t i = 0; i < aEntries.size(); ++i)
  {
    const CLocalDirListing::TEntry& entry = aEntries[i];
    if (!entry.bDirectory || IsMetadataFolder(entry.strName))
      continue;
    // The workspace database keeps a link as a file, whatever it leads to.
    if (entry.bLink ? listed.HasFile(i) : listed.HasFolder(i))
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
