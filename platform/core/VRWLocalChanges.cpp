/*
 * Finds changeset, item, file and folder records in the workspace's database and translates
 * between paths and IDs. A path is followed down from the root folder by parent ID and name; an ID
 * is followed up by parent ID until the root, with names checked by CPathRules both ways. The
 * database pointer is taken once at construction and must not be null when a lookup runs. New IDs
 * are the highest stored key plus one and nothing reserves them, so a record has to be stored
 * before the next ID is asked for.
 */
#include "VRWLocalChanges.h"

#include "VDBIterator.h"
#include "VRWFileRowChoice.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <algorithm>

namespace KOLVEX {
namespace VRW {

const wchar_t* const CLocalChanges::DEFAULT_CHANGESET = L"Default";

CLocalChanges::CLocalChanges(CWorkspace& workspace) : m_workspace(workspace), m_pDB(workspace.GetDB()) {}

bool CLocalChanges::FindItem(uint32_t nItemID, VDB::TChangeItemRecord& item)
{
  VDB::CIterator<VDB::TChangeItemRecord> it(m_pDB->GetChangeItemTable(), 2, nullptr);
  // The record carries the key in and the row out, so it is reset first to keep the caller's old
  // values out of the search.
  item = VDB::TChangeItemRecord();
  item.nItemID = nItemID;
  return it.GetEqual(&item, false);
}

std::vector<VDB::TChangeItemRecord> CLocalChanges::Items(uint32_t nChangeID)
{
  std::vector<VDB::TChangeItemRecord> aItems;
  ForEachItem(nChangeID, [&](const VDB::TChangeItemRecord& item) { aItems.push_back(item); });
  return aItems;
}

void CLocalChanges::ForEachItem(uint32_t nChangeID, const std::function<void(const VDB::TChangeItemRecord&)>& fnEach)
{
  // Index 0 walks the whole table by item row ID; index 1 starts with the changeset ID, and the
  // filter on that one field limits the walk to a single changeset.
  VDB::CIterator<VDB::TChangeItemRecord> it(m_pDB->GetChangeItemTable(), nChangeID == 0 ? 0 : 1, nullptr);
  VDB::TChangeItemRecord item;
  if (nChangeID != 0)
  {
    item.nChangeID = nChangeID;
    it.SetKeyFilter(&item, 1, VDB::kftEqual);
  }
  for (bool b = it.GetFirst(&item, false); b; b = it.GetNext(&item, false))
    fnEach(item);
}

// By the changeset index: the database counts them, no item is read.
std::map<uint32_t, uint32_t> CLocalChanges::ItemCounts()
{
  std::map<uint32_t, uint32_t> mapCounts;
  for (const auto& count : m_pDB->GetChangeItemTable()->CountByFirstKey(1))
    mapCounts[static_cast<uint32_t>(count.first)] = static_cast<uint32_t>(count.second);
  return mapCounts;
}

std::vector<VDB::TChangeRecord> CLocalChanges::Changes()
{
  std::vector<VDB::TChangeRecord> aChanges;
  VDB::CIterator<VDB::TChangeRecord> it(m_pDB->GetChangeTable(), 0, nullptr);
  VDB::TChangeRecord change;
  for (bool b = it.GetFirst(&change, false); b; b = it.GetNext(&change, false))
    aChanges.push_back(change);
  return aChanges;
}

bool CLocalChanges::FindChange(const VCM::CString& strText, VDB::TChangeRecord& change)
{
  for (const VDB::TChangeRecord& one : Changes())
  {
    // An empty text matches by the default flag, not by the stored identifier, so the default
    // changeset is found whatever its text is.
    if (strText.empty() ? one.IsDefault : one.IDText == strText)
    {
      change = one;
      return true;
    }
  }
  return false;
}

bool CLocalChanges::FindChangeByID(uint32_t nChangeID, VDB::TChangeRecord& change)
{
  VDB::CIterator<VDB::TChangeRecord> it(m_pDB->GetChangeTable(), 0, nullptr);
  change = VDB::TChangeRecord();
  change.ChangeID = nChangeID;
  return it.GetEqual(&change, false);
}

VCM::CString CLocalChanges::ParentOf(const VCM::CString& strPath)
{
  // "dir/sub/a.txt" gives "dir/sub" here and "a.txt" from NameOf; "a.txt" alone gives "" here,
  // which FindFolder takes as the root.
  const size_t nSlash = strPath.rfind(L'/');
  return nSlash == VCM::CString::npos ? VCM::CString() : VCM::CString(strPath.substr(0, nSlash));
}

VCM::CString CLocalChanges::NameOf(const VCM::CString& strPath)
{
  const size_t nSlash = strPath.rfind(L'/');
  return nSlash == VCM::CString::npos ? strPath : VCM::CString(strPath.substr(nSlash + 1));
}

bool CLocalChanges::FindFolder(const VCM::CString& strPath, VDB::TFolderRecord& folder)
{
  VCM::CArray<VCM::CString> aItems;
  if (!CPathRules::SplitSafe(strPath, aItems))
    return false;
  folder = VDB::TFolderRecord();
  folder.nID = m_workspace.GetRootFolderID();
  if (folder.nID == 0)
    return false;
  {
    // The root's own row is read too, so an empty path yields a full record and a missing root row
    // fails the lookup.
    VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 0, nullptr);
    if (!it.GetEqual(&folder, false))
      return false;
  }
  // For "dir/sub" this looks up "dir" under the root's ID, then "sub" under the ID of "dir". The
  // result is overwritten at each step, so after a failure it may hold an ancestor; use it only on
  // true.
  for (int i = 0; i < aItems.GetCount(); ++i)
  {
    VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 1, nullptr);
    VDB::TFolderRecord child;
    child.nParentID = folder.nID;
    child.strName = aItems[i];
    if (!it.GetEqual(&child, false))
      return false;
    folder = child;
  }
  return true;
}

bool CLocalChanges::FindFile(const VCM::CString& strPath, VDB::TFileRecord& file)
{
  VDB::TFolderRecord folder;
  const VCM::CString strName = NameOf(strPath);
  // FindFolder also returns folders marked deleted, so the mark is tested here: a file in such a
  // folder is not found. Only the direct parent's mark counts.
  if (strPath.empty() || !CPathRules::IsSafeItem(strName) || !FindFolder(ParentOf(strPath), folder) || folder.bDeleted)
    return false;
  file = VDB::TFileRecord();
  return CFileRowChoice::Find(*m_pDB, folder.nID, strName, file);
}

bool CLocalChanges::FindFileByID(uint32_t nFileID, VDB::TFileRecord& file)
{
  VDB::CIterator<VDB::TFileRecord> it(m_pDB->GetFileTable(), 0, nullptr);
  file = VDB::TFileRecord();
  file.FileID = nFileID;
  return it.GetEqual(&file, false);
}

bool CLocalChanges::FindFolderByID(uint32_t nFolderID, VDB::TFolderRecord& folder)
{
  VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 0, nullptr);
  folder = VDB::TFolderRecord();
  folder.nID = nFolderID;
  return it.GetEqual(&folder, false);
}

bool CLocalChanges::PathOfFolder(uint32_t nFolderID, VCM::CString& strPath)
{
  strPath.clear();
  const uint32_t nRoot = m_workspace.GetRootFolderID();
  // A chain longer than the table is a loop in bad records.
  for (int nDepth = 0; nFolderID != nRoot; ++nDepth)
  {
    VDB::CIterator<VDB::TFolderRecord> it(m_pDB->GetFolderTable(), 0, nullptr);
    VDB::TFolderRecord folder;
    folder.nID = nFolderID;
    // The root's name is never checked or added, as the loop ends on reaching its ID. On failure
    // strPath may hold the lower part of the path already built.
    if (nDepth > 4096 || !it.GetEqual(&folder, false) || !CPathRules::IsSafeItem(folder.strName))
      return false;
    // Built from the innermost name outwards: for "sub" inside "dir" the path is "sub" first, then
    // "dir/sub".
    strPath = strPath.empty() ? folder.strName : VCM::CString(folder.strName + L"/" + strPath);
    nFolderID = folder.nParentID;
  }
  return true;
}

bool CLocalChanges::PathOfFile(const VDB::TFileRecord& file, VCM::CString& strPath)
{
  if (!CPathRules::IsSafeItem(file.Name) || !PathOfFolder(file.FolderID, strPath))
    return false;
  // A file directly in the root has an empty folder path and gets its bare name, without a leading
  // slash.
  strPath = strPath.empty() ? file.Name : VCM::CString(strPath + L"/" + file.Name);
  return true;
}

namespace {

// pKey must be the field index 0 sorts by, since the last row is taken to hold the highest value.
// An empty table gives 0.
template <class TRecord>
uint32_t LastKey(VDB::CTable* pTable, uint32_t TRecord::*pKey)
{
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  TRecord record;
  return it.GetLast(&record, false) ? record.*pKey : 0;
}

} // namespace

uint32_t CLocalChanges::NextLocalID()
{
  // Files and folders draw from one number range because a change item's nItemID may name either.
  // If the highest IDs are 120 and 45, the floor wins and the result is 0x80000000; with a folder
  // at 0x80000003 it is 0x80000004.
  const uint32_t nLast = std::max({LastKey(m_pDB->GetFileTable(), &VDB::TFileRecord::FileID),
                                   LastKey(m_pDB->GetFolderTable(), &VDB::TFolderRecord::nID), FIRST_LOCAL_ID - 1});
  return nLast + 1;
}

uint32_t CLocalChanges::NextItemRowID()
{
  return LastKey(m_pDB->GetChangeItemTable(), &VDB::TChangeItemRecord::nID) + 1;
}

uint32_t CLocalChanges::NextChangeID()
{
  // The first ID is 1, so 0 stays free to mean all changesets in Items and ForEachItem.
  return LastKey(m_pDB->GetChangeTable(), &VDB::TChangeRecord::ChangeID) + 1;
}

} // namespace VRW
} // namespace KOLVEX
