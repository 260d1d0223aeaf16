// How a workspace folder lists its children: the root's changeset and
// issue nodes, the folder's items from the workspace database, and what
// only the local disk holds. Local names are matched against the listed
// controlled items through one hashed pass over the read, and the directory is
// read once for both local passes, on a thread of the workspace's listing
// pool while the database items are listed. A worker's read is made into nodes a slice at
// a time, in the same steps and order as a refresh makes them at once.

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
#include "VRWWorkspaceRootMissing.h"
#include "VWXActiveIssuesNode.h"
#include "VWXFileEnumRecords.h"
#include "VWXFolderListingTask.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXListingReadRelease.h"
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
#include "VWXSliceBudget.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

// Asked and set on the GUI thread only.
size_t s_nSliceItems = 4096;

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
// listed file node what the read found at its name, and what the
// workspace's listing saw of the file when the read left its status out,
// so that its row texts ask nothing more of the disk. The listed files'
// nodes stand in the list in the listing's order. The pass may be made a
// range at a time.
struct CMappingFolderNode::TListedNames
{
  static const char LISTED_FILE = 1;
  static const char LISTED_FOLDER = 2;

  explicit TListedNames(const CLocalDirListing& listing, const VRO::CFileEnum* pListedFiles = nullptr)
    : aEntries(listing.GetEntries()), index(aEntries), aMarks(aEntries.size(), 0), pFiles(pListedFiles)
  {
  }

  TListedNames(const VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing, bool bGiveLooks)
    : TListedNames(listing)
  {
    Mark(aChildren, 0, aChildren.GetCount(), bGiveLooks);
  }

  void Mark(const VCM::CArray<CNodePtr>& aChildren, int nFrom, int nTo, bool bGiveLooks)
  {
    for (int i = nFrom; i < nTo; ++i)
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
      const int nListed = nNextFile++;
      if (CMappingFileNode* pFile = dynamic_cast<CMappingFileNode*>(pItem))
        pFile->TakeLocalLook(bFound ? &aEntries[nFound] : nullptr, ListedLook(nListed, *pFile));
    }
  }

  // What the listing saw of its n-th file, when that is the node's file.
  const VRO::TDiskLook* ListedLook(int nListed, const CMappingFileNode& file) const
  {
    if (pFiles == nullptr || nListed >= pFiles->GetFileCount() || pFiles->GetFile(nListed).nID != file.GetFile().nID)
      return nullptr;
    return pFiles->GetFileLook(nListed);
  }

  bool HasFile(size_t nEntry) const { return (aMarks[nEntry] & LISTED_FILE) != 0; }
  bool HasFolder(size_t nEntry) const { return (aMarks[nEntry] & LISTED_FOLDER) != 0; }

  const std::vector<CLocalDirListing::TEntry>& aEntries;
  const CEntryIndex index;
  // Per entry of the read, in its order.
  std::vector<char> aMarks;
  // The listing the list's files were made from, and the next of its files
  // the pass meets.
  const VRO::CFileEnum* pFiles;
  int nNextFile = 0;
};

// The steps append in the order a refresh lists: the database's folders,
// deleted folders, files and deleted files (the files only where the folder
// shows them), then, with a local read, the matching of the read against
// them, the local files and the local folders.
struct CMappingFolderNode::TChildMaking
{
  enum EStep
  {
    STEP_FOLDERS,
    STEP_DELETED_FOLDERS,
    STEP_FILES,
    STEP_DELETED_FILES,
    STEP_LOOKS,
    STEP_LOCAL_FILES,
    STEP_LOCAL_FOLDERS,
    STEP_DONE
  };

  // Into the refresh's list, or (null) into a list of the making's own.
  explicit TChildMaking(VCM::CArray<CNodePtr>* pInto = nullptr) : aChildren(pInto != nullptr ? *pInto : aMade) {}
  TChildMaking(const TChildMaking&) = delete;
  TChildMaking& operator=(const TChildMaking&) = delete;

  // The items of the step under way.
  size_t StepCount() const
  {
    const VRO::CFileEnum& enumeration = *files.files.GetObject();
    switch (nStep)
    {
    case STEP_FOLDERS:
      return static_cast<size_t>(enumeration.GetFolderCount());
    case STEP_DELETED_FOLDERS:
      return static_cast<size_t>(enumeration.GetDeletedFolderCount());
    case STEP_FILES:
      return bFilesShown ? static_cast<size_t>(enumeration.GetFileCount()) : 0;
    case STEP_DELETED_FILES:
      return bFilesShown ? static_cast<size_t>(enumeration.GetDeletedFileCount()) : 0;
    case STEP_LOOKS:
      return static_cast<size_t>(aChildren.GetCount());
    case STEP_LOCAL_FILES:
      return bFilesShown ? listing.GetEntries().size() : 0;
    case STEP_LOCAL_FOLDERS:
      return listing.GetEntries().size();
    case STEP_DONE:
      break;
    }
    return 0;
  }

  // The database's steps end the making without a local read.
  void NextStep()
  {
    nStep = nStep == STEP_DELETED_FILES && !bLocal ? STEP_DONE : static_cast<EStep>(nStep + 1);
    nNext = 0;
  }

  // The local read is in: its steps follow the database's.
  void StartLocalSteps()
  {
    bLocal = true;
    if (nStep == STEP_DONE)
    {
      nStep = STEP_LOOKS;
      nNext = 0;
    }
  }

  // Once the nodes are made or no longer wanted, the read is of no more
  // use; a large one goes over idle turns.
  void ReleaseRead()
  {
    // The matching refers to the directory's entries.
    pListed.reset();
    CListingReadRelease::Start(files.files, listing, s_nSliceItems);
  }

  VCM::CArray<CNodePtr> aMade;
  VCM::CArray<CNodePtr>& aChildren;
  TFileEnumRelease files;
  CLocalDirListing listing;
  bool bOnClient = false;
  bool bLocal = false;
  bool bFilesShown = false;
  std::unique_ptr<TListedNames> pListed;
  EStep nStep = STEP_FOLDERS;
  size_t nNext = 0;
  unsigned int nFolders = 0;
  unsigned int nFiles = 0;
  // Made from a worker's read: the read, asked again before the merge
  // whether it still stands.
  std::shared_ptr<CFolderListingTask> pTask;
  // The making took more than one slice: its merge, and then the telling
  // of its windows, each wait for a turn of their own.
  bool bSliced = false;
  bool bMerged = false;
};

void CMappingFolderNode::SetSliceItems(size_t nItems)
{
  s_nSliceItems = std::max<size_t>(1, nItems);
}

size_t CMappingFolderNode::GetSliceItems()
{
  return s_nSliceItems;
}

// The root says once that its folder is gone, and again only after it was
// found back meanwhile: every renewal of the root asks. A connection to the
// database opened before still lists what was recorded in it.
bool CMappingFolderNode::HasDatabaseOrTellRootMissing(const VRW::CWorkspacePtr& workspace)
{
  if (m_bTopLevel)
  {
    const bool bGone = workspace->IsRootHoldingDBGone();
    if (bGone && !m_bRootMissingTold)
      ReportFailure(L"%s", VRW::EWorkspaceRootMissing(workspace->GetPathMapDest(0).GeneratePath(L'/', true)));
    m_bRootMissingTold = bGone;
  }
  return HasDatabase(*workspace.GetObject());
}

bool CMappingFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CNodeCallLog::Record(this, "DoRefresh");
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk() ||
      !HasDatabaseOrTellRootMissing(pFactory->GetWorkspace()))
    return true;
  if (m_bDeleted)
    return true;
  if (TakeMadeChildren(aChildren))
    return true;
  TChildMaking making(&aChildren);
  BeginMaking(making);
  m_nFolderCount = 0;
  m_nFileCount = 0;
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  m_nListingNumber = 0;
  // The local directory is read while the database items are listed,
  // unless a renewal of the whole workspace read it already.
  CLocalDirListing& listing = making.listing;
  const bool bOnClient = ExistsOnClient();
  const VCM::CString strLocal = bOnClient ? GetLocalPathText() : VCM::CString();
  const bool bHeld = !strLocal.empty() && pFactory->TakeLocalDirListing(strLocal, listing);
  std::optional<CLocalDirReader> reader;
  if (!strLocal.empty() && !bHeld)
    reader.emplace(&pFactory->GetWorkspace()->GetListingPool(), strLocal, LOCAL_LOOKS);
  if (!PrepareDatabaseItems(making))
    return false;
  MakeChildren(making, false);
  m_nFolderCount = making.nFolders;
  m_nFileCount = making.nFiles;
  const unsigned int nNumber = pFactory->CountListing();
  if (!bOnClient)
  {
    m_nListingNumber = nNumber;
    return true;
  }
  if (strLocal.empty() || (!bHeld && !reader->Take(listing)))
    return true;
  making.StartLocalSteps();
  MakeChildren(making, false);
  m_nListingNumber = nNumber;
  return true;
}

void CMappingFolderNode::BeginMaking(TChildMaking& making)
{
  CheckFolderID();
  m_nChangesCount = -1;
  if (m_bTopLevel)
    AddRootNodes(making.aChildren);
}

bool CMappingFolderNode::MakeChildren(TChildMaking& making, bool bSliced)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const CMappingNodeFactory::CListingBatch batch(pFactory);
  CSliceBudget budget(bSliced, s_nSliceItems);
  const VRO::CFileEnum& files = *making.files.files.GetObject();
  const unsigned int nFolderID = m_tFolder.nID;
  VCM::CArray<CNodePtr>& aChildren = making.aChildren;
  while (making.nStep != TChildMaking::STEP_DONE)
  {
    if (budget.IsSpent())
      return false;
    const size_t nCount = making.StepCount();
    const size_t nEnd = nCount - making.nNext > budget.NextChunk() ? making.nNext + budget.NextChunk() : nCount;
    budget.Spend(nEnd - making.nNext);
    if (making.nStep == TChildMaking::STEP_LOOKS)
    {
      if (!making.pListed)
        making.pListed = std::make_unique<TListedNames>(making.listing, making.files.files.GetObject());
      making.pListed->Mark(aChildren, static_cast<int>(making.nNext), static_cast<int>(nEnd), making.bFilesShown);
    }
    else if (making.nStep == TChildMaking::STEP_LOCAL_FILES)
      AddLocalFiles(aChildren, making.listing, *making.pListed, making.nNext, nEnd);
    else if (making.nStep == TChildMaking::STEP_LOCAL_FOLDERS)
      AddLocalFolders(aChildren, making.listing, *making.pListed, making.nNext, nEnd);
    for (size_t n = making.nNext; n < nEnd && making.nStep <= TChildMaking::STEP_DELETED_FILES; ++n)
    {
      const int i = static_cast<int>(n);
      switch (making.nStep)
      {
      case TChildMaking::STEP_FOLDERS:
      {
        ++making.nFolders;
        const VRO::CFileEnum::TEntry& entry = files.GetFolder(i);
        aChildren.Add(CNodePtr(pFactory->GetMappingFolderNode(FolderOf(entry), nFolderID, ChildPathOf(entry.strName))));
        break;
      }
      case TChildMaking::STEP_DELETED_FOLDERS:
      {
        const VRO::CFileEnum::TEntry& entry = files.GetDeletedFolder(i);
        aChildren.Add(CNodePtr(pFactory->GetMappingDelFolderNode(DeletedRecordOf<VRO::TDeletedFolder>(entry), nFolderID,
                                                                 ChildPathOf(entry.strName))));
        break;
      }
      case TChildMaking::STEP_FILES:
      {
        ++making.nFiles;
        const VRO::CFileEnum::TEntry& entry = files.GetFile(i);
        aChildren.Add(ListedFileNode(entry, nFolderID));
        break;
      }
      default:
      {
        const VRO::CFileEnum::TEntry& entry = files.GetDeletedFile(i);
        aChildren.Add(CNodePtr(pFactory->GetMappingDelFileNode(DeletedRecordOf<VRO::TDeletedFile>(entry), nFolderID,
                                                               ChildPathOf(entry.strName))));
        break;
      }
      }
    }
    making.nNext = nEnd;
    if (making.nNext >= nCount)
      making.NextStep();
  }
  return true;
}

// A file already known under the path this folder gives it keeps that path:
// a refresh of an unchanged folder then makes no path for each of its files,
// and each file is looked up once.
CNodePtr CMappingFolderNode::ListedFileNode(const VRO::CFileEnum::TEntry& entry, unsigned int nFolderID)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CNodePtr known(pFactory->FindMappingFileNode(entry.nID));
  CMappingFileNode* pKnown = static_cast<CMappingFileNode*>(static_cast<CNode*>(known));
  if (pKnown == nullptr)
    return CNodePtr(pFactory->MakeMappingFileNode(FileRecordOf(entry), nFolderID, ChildPathOf(entry.strName)));
  if (IsPathOfChild(pKnown->GetPath(), entry.strName))
    pKnown->UpdateFile(FileRecordOf(entry), pKnown->GetPath());
  else
    pKnown->UpdateFile(FileRecordOf(entry), ChildPathOf(entry.strName));
  return known;
}

// The worker read the database and, when it could, the local directory;
// a directory it could not read (or read under another path) is read here.
std::shared_ptr<CMappingFolderNode::TChildMaking>
CMappingFolderNode::MakingFrom(const std::shared_ptr<CFolderListingTask>& pTask)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk() || !HasDatabase(*workspace.GetObject()) ||
      !pTask->IsCurrentFor(workspace.GetObject(), GetPath().GeneratePath()))
    return nullptr;
  auto pMaking = std::make_shared<TChildMaking>();
  pMaking->pTask = pTask;
  pMaking->files.files = pTask->TakeFiles();
  BeginMaking(*pMaking);
  if (!PrepareDatabaseItems(*pMaking))
    return nullptr;
  pMaking->bOnClient = ExistsOnClient();
  const VCM::CString strLocal = pMaking->bOnClient ? GetLocalPathText() : VCM::CString();
  if (!strLocal.empty() && ((strLocal == pTask->GetLocalPath() && pTask->TakeDirListing(pMaking->listing)) ||
                            pMaking->listing.Read(strLocal, LOCAL_LOOKS)))
    pMaking->StartLocalSteps();
  return pMaking;
}

// A refresh that comes while the making runs lists for itself: what the
// making has is older than what it reads.
bool CMappingFolderNode::TakeMadeChildren(VCM::CArray<CNodePtr>& aChildren)
{
  const std::shared_ptr<TChildMaking> pMaking = std::move(m_pMaking);
  m_pMaking.reset();
  if (!pMaking)
    return false;
  pMaking->ReleaseRead();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pMaking->nStep != TChildMaking::STEP_DONE || pMaking->bMerged || pFactory == nullptr)
    return false;
  const VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  if (!pMaking->pTask->IsCurrentFor(workspace.GetObject(), GetPath().GeneratePath()))
    return false;
  aChildren.Swap(pMaking->aMade);
  m_nFolderCount = pMaking->nFolders;
  m_nFileCount = pMaking->nFiles;
  const unsigned int nNumber = pFactory->CountListing();
  m_nListingNumber = !pMaking->bOnClient || pMaking->bLocal ? nNumber : 0;
  pMaking->bMerged = true;
  // Kept until its windows are told, in the next turn.
  if (pMaking->bSliced)
    m_pMaking = pMaking;
  return true;
}

bool CMappingFolderNode::IsMakingMerged() const
{
  return m_pMaking && m_pMaking->bMerged;
}

bool CMappingFolderNode::MakeSlice()
{
  TChildMaking& making = *m_pMaking;
  if (making.nStep == TChildMaking::STEP_DONE)
    return true;
  const bool bMade = MakeChildren(making, true);
  if (bMade && !making.bSliced)
    return true;
  making.bSliced = true;
  return false;
}

void CMappingFolderNode::LetGoOfMaking()
{
  if (m_pMaking)
    m_pMaking->ReleaseRead();
  m_pMaking.reset();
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

// Steps 6 to 12 of the listing: the folder's items from the database, made
// by MakeChildren.
bool CMappingFolderNode::PrepareDatabaseItems(TChildMaking& making)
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
  if (!making.files.files.IsOk())
    making.files.files = workspace->GetFileEnum(GetPath().GeneratePath(), true, LISTING_MODE);
  if (!making.files.files.IsOk())
    return false;
  // A folder of a multi-path workspace above the mapped folders shows
  // only its sub-folders.
  making.bFilesShown = workspace->IsSimpleWorkspace() || workspace->ManagesPathSrc(GetPath(), nullptr);
  return true;
}

void CMappingFolderNode::AddLocalFiles(VCM::CArray<CNodePtr>& aChildren)
{
  CLocalDirListing listing;
  const VCM::CString strLocal = GetLocalPathText();
  if (!strLocal.empty() && listing.Read(strLocal))
    AddLocalFiles(aChildren, listing, TListedNames(aChildren, listing, false), 0, listing.GetEntries().size());
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren)
{
  CLocalDirListing listing;
  const VCM::CString strLocal = GetLocalPathText();
  if (!strLocal.empty() && listing.Read(strLocal))
    AddLocalFolders(aChildren, listing, TListedNames(aChildren, listing, false), 0, listing.GetEntries().size());
}

void CMappingFolderNode::AddLocalFiles(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                       const TListedNames& listed, size_t nFrom, size_t nTo)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  const std::vector<CLocalDirListing::TEntry>& aEntries = listing.GetEntries();
  for (size_t i = nFrom; i < nTo; ++i)
    if (!aEntries[i].bDirectory && !listed.HasFile(i))
      aChildren.Add(CNodePtr(pFactory->GetMappingClientFileNode(ChildPathOf(aEntries[i].strName))));
}

void CMappingFolderNode::AddLocalFolders(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing,
                                         const TListedNames& listed, size_t nFrom, size_t nTo)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  const std::vector<CLocalDirListing::TEntry>& aEntries = listing.GetEntries();
  for (size_t i = nFrom; i < nTo; ++i)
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
