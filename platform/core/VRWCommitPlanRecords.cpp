// The records as a commit plan leaves them: its own changes over what the
// workspace database holds. What the plan reads of the database it reads
// once and keeps beside its changes; a folder asked for file after file,
// and the change items asked for item after item, are read whole.

#include "VRWCommitPlan.h"

#include "VDBIterator.h"
#include "VRWFileRowChoice.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

namespace {

// Lookups of one kind after which reading all of them at once costs less
// than reading them one by one.
const unsigned int WHOLE_AFTER = 32;

} // namespace

// Names put earlier stay in m_mapFileNames, so one ID can be listed under several names. If file 7
// moves from folder 3 to folder 4, both keys lead to 7, and Planned drops the one under folder 3
// because the current record says 4.
void CCommitPlan::PutFile(const VDB::TFileRecord& file)
{
  m_mapFiles[file.FileID] = file;
  m_mapFileNames.insert({{file.FolderID, file.Name}, file.FileID});
}

void CCommitPlan::DropFile(uint32_t nFileID)
{
  // An empty entry, not an erased one: with no entry, FileOf would fall back to the database and
  // the file would be back.
  m_mapFiles[nFileID] = std::nullopt;
}

void CCommitPlan::PutFolder(const VDB::TFolderRecord& folder)
{
  m_mapFolders[folder.nID] = folder;
  m_mapFolderNames.insert({{folder.nParentID, folder.strName}, folder.nID});
}

void CCommitPlan::DropFolder(uint32_t nFolderID)
{
  // Only this folder's own entry changes here. Paths below it stop resolving because FolderAt
  // can't step through a folder marked as gone.
  m_mapFolders[nFolderID] = std::nullopt;
}

uint32_t CCommitPlan::RootID()
{
  // A flag of its own marks the ID as read, so no ID value has to stand for "unknown".
  if (!m_pStored->bRootKnown)
  {
    m_pStored->nRootID = m_workspace.GetRootFolderID();
    m_pStored->bRootKnown = true;
  }
  return m_pStored->nRootID;
}

// Three cases: a record in the plan, an empty entry for a file the plan drops, and no entry, which
// alone leads to the database.
std::optional<VDB::TFileRecord> CCommitPlan::FileOf(uint32_t nFileID)
{
  const auto it = m_mapFiles.find(nFileID);
  if (it != m_mapFiles.end())
    return it->second;
  VDB::TFileRecord file;
  return m_changes.FindFileByID(nFileID, file) ? std::optional<VDB::TFileRecord>(file) : std::nullopt;
}

std::optional<VDB::TFolderRecord> CCommitPlan::FolderOf(uint32_t nFolderID)
{
  const auto it = m_mapFolders.find(nFolderID);
  if (it != m_mapFolders.end())
    return it->second;
  const auto stored = m_pStored->mapFolders.find(nFolderID);
  if (stored != m_pStored->mapFolders.end())
    return stored->second;
  VDB::CIterator<VDB::TFolderRecord> iter(m_workspace.GetDB()->GetFolderTable(), 0, nullptr);
  VDB::TFolderRecord folder;
  folder.nID = nFolderID;
  const std::optional<VDB::TFolderRecord> found =
    iter.GetEqual(&folder, false) ? std::optional<VDB::TFolderRecord>(folder) : std::nullopt;
  // A miss is kept too, so a folder the database lacks is looked up just once.
  m_pStored->mapFolders[nFolderID] = found;
  return found;
}

std::optional<VDB::TChangeItemRecord> CCommitPlan::ItemOf(uint32_t nItemID)
{
  const auto it = m_mapItems.find(nItemID);
  if (it != m_mapItems.end())
    return it->second;
  TStored& stored = *m_pStored;
  // The first 32 lookups go one by one and the 33rd reads all items. Repeated questions for the
  // same item count as well.
  if (!stored.bAllItems && ++stored.nItemLookups > WHOLE_AFTER)
  {
    for (const VDB::TChangeItemRecord& item : m_changes.Items(0))
      stored.mapItems[item.nItemID] = item;
    // Set after the loop, since from here on an ID absent from mapItems is taken as having no
    // item.
    stored.bAllItems = true;
  }
  if (stored.bAllItems)
  {
    const auto one = stored.mapItems.find(nItemID);
    return one != stored.mapItems.end() ? std::optional<VDB::TChangeItemRecord>(one->second) : std::nullopt;
  }
  VDB::TChangeItemRecord item;
  return m_changes.FindItem(nItemID, item) ? std::optional<VDB::TChangeItemRecord>(item) : std::nullopt;
}

// The plan's own folder or file of that name in that folder: its records
// are found by name through the names they were put under.
template <class TRecord, class TMatch>
const TRecord* CCommitPlan::Planned(const std::multimap<std::pair<uint32_t, VCM::CString>, uint32_t>& mapNames,
                                    const std::map<uint32_t, std::optional<TRecord>>& mapRecords, uint32_t nParentID,
                                    const VCM::CString& strName, TMatch fnMatch)
{
  // The names only give candidates. A record counts if it is still there and fnMatch confirms its
  // present parent and name. The pointer returned leads into the plan's own map, so callers copy
  // the record before the plan changes.
  const auto range = mapNames.equal_range({nParentID, strName});
  for (auto it = range.first; it != range.second; ++it)
  {
    const auto one = mapRecords.find(it->second);
    if (one != mapRecords.end() && one->second && fnMatch(*one->second))
      return &*one->second;
  }
  return nullptr;
}

std::optional<VDB::TFolderRecord> CCommitPlan::StoredChild(uint32_t nParentID, const VCM::CString& strName)
{
  const std::pair<uint32_t, VCM::CString> key(nParentID, strName);
  const auto known = m_pStored->mapChildren.find(key);
  if (known != m_pStored->mapChildren.end())
    return known->second;
  VDB::CIterator<VDB::TFolderRecord> it(m_workspace.GetDB()->GetFolderTable(), 1, nullptr);
  VDB::TFolderRecord child;
  child.nParentID = nParentID;
  child.strName = strName;
  const std::optional<VDB::TFolderRecord> found =
    it.GetEqual(&child, false) ? std::optional<VDB::TFolderRecord>(child) : std::nullopt;
  m_pStored->mapChildren[key] = found;
  return found;
}

// Walks down from the root one name at a time, asking the plan before the database at each level.
// On failure folder may hold the last folder reached, so it means something only when the result
// is true.
bool CCommitPlan::FolderAt(const VCM::CString& strPath, VDB::TFolderRecord& folder)
{
  VCM::CArray<VCM::CString> aItems;
  if (!CPathRules::SplitSafe(strPath, aItems))
    return false;
  const std::optional<VDB::TFolderRecord> root = FolderOf(RootID());
  if (!root)
    return false;
  folder = *root;
  for (int i = 0; i < aItems.GetCount(); ++i)
  {
    const uint32_t nParentID = folder.nID;
    const VDB::TFolderRecord* pPlanned =
      Planned(m_mapFolderNames, m_mapFolders, nParentID, aItems[i], [&](const VDB::TFolderRecord& one) {
        return one.nParentID == nParentID && one.strName == aItems[i];
      });
    if (pPlanned != nullptr)
    {
      folder = *pPlanned;
      continue;
    }
    const std::optional<VDB::TFolderRecord> child = StoredChild(nParentID, aItems[i]);
    // A stored child with an entry in the plan was moved, renamed or dropped, or Planned would
    // have found it. With folder 5 renamed from "old" to "new", the database still gives 5 for
    // "old", and this check makes "old" not found.
    if (!child || m_mapFolders.count(child->nID) != 0)
      return false;
    folder = *child;
  }
  return true;
}

bool CCommitPlan::StoredFile(uint32_t nFolderID, const VCM::CString& strName, VDB::TFileRecord& file)
{
  TStored& stored = *m_pStored;
  auto whole = stored.mapFolderFiles.find(nFolderID);
  if (whole == stored.mapFolderFiles.end() && ++stored.mapFileLookups[nFolderID] > WHOLE_AFTER)
  {
    // Creates the folder's entry even if no row follows, so an empty folder is answered from
    // memory afterwards too.
    std::map<VCM::CString, VDB::TFileRecord>& files = stored.mapFolderFiles[nFolderID];
    VDB::CIterator<VDB::TFileRecord> it(m_workspace.GetDB()->GetFileTable(), 1, nullptr);
    VDB::TFileRecord one;
    one.FolderID = nFolderID;
    // Filters on the folder alone, the first part of the key, so rows of every name in it are
    // read.
    it.SetKeyFilter(&one, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&one, false); b; b = it.GetNext(&one, false))
    {
      // Every field of the next row is read into it again.
      const auto kept = files.find(one.Name);
      // Several rows can share a name; CFileRowChoice decides between them here as it does for the
      // single lookup below.
      if (kept == files.end())
        files.emplace(one.Name, std::move(one));
      else if (CFileRowChoice::Replaces(one, kept->second))
        kept->second = std::move(one);
    }
    whole = stored.mapFolderFiles.find(nFolderID);
  }
  if (whole != stored.mapFolderFiles.end())
  {
    const auto one = whole->second.find(strName);
    if (one == whole->second.end())
      return false;
    file = one->second;
    return true;
  }
  file = VDB::TFileRecord();
  return CFileRowChoice::Find(*m_workspace.GetDB(), nFolderID, strName, file);
}

bool CCommitPlan::FileAt(const VCM::CString& strPath, VDB::TFileRecord& file)
{
  const VCM::CString strName = CLocalChanges::NameOf(strPath);
  VDB::TFolderRecord folder;
  if (strPath.empty() || !CPathRules::IsSafeItem(strName) || !FolderAt(CLocalChanges::ParentOf(strPath), folder))
    return false;
  const VDB::TFileRecord* pPlanned =
    Planned(m_mapFileNames, m_mapFiles, folder.nID, strName,
            [&](const VDB::TFileRecord& one) { return one.FolderID == folder.nID && one.Name == strName; });
  if (pPlanned != nullptr)
  {
    file = *pPlanned;
    return true;
  }
  // StoredFile has to run first, as it fills in the FileID tested. A stored row whose file has an
  // entry in the plan no longer lies at this path, so file can be filled although the result is
  // false.
  return StoredFile(folder.nID, strName, file) && m_mapFiles.count(file.FileID) == 0;
}

// Builds the path from the file upwards through the plan's folders, so planned moves show in it:
// "c.txt", then "b/c.txt", then "a/b/c.txt".
bool CCommitPlan::PathOf(const VDB::TFileRecord& file, VCM::CString& strPath)
{
  strPath = file.Name;
  for (uint32_t nFolder = file.FolderID; nFolder != RootID();)
  {
    const std::optional<VDB::TFolderRecord> folder = FolderOf(nFolder);
    // The length limit also ends the loop if parent IDs form a ring, since each turn adds at least
    // the slash.
    if (!folder || strPath.size() > 4096)
      return false;
    strPath = folder->strName + L"/" + strPath;
    nFolder = folder->nParentID;
  }
  return CPathRules::IsSafeItem(file.Name);
}

} // namespace VRW
} // namespace KOLVEX
