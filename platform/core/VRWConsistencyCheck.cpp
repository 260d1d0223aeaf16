#include "VRWConsistencyCheck.h"

#include "VRMProgressBarAuto.h"
#include "VRWChangeProxy.h"
#include "VRWConsistencyFilters.h"
#include "VRWFileDigest.h"
#include "VRWFileRowChoice.h"
#include "VRWMissingFetch.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspaceLister.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <mutex>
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
  kDeleteFolder,
  kMove,
  kUndo,
  kMakeWritable,
  kMakeReadOnly,
  kGetFile,
  kGetFolder
};

// Corrections of the disk, made after the records are committed.
bool IsDiskAction(int nKind)
{
  return nKind == kMakeWritable || nKind == kMakeReadOnly || nKind == kGetFile || nKind == kGetFolder;
}

const wchar_t* Verb(int nKind)
{
  switch (nKind)
  {
  case kAddFolder:
  case kAddFile:
    return L"add";
  case kEdit:
    return L"check out";
  case kDeleteFile:
  case kDeleteFolder:
    return L"delete";
  case kMove:
    return L"move";
  case kUndo:
    return L"undo the check-out of";
  case kMakeWritable:
    return L"make writable";
  case kGetFile:
  case kGetFolder:
    return L"get";
  default:
    return L"make read-only";
  }
}

VCM::CString Reason(TFileResult nResult)
{
  switch (nResult)
  {
  case frAlreadyAdded:
    return L"it is controlled or added already";
  case frNotControlled:
    return L"the workspace does not control it";
  case frLocalFileMissing:
    return L"it is not on disk";
  case frAlreadyCheckedOut:
    return L"it is checked out already";
  case frLockedByOther:
    return L"another user locks it";
  case frNotCheckedOut:
    return L"it is not checked out";
  default:
    return L"the workspace refused it";
  }
}

std::mutex s_failMutex;
std::set<VCM::CString> s_setFailModes;

bool TakeFailedMode(const VCM::CString& strPath)
{
  std::lock_guard<std::mutex> lock(s_failMutex);
  return s_setFailModes.erase(strPath) != 0;
}

struct TDiskEntry
{
  enum TType
  {
    kOther,
    kFile,
    kFolder
  };
  VCM::CString strName;
  TType eType = kOther;
  bool IsPlain() const { return eType != kOther; }
};

TDiskEntry::TType TypeOf(mode_t nMode)
{
  return S_ISDIR(nMode) ? TDiskEntry::kFolder : S_ISREG(nMode) ? TDiskEntry::kFile : TDiskEntry::kOther;
}

// Everything the disk holds in a folder, names sorted, each with its type
// as the folder tells it (lstat only where it does not): links are never
// followed. Names the workspace could not hold are left out.
std::vector<TDiskEntry> ReadFolder(const std::string& strLocal)
{
  std::vector<TDiskEntry> aEntries;
  DIR* pDir = opendir(strLocal.c_str());
  if (pDir == nullptr)
    return aEntries;
  while (dirent* pEntry = readdir(pDir))
  {
    const char* pszName = pEntry->d_name;
    if (pszName[0] == '.' && (pszName[1] == 0 || (pszName[1] == '.' && pszName[2] == 0)))
      continue;
    TDiskEntry entry;
    entry.strName = VCM::CString::FromUTF8Strict(pszName);
    if (entry.strName.empty() || !CPathRules::IsSafeItem(entry.strName))
      continue;
    switch (pEntry->d_type)
    {
    case DT_REG:
      entry.eType = TDiskEntry::kFile;
      break;
    case DT_DIR:
      entry.eType = TDiskEntry::kFolder;
      break;
    case DT_UNKNOWN:
    {
      struct stat info;
      if (lstat((strLocal + "/" + pszName).c_str(), &info) != 0)
        continue;
      entry.eType = TypeOf(info.st_mode);
      break;
    }
    default:
      break;
    }
    aEntries.push_back(entry);
  }
  closedir(pDir);
  std::sort(aEntries.begin(), aEntries.end(),
            [](const TDiskEntry& a, const TDiskEntry& b) { return a.strName.Cmp(b.strName) < 0; });
  return aEntries;
}

const TDiskEntry* FindEntry(const std::vector<TDiskEntry>& aEntries, const VCM::CString& strName)
{
  auto it =
    std::lower_bound(aEntries.begin(), aEntries.end(), strName,
                     [](const TDiskEntry& entry, const VCM::CString& name) { return entry.strName.Cmp(name) < 0; });
  return it != aEntries.end() && it->strName == strName ? &*it : nullptr;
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
    lister.SetCompareBytes(!bUnforced);
    // The files' bytes are compared only for the kinds that ask.
    const bool bCompare =
      (nOptions & CHECK_EDITED) != 0 || ((nOptions & CHECK_WRITABLE) != 0 && workspace.IsReadOnly());
    nFillMode = bCompare ? 3 : 2;
  }

  // A missing file's recorded revision, for the pairing with a new file.
  struct TMissing
  {
    VCM::CFilePath path;
    VCM::CString strSHA1;
    uint64_t nSize = 0;
  };

  CWorkspaceLister lister;
  unsigned int nOptions;
  bool bUnforced;
  int nFillMode = 2;
  const CConsistencyFilters& filters;
  // The byte comparisons ask the change proxy, which reads the snapshots
  // once.
  TObjectInvokeRef<CChangeProxy> proxy;
  // Paths met already: two given paths may overlap. Files are noted only
  // then; one path meets each file once.
  std::set<VCM::CString> setSeen;
  bool bOverlap = true;
  bool FirstLook(const VCM::CFilePath& path) { return !bOverlap || setSeen.insert(Text(path)).second; }
  std::vector<TMissing> aMissing;
  // The phase under way, moved a step per folder listed and per file
  // whose bytes the pairing reads.
  VRM::CProgressBarAuto* pProgress = nullptr;
  int nSteps = 0;
};

struct CConsistencyCheck::TAction
{
  int nKind;
  VCM::CFilePath path;
  VCM::CFilePath to;
  VCM::CString strType;
  VCM::CString strChangeset;
};

CConsistencyCheck::CConsistencyCheck(const CWorkspacePtr& workspace) : m_tWorkspace(workspace) {}

CConsistencyCheck::~CConsistencyCheck() {}

void CConsistencyCheck::FailModeChangeOf(const VCM::CString& strPath)
{
  std::lock_guard<std::mutex> lock(s_failMutex);
  s_setFailModes.insert(strPath);
}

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
  walk.bOverlap = aPaths.GetCount() > 1;
  VRM::CProgressBarAuto listing(pWorkspace->GetConnection());
  VRM::CProgressBarAuto comparing(pWorkspace->GetConnection());
  try
  {
    // A cancel raised by a progress update ends the analysis with nothing
    // found, the progress ended.
    walk.pProgress = &listing;
    listing.Begin(L"Listing files", 0);
    for (int i = 0; i < aPaths.GetCount(); ++i)
      AnalysePath(walk, aPaths[i]);
    KeepFilteredFolders(walk);
    listing.End();
    walk.pProgress = &comparing;
    comparing.Begin(L"Comparing files", 0);
    PairRenamed(walk);
    comparing.End();
  }
  catch (...)
  {
    Clear();
    listing.End();
    comparing.End();
    throw;
  }
  return true;
}

void CConsistencyCheck::Step(TWalk& walk)
{
  if (walk.pProgress != nullptr)
    walk.pProgress->Update(++walk.nSteps);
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
    walk.lister.Fill(files, nFolderID, Text(parent), false, walk.nFillMode);
    VRO::CFileEnum::TEntry entry;
    if (files.GetFileByName(strName, entry))
    {
      if (walk.setSeen.insert(Text(path)).second)
        JudgeFile(walk, path, entry, nFolderID, kUnknown);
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
  Step(walk);
  CWSDatabase* pDB = m_tWorkspace->GetDB();
  // The disk is read once: it tells what is missing and what is new.
  const std::vector<TDiskEntry> aDisk = ReadFolder(m_tWorkspace->MakeLocalPath(Text(folder)));
  VRO::CFileEnum files(nullptr, 0);
  walk.lister.Fill(files, nFolderID, Text(folder), false, walk.nFillMode);
  // Which of the disk's entries the workspace controls.
  std::vector<char> aControlled(aDisk.size(), 0);
  const auto find = [&](const VCM::CString& strName) -> const TDiskEntry* {
    const TDiskEntry* pDisk = FindEntry(aDisk, strName);
    if (pDisk != nullptr)
      aControlled[static_cast<size_t>(pDisk - aDisk.data())] = 1;
    return pDisk;
  };
  for (int i = 0; i < files.GetFolderCount(); ++i)
  {
    const VCM::CFilePath path = Child(folder, files.GetFolder(i).strName);
    const TDiskEntry* pDisk = find(files.GetFolder(i).strName);
    if (pDisk != nullptr && pDisk->eType == TDiskEntry::kFolder)
      WalkControlled(walk, path);
    else if ((walk.nOptions & CHECK_MISSING) != 0)
      m_aMissingFolders.Add(path);
  }
  for (int i = 0; i < files.GetFileCount(); ++i)
  {
    const VRO::CFileEnum::TEntry& entry = files.GetFile(i);
    const VCM::CFilePath path = Child(folder, entry.strName);
    const TDiskEntry* pDisk = find(entry.strName);
    if (walk.FirstLook(path))
      JudgeFile(walk, path, entry, nFolderID,
                pDisk == nullptr                    ? kGone
                : pDisk->eType == TDiskEntry::kFile ? kPlainFile
                                                    : kNotPlain);
  }
  if ((walk.nOptions & CHECK_NEW) == 0)
    return;
  for (size_t i = 0; i < aDisk.size(); ++i)
  {
    const TDiskEntry& entry = aDisk[i];
    if (!entry.IsPlain() || aControlled[i] != 0)
      continue;
    const VCM::CFilePath path = Child(folder, entry.strName);
    if (pDB->ShouldFileBeIgnored(path, entry.eType == TDiskEntry::kFolder))
      continue;
    if (entry.eType == TDiskEntry::kFolder)
      WalkNewFolder(walk, path);
    else
      NoteNewFile(walk, path);
  }
}

void CConsistencyCheck::WalkNew(TWalk& walk, const VCM::CFilePath& folder)
{
  if (!walk.setSeen.insert(Text(folder)).second)
    return;
  Step(walk);
  CWSDatabase* pDB = m_tWorkspace->GetDB();
  for (const TDiskEntry& entry : ReadFolder(m_tWorkspace->MakeLocalPath(Text(folder))))
  {
    if (!entry.IsPlain())
      continue;
    const VCM::CFilePath path = Child(folder, entry.strName);
    if (pDB->ShouldFileBeIgnored(path, entry.eType == TDiskEntry::kFolder))
      continue;
    if (entry.eType == TDiskEntry::kFolder)
      WalkNewFolder(walk, path);
    else
      NoteNewFile(walk, path);
  }
}

// A folder an exclude pattern matches is neither listed nor looked into.
void CConsistencyCheck::WalkNewFolder(TWalk& walk, const VCM::CFilePath& folder)
{
  if (walk.filters.Excludes(folder))
    return;
  NoteNewFolder(walk, folder);
  WalkNew(walk, folder);
}

// The filters choose among new files; a new folder stays when a new file
// (renamed ones included) lies below it, so that it can be added, or when
// the filters would take it as they take a file.
void CConsistencyCheck::KeepFilteredFolders(TWalk& walk)
{
  VCM::CArray<VCM::CFilePath> aKept;
  for (int i = 0; i < m_aNewFolders.GetCount(); ++i)
  {
    const VCM::CFilePath& folder = m_aNewFolders[i];
    bool bKeep = walk.filters.Includes(folder);
    for (int j = 0; !bKeep && j < m_aNewFiles.GetCount(); ++j)
    {
      const VCM::CFilePath& file = m_aNewFiles[j];
      bKeep = file.GetSegmentCount() > folder.GetSegmentCount();
      for (int k = 0; bKeep && k < folder.GetSegmentCount(); ++k)
        bKeep = file.GetSegment(k) == folder.GetSegment(k);
    }
    if (bKeep)
      aKept.Add(folder);
  }
  m_aNewFolders = aKept;
}

void CConsistencyCheck::NoteNewFile(TWalk& walk, const VCM::CFilePath& path)
{
  if (walk.filters.Includes(path) && walk.FirstLook(path))
    m_aNewFiles.Add(path);
}

void CConsistencyCheck::NoteNewFolder(TWalk& /*walk*/, const VCM::CFilePath& path)
{
  for (int i = 0; i < m_aNewFolders.GetCount(); ++i)
    if (m_aNewFolders[i] == path)
      return;
  m_aNewFolders.Add(path);
}

// One controlled file against its disk: missing, or, when it is a plain
// file (a link is never read through nor given a mode), edited, unchanged,
// read-only or writable. Its mode is looked at only when a kind asks.
void CConsistencyCheck::JudgeFile(TWalk& walk, const VCM::CFilePath& path, const VRO::CFileEnum::TEntry& entry,
                                  uint32_t nFolderID, TOnDisk eOnDisk)
{
  struct stat info;
  bool bStat = false;
  if (eOnDisk == kUnknown)
  {
    bStat = lstat(m_tWorkspace->MakeLocalPath(Text(path)).c_str(), &info) == 0;
    eOnDisk = !bStat ? kGone : S_ISREG(info.st_mode) ? kPlainFile : kNotPlain;
  }
  if (eOnDisk == kGone)
  {
    // An added file that went is no deletion to record.
    if ((walk.nOptions & CHECK_MISSING) == 0 || (entry.nState & VRO::CFileEnum::STATE_BEING_ADDED) != 0)
      return;
    m_aMissingFiles.Add(path);
    VDB::TFileRecord file;
    if ((walk.nOptions & CHECK_NEW) != 0 &&
        CFileRowChoice::Find(*m_tWorkspace->GetDB(), nFolderID, entry.strName, file) && !file.SHA1.empty())
      walk.aMissing.push_back({path, file.SHA1, file.Size});
    return;
  }
  if (eOnDisk != kPlainFile)
    return;
  const bool bCheckedOut = (entry.nState & VRO::CFileEnum::STATE_CHECKED_OUT) != 0;
  const bool bAdded = (entry.nState & VRO::CFileEnum::STATE_BEING_ADDED) != 0;
  const bool bNeedMode = bCheckedOut ? (walk.nOptions & CHECK_READ_ONLY) != 0
                                     : !bAdded && (walk.nOptions & CHECK_WRITABLE) != 0 && m_tWorkspace->IsReadOnly();
  if (bNeedMode && !bStat &&
      (lstat(m_tWorkspace->MakeLocalPath(Text(path)).c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
    return;
  if (bCheckedOut)
  {
    if ((walk.nOptions & CHECK_READ_ONLY) != 0 && (info.st_mode & S_IWUSR) == 0)
      m_aReadOnlyFiles.Add(path);
    if ((walk.nOptions & CHECK_UNCHANGED) != 0 && IsUnchanged(walk, path))
      m_aUnchangedFiles.Add(path);
    return;
  }
  if (bAdded)
    return;
  const bool bAskWritable = bNeedMode && (info.st_mode & 0222) != 0;
  if ((walk.nOptions & CHECK_EDITED) == 0 && !bAskWritable)
    return;
  if (IsEdited(entry.nState))
  {
    if ((walk.nOptions & CHECK_EDITED) != 0)
      m_aEditedFiles.Add(path);
  }
  else if (bAskWritable)
    m_aWritableFiles.Add(path);
}

// The listing's modified bit: by stamp and then bytes, or, forced, by
// bytes alone. A file checked out or being added is in the local changes
// already.
bool CConsistencyCheck::IsEdited(unsigned int nState)
{
  return (nState & (VRO::CFileEnum::STATE_CHECKED_OUT | VRO::CFileEnum::STATE_BEING_ADDED)) == 0 &&
         (nState & VRO::CFileEnum::STATE_MODIFIED) != 0;
}

// The bytes against the file's snapshot; unforced, a stamp that vouches
// for them spares the reading.
bool CConsistencyCheck::IsUnchanged(TWalk& walk, const VCM::CFilePath& path)
{
  if (!walk.proxy.IsOk())
    walk.proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
  if (!walk.proxy.IsOk())
    return false;
  VCM::CFilePath file(path);
  if (walk.bUnforced && walk.proxy->IsFileChanged(file, 1, nullptr) == frUnchanged)
    return true;
  return walk.proxy->IsFileChanged(file, 2, nullptr) == frUnchanged;
}

// Each missing file, in walk order, takes the first new file not yet taken
// whose bytes have the SHA-1 its revision records; sizes first, so that
// only new files of a missing file's size are read.
void CConsistencyCheck::PairRenamed(TWalk& walk)
{
  if ((walk.nOptions & (CHECK_NEW | CHECK_MISSING)) != (CHECK_NEW | CHECK_MISSING) || walk.aMissing.empty() ||
      m_aNewFiles.GetCount() == 0)
    return;
  const int nNew = m_aNewFiles.GetCount();
  std::vector<int64_t> aSizes(nNew, -1);
  std::vector<std::string> aLocal(nNew);
  for (int i = 0; i < nNew; ++i)
  {
    aLocal[i] = m_tWorkspace->MakeLocalPath(Text(m_aNewFiles[i]));
    struct stat info;
    if (lstat(aLocal[i].c_str(), &info) == 0 && S_ISREG(info.st_mode))
      aSizes[i] = info.st_size;
  }
  std::map<int, VCM::CString> mapDigests;
  std::vector<bool> aTaken(nNew, false);
  std::set<VCM::CString> setPairedFrom;
  for (const TWalk::TMissing& missing : walk.aMissing)
    for (int i = 0; i < nNew; ++i)
    {
      if (aTaken[i] || aSizes[i] != static_cast<int64_t>(missing.nSize))
        continue;
      auto it = mapDigests.find(i);
      if (it == mapDigests.end())
      {
        Step(walk);
        VCM::CString strSHA1;
        uint64_t nSize = 0;
        if (!CFileDigest::Of(aLocal[i], strSHA1, nSize))
          strSHA1.clear();
        it = mapDigests.emplace(i, strSHA1).first;
      }
      if (it->second.empty() || it->second.CmpNoCase(missing.strSHA1) != 0)
        continue;
      aTaken[i] = true;
      m_aRenamedFrom.Add(missing.path);
      m_aRenamedTo.Add(m_aNewFiles[i]);
      setPairedFrom.insert(Text(missing.path));
      break;
    }
  VCM::CArray<VCM::CFilePath> aNew;
  for (int i = 0; i < nNew; ++i)
    if (!aTaken[i])
      aNew.Add(m_aNewFiles[i]);
  VCM::CArray<VCM::CFilePath> aMissing;
  for (int i = 0; i < m_aMissingFiles.GetCount(); ++i)
    if (setPairedFrom.count(Text(m_aMissingFiles[i])) == 0)
      aMissing.Add(m_aMissingFiles[i]);
  m_aNewFiles = aNew;
  m_aMissingFiles = aMissing;
}

void CConsistencyCheck::Fail(const wchar_t* pszAction, const VCM::CFilePath& path, const VCM::CString& strReason)
{
  if (!m_strActionsError.empty())
    m_strActionsError += L"\n";
  m_strActionsError += VCM::CString(L"Failed to ") + pszAction + L" '" + Text(path) + L"': " + strReason;
}

// A path is corrected once, by the first list that names it.
bool CConsistencyCheck::Claim(std::set<VCM::CString>& setClaimed, const VCM::CFilePath& path, const wchar_t* pszAction)
{
  if (setClaimed.insert(Text(path)).second)
    return true;
  Fail(pszAction, path, L"it is listed for another correction");
  return false;
}

// The records of every correction that has one, then one commit: all or
// nothing. True when there were none.
bool CConsistencyCheck::RecordAndCommit(const std::vector<TAction>& aActions, VRM::CProgressBarAuto& progress)
{
  if (std::all_of(aActions.begin(), aActions.end(), [](const TAction& action) { return IsDiskAction(action.nKind); }))
    return true;
  TObjectInvokeRef<CChangeProxy> proxy = m_tWorkspace->GetChangeProxy(nullptr, true);
  if (!proxy.IsOk() || !RecordAll(*proxy.GetObject(), aActions, progress))
    return false;
  if (proxy->Commit(false))
  {
    m_strActionsError = L"Failed to commit the corrections: the workspace database refused them";
    return false;
  }
  for (const TAction& action : aActions)
    if (!IsDiskAction(action.nKind))
      m_setDone.insert(Text(action.path));
  return true;
}

bool CConsistencyCheck::RecordAll(CChangeProxy& proxy, const std::vector<TAction>& aActions,
                                  VRM::CProgressBarAuto& progress)
{
  int nStep = 0;
  for (const TAction& action : aActions)
  {
    if (IsDiskAction(action.nKind))
      continue;
    progress.Begin(L"Recording corrections", 0);
    progress.Update(++nStep);
    VCM::CFilePath path(action.path);
    VCM::CFilePath to(action.to);
    TFileResult nResult = frFailed;
    switch (action.nKind)
    {
    case kAddFolder:
      nResult = proxy.AddFolder(path, action.strChangeset, false);
      break;
    case kAddFile:
      nResult = proxy.AddFile(path, true, nullptr, true, action.strType, action.strChangeset);
      break;
    case kEdit:
      nResult = proxy.EditFile(path, 2, nullptr, action.strChangeset, false);
      break;
    case kDeleteFile:
      nResult = proxy.DeleteFile(path, nullptr, action.strChangeset, false);
      break;
    case kDeleteFolder:
      nResult = proxy.DeleteFolder(path, action.strChangeset, false);
      break;
    case kMove:
      nResult = proxy.RecordMovedFile(path, to, action.strChangeset);
      break;
    case kUndo:
      nResult = proxy.UndoFileCheckout(path, false);
      break;
    default:
      continue;
    }
    if (nResult != frSuccess)
    {
      Fail(Verb(action.nKind), action.path, Reason(nResult));
      return false;
    }
  }
  return true;
}

// Modes only, never through a link: chmod would follow it. Empty when done.
VCM::CString CConsistencyCheck::ChangeMode(const TAction& action)
{
  const std::string strLocal = m_tWorkspace->MakeLocalPath(Text(action.path));
  struct stat info;
  if (lstat(strLocal.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return L"it is not a plain file on disk";
  const mode_t nMode =
    action.nKind == kMakeWritable ? (info.st_mode & 07777) | S_IWUSR : (info.st_mode & 07777) & ~mode_t(0222);
  if (TakeFailedMode(Text(action.path)) || chmod(strLocal.c_str(), nMode) != 0)
    return L"its mode could not be changed";
  return VCM::CString();
}

// Each path on its own: one that fails leaves the others to be done.
void CConsistencyCheck::CorrectDisk(const std::vector<TAction>& aActions, VRM::CProgressBarAuto& progress,
                                    bool& bFailed)
{
  CMissingFetch fetch(*m_tWorkspace.GetObject());
  int nStep = 0;
  for (const TAction& action : aActions)
  {
    if (!IsDiskAction(action.nKind))
      continue;
    progress.Begin(L"Correcting files", 0);
    progress.Update(++nStep);
    VCM::CString strReason;
    bool bFolderFailed = false;
    if (action.nKind == kGetFile)
      strReason = fetch.GetFile(action.path);
    else if (action.nKind == kGetFolder)
      strReason = fetch.GetFolder(action.path, [&](const VCM::CFilePath& path, const VCM::CString& strWhy) {
        Fail(Verb(kGetFile), path, strWhy);
        bFolderFailed = true;
      });
    else
      strReason = ChangeMode(action);
    if (!strReason.empty())
      Fail(Verb(action.nKind), action.path, strReason);
    if (strReason.empty() && !bFolderFailed)
      m_setDone.insert(Text(action.path));
    else
      bFailed = true;
  }
}

int CConsistencyCheck::PerformActions(
  const VCM::CArray<VCM::CFilePath>& aNewFiles, const VCM::CArray<VCM::CString>& aFileTypes,
  const VCM::CArray<VCM::CFilePath>& aNewFolders, const VCM::CArray<VCM::CFilePath>& aEdited,
  const VCM::CArray<VCM::CFilePath>& aMissingFiles, const VCM::CArray<VCM::CFilePath>& aMissingFolders, bool bGetFiles,
  const VCM::CArray<VCM::CFilePath>& aRenamedNew, const VCM::CArray<VCM::CFilePath>& aRenamedOld,
  const VCM::CArray<VCM::CFilePath>& aUnchanged, const VCM::CArray<VCM::CFilePath>& aReadOnly,
  const VCM::CArray<VCM::CFilePath>& aWritable, const VCM::CString& strChangeset)
{
  m_strActionsError.clear();
  // A folder's parent is added before it.
  std::vector<VCM::CFilePath> aFolders;
  for (int i = 0; i < aNewFolders.GetCount(); ++i)
    aFolders.push_back(aNewFolders[i]);
  std::stable_sort(aFolders.begin(), aFolders.end(), [](const VCM::CFilePath& a, const VCM::CFilePath& b) {
    return a.GetSegmentCount() < b.GetSegmentCount();
  });
  // Every correction in the order it is made: new before edits before
  // deletions, in one commit; the modes after it.
  std::vector<TAction> aActions;
  for (const VCM::CFilePath& folder : aFolders)
    aActions.push_back({kAddFolder, folder, VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aNewFiles.GetCount(); ++i)
    aActions.push_back({kAddFile, aNewFiles[i], VCM::CFilePath(),
                        i < aFileTypes.GetCount() ? aFileTypes[i] : VCM::CString(), strChangeset});
  for (int i = 0; i < aEdited.GetCount(); ++i)
    aActions.push_back({kEdit, aEdited[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aRenamedOld.GetCount() && i < aRenamedNew.GetCount(); ++i)
    aActions.push_back({kMove, aRenamedOld[i], aRenamedNew[i], {}, strChangeset});
  for (int i = 0; i < aUnchanged.GetCount(); ++i)
    aActions.push_back({kUndo, aUnchanged[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aMissingFiles.GetCount(); ++i)
    aActions.push_back(
      {bGetFiles ? kGetFile : kDeleteFile, aMissingFiles[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aMissingFolders.GetCount(); ++i)
    aActions.push_back(
      {bGetFiles ? kGetFolder : kDeleteFolder, aMissingFolders[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aReadOnly.GetCount(); ++i)
    aActions.push_back({kMakeWritable, aReadOnly[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  for (int i = 0; i < aWritable.GetCount(); ++i)
    aActions.push_back({kMakeReadOnly, aWritable[i], VCM::CFilePath(), VCM::CString(), strChangeset});
  if (aActions.empty() && aRenamedOld.GetCount() == 0 && aRenamedNew.GetCount() == 0)
    return ACTIONS_NONE;

  // Nothing is written while any path is unsafe or the lists do not match.
  bool bRefused = aRenamedOld.GetCount() != aRenamedNew.GetCount();
  if (bRefused)
    m_strActionsError = L"Failed to move the renamed files: the lists of their paths differ in length";
  for (const TAction& action : aActions)
    for (const VCM::CFilePath* pPath : {&action.path, &action.to})
      if ((pPath == &action.path || action.nKind == kMove) && (!IsSafePath(*pPath) || pPath->GetSegmentCount() == 0))
      {
        Fail(Verb(action.nKind), *pPath, L"the path is not a safe path below the workspace");
        bRefused = true;
      }
  if (bRefused || !m_tWorkspace.IsOk())
    return ACTIONS_FAILED;

  bool bFailed = false;
  std::set<VCM::CString> setClaimed;
  std::vector<TAction> aLeft;
  for (const TAction& action : aActions)
  {
    if (m_setDone.count(Text(action.path)) != 0)
      continue;
    bool bClaimed = Claim(setClaimed, action.path, Verb(action.nKind));
    if (bClaimed && action.nKind == kMove)
      bClaimed = Claim(setClaimed, action.to, Verb(action.nKind));
    if (bClaimed)
      aLeft.push_back(action);
    else
      bFailed = true;
  }
  // A cancel raised by the progress passes on: records not yet committed
  // go with the proxy, corrections of the disk not yet made are left.
  VRM::CProgressBarAuto recording(m_tWorkspace->GetConnection());
  VRM::CProgressBarAuto correcting(m_tWorkspace->GetConnection());
  bool bCommitted = false;
  try
  {
    bCommitted = RecordAndCommit(aLeft, recording);
    recording.End();
    if (bCommitted)
      CorrectDisk(aLeft, correcting, bFailed);
    correcting.End();
  }
  catch (...)
  {
    recording.End();
    correcting.End();
    throw;
  }
  return bCommitted && !bFailed ? ACTIONS_DONE : ACTIONS_FAILED;
}

} // namespace VRW
} // namespace KOLVEX
