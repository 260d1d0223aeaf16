#include "VRWConsistencyCheck.h"

#include "VRWChangeProxy.h"
#include "VRWConsistencyFilters.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspaceLister.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

enum TAction
{
  kAddFolder,
  kAddFile,
  kEdit,
  kDeleteFile,
  kDeleteFolder
};

struct TDiskEntry
{
  VCM::CString strName;
  bool bFolder = false;
};

// The folders and plain files the disk holds in a folder, names sorted.
// Links are never followed and, like names the workspace could not hold,
// left out: the workspace controls neither.
std::vector<TDiskEntry> ReadFolder(const std::string& strLocal)
{
  std::vector<TDiskEntry> aEntries;
  DIR* pDir = opendir(strLocal.c_str());
  if (pDir == nullptr)
    return aEntries;
  while (dirent* pEntry = readdir(pDir))
  {
    const std::string strName = pEntry->d_name;
    if (strName == "." || strName == "..")
      continue;
    TDiskEntry entry;
    entry.strName = VCM::CString::FromUTF8Strict(strName);
    if (entry.strName.empty() || !CPathRules::IsSafeItem(entry.strName))
      continue;
    struct stat info;
    if (lstat((strLocal + "/" + strName).c_str(), &info) != 0)
      continue;
    entry.bFolder = S_ISDIR(info.st_mode);
    if (entry.bFolder || S_ISREG(info.st_mode))
      aEntries.push_back(entry);
  }
  closedir(pDir);
  std::sort(aEntries.begin(), aEntries.end(),
            [](const TDiskEntry& a, const TDiskEntry& b) { return a.strName.Cmp(b.strName) < 0; });
  return aEntries;
}

// Whether anything is there; pPlain, when given, tells whether it is a
// plain file or folder (and pFolder which).
bool IsOnDisk(const std::string& strLocal, bool* pFolder = nullptr, bool* pPlain = nullptr)
{
  struct stat info;
  if (lstat(strLocal.c_str(), &info) != 0)
    return false;
  if (pFolder != nullptr)
    *pFolder = S_ISDIR(info.st_mode);
  if (pPlain != nullptr)
    *pPlain = S_ISDIR(info.st_mode) || S_ISREG(info.st_mode);
  return true;
}

VCM::CFilePath Child(const VCM::CFilePath& folder, const VCM::CString& strName)
{
  VCM::CFilePath path(folder);
  path.Add(strName);
  return path;
}

VCM::CString Text(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', false);
}

bool IsSafePath(const VCM::CFilePath& path)
{
  for (int i = 0; i < path.GetSegmentCount(); ++i)
    if (!CPathRules::IsSafeItem(path.GetSegment(i)))
      return false;
  return !path.IsAbsolute();
}

} // namespace

struct CConsistencyCheck::TWalk
{
  TWalk(CWorkspace& workspace, unsigned int nOptions, bool bUnforced, const CConsistencyFilters& filters)
    : lister(workspace), nOptions(nOptions), bUnforced(bUnforced), filters(filters)
  {
  }

  CWorkspaceLister lister;
  unsigned int nOptions;
  bool bUnforced;
  const CConsistencyFilters& filters;
  // The forced comparison asks the change proxy, which reads the
  // snapshots once.
  TObjectInvokeRef<CChangeProxy> proxy;
  // Paths met already: two given paths may overlap.
  std::set<VCM::CString> setSeen;
};

CConsistencyCheck::CConsistencyCheck(const CWorkspacePtr& workspace) : m_tWorkspace(workspace) {}

CConsistencyCheck::~CConsistencyCheck() {}

void CConsistencyCheck::Clear()
{
  for (VCM::CArray<VCM::CFilePath>* pList :
       {&m_aNewFiles, &m_aNewFolders, &m_aEditedFiles, &m_aMissingFiles, &m_aMissingFolders, &m_aUnchangedFiles,
        &m_aReadOnlyFiles, &m_aWritableFiles, &m_aRenamedFrom, &m_aRenamedTo})
    pList->RemoveAll(false);
}

bool CConsistencyCheck::Analyse(const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions, bool bUnforced,
                                const VCM::CArray<VCM::CFilePath>& aIncludes,
                                const VCM::CArray<VCM::CFilePath>& aExcludes)
{
  Clear();
  CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (pWorkspace == nullptr || pWorkspace->GetDB() == nullptr)
    return false;
  for (int i = 0; i < aPaths.GetCount(); ++i)
    if (!IsSafePath(aPaths[i]))
      return false;
  const CConsistencyFilters filters(aIncludes, aExcludes);
  TWalk walk(*pWorkspace, nOptions, bUnforced, filters);
  for (int i = 0; i < aPaths.GetCount(); ++i)
    AnalysePath(walk, aPaths[i]);
  return true;
}

void CConsistencyCheck::AnalysePath(TWalk& walk, const VCM::CFilePath& path)
{
  uint32_t nFolderID = 0;
  if (walk.lister.FindFolder(Text(path), nFolderID))
  {
    WalkControlled(walk, path);
    return;
  }
  const VCM::CString strName = path.GetLastItem();
  VCM::CFilePath parent;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    parent.Add(path.GetSegment(i));
  // A controlled file given by itself is looked at alone.
  if (walk.lister.FindFolder(Text(parent), nFolderID))
  {
    VRO::CFileEnum files(nullptr, 0);
    walk.lister.Fill(files, nFolderID, Text(parent), false, walk.bUnforced ? 3 : 2);
    VRO::CFileEnum::TEntry entry;
    if (files.GetFileByName(strName, entry))
    {
      const std::string strLocal = m_tWorkspace->MakeLocalPath(Text(path));
      if (!IsOnDisk(strLocal))
      {
        if ((walk.nOptions & CHECK_MISSING) != 0 && (entry.nState & VRO::CFileEnum::STATE_BEING_ADDED) == 0)
          m_aMissingFiles.Add(path);
      }
      else if ((walk.nOptions & CHECK_EDITED) != 0 && IsEdited(walk, path, entry.nState))
        m_aEditedFiles.Add(path);
      return;
    }
  }
  bool bFolder = false;
  bool bPlain = false;
  if ((walk.nOptions & CHECK_NEW) == 0 || !IsOnDisk(m_tWorkspace->MakeLocalPath(Text(path)), &bFolder, &bPlain) ||
      !bPlain)
    return;
  if (!bFolder)
  {
    NoteNewFile(walk, path);
    return;
  }
  // Folders above it that the workspace does not control are new too:
  // they are added first.
  VCM::CFilePath above;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
  {
    above.Add(path.GetSegment(i));
    if (!walk.lister.FindFolder(Text(above), nFolderID))
      NoteNewFolder(walk, above);
  }
  NoteNewFolder(walk, path);
  WalkNew(walk, path);
}

void CConsistencyCheck::WalkControlled(TWalk& walk, const VCM::CFilePath& folder)
{
  uint32_t nFolderID = 0;
  if (!walk.setSeen.insert(Text(folder)).second || !walk.lister.FindFolder(Text(folder), nFolderID))
    return;
  CWSDatabase* pDB = m_tWorkspace->GetDB();
  VRO::CFileEnum files(nullptr, 0);
  walk.lister.Fill(files, nFolderID, Text(folder), false, walk.bUnforced ? 3 : 2);
  std::set<VCM::CString> setControlled;
  for (int i = 0; i < files.GetFolderCount(); ++i)
  {
    const VCM::CFilePath path = Child(folder, files.GetFolder(i).strName);
    setControlled.insert(files.GetFolder(i).strName);
    bool bFolder = false;
    if (IsOnDisk(m_tWorkspace->MakeLocalPath(Text(path)), &bFolder) && bFolder)
      WalkControlled(walk, path);
    else if ((walk.nOptions & CHECK_MISSING) != 0)
      m_aMissingFolders.Add(path);
  }
  for (int i = 0; i < files.GetFileCount(); ++i)
  {
    const VRO::CFileEnum::TEntry& entry = files.GetFile(i);
    const VCM::CFilePath path = Child(folder, entry.strName);
    setControlled.insert(entry.strName);
    if (!IsOnDisk(m_tWorkspace->MakeLocalPath(Text(path))))
    {
      // An added file that went is no deletion to record.
      if ((walk.nOptions & CHECK_MISSING) != 0 && (entry.nState & VRO::CFileEnum::STATE_BEING_ADDED) == 0)
        m_aMissingFiles.Add(path);
    }
    else if ((walk.nOptions & CHECK_EDITED) != 0 && IsEdited(walk, path, entry.nState))
      m_aEditedFiles.Add(path);
  }
  if ((walk.nOptions & CHECK_NEW) == 0)
    return;
  for (const TDiskEntry& entry : ReadFolder(m_tWorkspace->MakeLocalPath(Text(folder))))
  {
    const VCM::CFilePath path = Child(folder, entry.strName);
    if (setControlled.count(entry.strName) != 0 || pDB->ShouldFileBeIgnored(path, entry.bFolder))
      continue;
    if (entry.bFolder)
    {
      NoteNewFolder(walk, path);
      WalkNew(walk, path);
    }
    else
      NoteNewFile(walk, path);
  }
}

void CConsistencyCheck::WalkNew(TWalk& walk, const VCM::CFilePath& folder)
{
  if (!walk.setSeen.insert(Text(folder)).second)
    return;
  CWSDatabase* pDB = m_tWorkspace->GetDB();
  for (const TDiskEntry& entry : ReadFolder(m_tWorkspace->MakeLocalPath(Text(folder))))
  {
    const VCM::CFilePath path = Child(folder, entry.strName);
    if (pDB->ShouldFileBeIgnored(path, entry.bFolder))
      continue;
    if (entry.bFolder)
    {
      NoteNewFolder(walk, path);
      WalkNew(walk, path);
    }
    else
      NoteNewFile(walk, path);
  }
}

void CConsistencyCheck::NoteNewFile(TWalk& walk, const VCM::CFilePath& path)
{
  if (walk.filters.Includes(path) && walk.setSeen.insert(Text(path)).second)
    m_aNewFiles.Add(path);
}

void CConsistencyCheck::NoteNewFolder(TWalk& /*walk*/, const VCM::CFilePath& path)
{
  for (int i = 0; i < m_aNewFolders.GetCount(); ++i)
    if (m_aNewFolders[i] == path)
      return;
  m_aNewFolders.Add(path);
}

bool CConsistencyCheck::IsEdited(TWalk& walk, const VCM::CFilePath& path, unsigned int nState)
{
  // A file checked out or being added is in the local changes already.
  if ((nState & (VRO::CFileEnum::STATE_CHECKED_OUT | VRO::CFileEnum::STATE_BEING_ADDED)) != 0)
    return false;
  if (walk.bUnforced)
    return (nState & VRO::CFileEnum::STATE_MODIFIED) != 0;
  if (!walk.proxy.IsOk())
    walk.proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
  VCM::CFilePath file(path);
  return walk.proxy.IsOk() && walk.proxy->IsFileChanged(file, 2, nullptr) != frUnchanged;
}

bool CConsistencyCheck::Record(CChangeProxy& proxy, const VCM::CArray<VCM::CFilePath>& aPaths, int nKind,
                               const VCM::CString& strChangeset)
{
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    VCM::CFilePath path(aPaths[i]);
    TFileResult nResult = frFailed;
    switch (nKind)
    {
    case kAddFolder:
      nResult = proxy.AddFolder(path, strChangeset, false);
      break;
    case kAddFile:
      nResult = proxy.AddFile(path, true, nullptr, true, VCM::CString(), strChangeset);
      break;
    case kEdit:
      nResult = proxy.EditFile(path, 2, nullptr, strChangeset, false);
      break;
    case kDeleteFile:
      nResult = proxy.DeleteFile(path, nullptr, strChangeset, false);
      break;
    case kDeleteFolder:
      nResult = proxy.DeleteFolder(path, strChangeset, false);
      break;
    default:
      break;
    }
    if (nResult != frSuccess)
      return false;
  }
  return true;
}

int CConsistencyCheck::PerformActions(
  const VCM::CArray<VCM::CFilePath>& aNewFiles, const VCM::CArray<VCM::CString>& /*aFileTypes*/,
  const VCM::CArray<VCM::CFilePath>& aNewFolders, const VCM::CArray<VCM::CFilePath>& aEdited,
  const VCM::CArray<VCM::CFilePath>& aMissingFiles, const VCM::CArray<VCM::CFilePath>& aMissingFolders,
  bool bGetFiles, const VCM::CArray<VCM::CFilePath>& aRenamedNew, const VCM::CArray<VCM::CFilePath>& aRenamedOld,
  const VCM::CArray<VCM::CFilePath>& aUnchanged, const VCM::CArray<VCM::CFilePath>& aReadOnly,
  const VCM::CArray<VCM::CFilePath>& aWritable, const VCM::CString& strChangeset)
{
  const bool bMissing = aMissingFiles.GetCount() > 0 || aMissingFolders.GetCount() > 0;
  if (aNewFiles.GetCount() == 0 && aNewFolders.GetCount() == 0 && aEdited.GetCount() == 0 && !bMissing &&
      aRenamedNew.GetCount() == 0 && aRenamedOld.GetCount() == 0 && aUnchanged.GetCount() == 0 &&
      aReadOnly.GetCount() == 0 && aWritable.GetCount() == 0)
    return ACTIONS_NONE;
  // What this check never finds it does not pretend to correct.
  if ((bMissing && bGetFiles) || aRenamedNew.GetCount() > 0 || aRenamedOld.GetCount() > 0 ||
      aUnchanged.GetCount() > 0 || aReadOnly.GetCount() > 0 || aWritable.GetCount() > 0)
    return ACTIONS_FAILED;
  if (!m_tWorkspace.IsOk())
    return ACTIONS_FAILED;
  TObjectInvokeRef<CChangeProxy> proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
  if (!proxy.IsOk())
    return ACTIONS_FAILED;
  // A folder's parent is added before it.
  std::vector<VCM::CFilePath> aSorted;
  for (int i = 0; i < aNewFolders.GetCount(); ++i)
    aSorted.push_back(aNewFolders[i]);
  std::stable_sort(aSorted.begin(), aSorted.end(), [](const VCM::CFilePath& a, const VCM::CFilePath& b) {
    return a.GetSegmentCount() < b.GetSegmentCount();
  });
  VCM::CArray<VCM::CFilePath> aFolders;
  for (const VCM::CFilePath& folder : aSorted)
    aFolders.Add(folder);
  if (!Record(*proxy.GetObject(), aFolders, kAddFolder, strChangeset) || !Record(*proxy.GetObject(), aNewFiles, kAddFile, strChangeset) ||
      !Record(*proxy.GetObject(), aEdited, kEdit, strChangeset) || !Record(*proxy.GetObject(), aMissingFiles, kDeleteFile, strChangeset) ||
      !Record(*proxy.GetObject(), aMissingFolders, kDeleteFolder, strChangeset))
    return ACTIONS_FAILED;
  return proxy->Commit(false) ? ACTIONS_FAILED : ACTIONS_DONE;
}

} // namespace VRW
} // namespace KOLVEX
