/*
 * Ties a local folder to a stream on the server: it translates paths between the two and answers
 * listings, file details and revisions, turning to the server only for what its database cannot
 * give. SetFromRecord comes first for a registered workspace, since the root, the maps and the
 * database's file name are all derived from the mapping row there. Database work then goes through
 * GetDB, which keeps one connection per thread under a mutex and has a cut-short commit repaired
 * on first use. RefreshServerStatus brings the stream's head and stores it through
 * NoteServerHeads, so that IsOutOfDate can answer later from the database without asking again.
 */
#include "VRWWorkspace.h"

#include "VCMWorkerPool.h"
#include "VDBMappingRecord.h"
#include "VROFile.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceCalls.h"
#include "VRWChangeProxy.h"
#include "VRWCommitRepair.h"
#include "VRWFile.h"
#include "VRWGenFileRevParams.h"
#include "VRWInvalidWorkspacePath.h"
#include "VRWModifiedScan.h"
#include "VRWPathRules.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWFileEnumPrefetch.h"
#include "VRWWorkspaceLister.h"
#include "VRWWorkspaceRootMissing.h"
#include "VRWWorkspaceUpdater.h"
#include "VROFileEnum.h"
#include "VDBIterator.h"
#include "VRMServerDisconnected.h"

#include <atomic>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// Shared by all workspaces of the process; the first real switch in SetReposViewProxy takes it and
// resets it in one step, so only one switch fails.
std::atomic<bool> s_bDropAfterSwitch{false};

// A listing's look at its files takes up to MAX_THREADS of the threads,
// the read of its directory one more.
const int LISTING_THREADS = CModifiedScan::MAX_THREADS + 1;

// A number of the calling thread's own, never given to another thread of the
// process, as its ID is once it has ended.
uint64_t ThisThreadSerial()
{
  // Counting starts at 1, so the 0 of a fresh TThreadDB matches no thread.
  static std::atomic<uint64_t> s_nNext{1};
  thread_local const uint64_t nSerial = s_nNext++;
  return nSerial;
}

} // namespace

void CWorkspace::DropAfterNextViewSwitch(bool bOn)
{
  s_bDropAfterSwitch = bOn;
}

void CWorkspace::SetReposViewProxy(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pConnection)
{
  // Clearing the view or setting the same one again is no switch and leaves the seam armed. The
  // new pointers are stored before the throw, so the workspace already holds the other view when
  // the caller catches it.
  const bool bOther = pView != nullptr && pView != m_pReposView;
  m_pReposView = pView;
  m_pConnection = pConnection;
  if (bOther && s_bDropAfterSwitch.exchange(false))
    throw VRM::EServerDisconnected();
}

CWorkspace::CWorkspace()
  : m_nRefCount(0),
    m_pServerStatus(std::make_unique<CServerFileStatus>()),
    m_pListingPool(std::make_unique<VCM::CWorkerPool>(LISTING_THREADS))
{
}

CWorkspace::CWorkspace(const VCM::CFilePath& root)
  : m_nRefCount(0),
    m_tRoot(root),
    m_pServerStatus(std::make_unique<CServerFileStatus>()),
    m_pListingPool(std::make_unique<VCM::CWorkerPool>(LISTING_THREADS))
{
  // The two arrays run in parallel: entry n of both makes up map n. The empty stream path stands
  // for the stream's root, which makes this a simple workspace. No database name is set here.
  m_aStreamPaths.Add(VCM::CFilePath());
  m_aLocalPaths.Add(root);
}

// Defined here and not in the header, where the types held by unique_ptr are only declared;
// deleting them needs their full definitions.
CWorkspace::~CWorkspace() {}

VCM::CString CWorkspace::GetDisplayName() const
{
  return m_strFriendlyName.empty() ? m_strName : m_strFriendlyName;
}

VCM::CString CWorkspace::GetDBPath(const VDB::TMappingRecord& record)
{
  VCM::CString strName;
  // Connection 2, repository 5 and mapping 9 give "ws-2-5-9". All three IDs are in the name
  // because databases of different workspaces can share one folder at home.
  strName.DoFormatUnicode(L"ws-%u-%u-%u", record.ConnectionID, record.ReposID, record.MappingID);
  return strName;
}

// Covers the fields SetFromRecord takes over. A field added there must be compared here too, or a
// row in which only that field changed would be passed over as already known.
bool CWorkspace::SameRow(const VDB::TMappingRecord& a, const VDB::TMappingRecord& b)
{
  return a.MappingID == b.MappingID && a.ConnectionID == b.ConnectionID && a.ReposID == b.ReposID &&
         a.StreamID == b.StreamID && a.StreamPath == b.StreamPath && a.Name == b.Name &&
         a.FriendlyName == b.FriendlyName && a.PathMaps == b.PathMaps && a.StreamLocked == b.StreamLocked &&
         a.DBInHome == b.DBInHome && a.RecentSubmitTime == b.RecentSubmitTime && a.DBFolder == b.DBFolder;
}

std::string CWorkspace::GetDBFile(const VDB::TMappingRecord& record)
{
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  record.GetMultiPathEntries(aStream, aLocal);
  return GetDBFile(record, aLocal);
}

std::string CWorkspace::GetDBFile(const VDB::TMappingRecord& record, const VCM::CArray<VCM::CFilePath>& aLocal)
{
  std::string strFolder;
  // A folder named by the row goes before the built-in one below HOME. A database not kept at home
  // lies below map 0's local folder, so the maps must be known before the file name can be made.
  if (record.DBInHome && !record.DBFolder.empty())
    strFolder = record.DBFolder.ToUTF8String();
  else if (record.DBInHome)
  {
    const char* pszHome = getenv("HOME");
    strFolder = std::string(pszHome != nullptr ? pszHome : "") + "/.kolvex/workspaces";
  }
  else if (aLocal.GetCount() > 0)
    strFolder = aLocal[0].GeneratePath(L'/', true).ToUTF8String() + "/" +
                VCM::CString(CPathRules::DB_FOLDER_NAME).ToUTF8String();
  return strFolder + "/" + GetDBPath(record).ToUTF8String() + ".db";
}

VCM::CString CWorkspace::GetDBPath() const
{
  return m_strDBName;
}

CWSDatabase* CWorkspace::GetDB()
{
  CWSDatabase* pDB = OpenDB();
  // A commit cut short is finished or undone before the workspace is used.
  if (!m_bRepairChecked.exchange(true))
    CCommitRepair(*this).Run();
  return pDB;
}

bool CWorkspace::IsRootHoldingDBGone() const
{
  if (m_tRoot.IsEmpty())
    return false;
  const std::string strRoot = m_tRoot.GeneratePath(L'/', true).ToUTF8String();
  const std::string strDB = m_strDBName.ToUTF8String();
  // The '/' is part of the comparison, so a database under "/home/a/ws2" does not count as lying
  // in the root "/home/a/ws". For a database kept elsewhere the answer is false even when the root
  // is gone.
  if (strRoot.empty() || strDB.compare(0, strRoot.size() + 1, strRoot + "/") != 0)
    return false;
  struct stat info;
  return stat(strRoot.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

CWSDatabase* CWorkspace::OpenDB()
{
  // Declared before the lock so that it is destroyed after it: the old connection closes once the
  // mutex is free, also when an exception leaves the function.
  std::unique_ptr<CWSDatabase> pLeftBehind;
  std::lock_guard<std::mutex> lock(m_dbMutex);
  const uint64_t nSerial = ThisThreadSerial();
  // The map is keyed by thread ID, which the system may hand out again; the serial tells whether
  // the entry is really this thread's.
  auto it = m_mapDBs.find(std::this_thread::get_id());
  if (it != m_mapDBs.end() && it->second.pDB)
  {
    if (it->second.nThreadSerial == nSerial)
      return it->second.pDB.get();
    // A thread that ended without letting go of its connection: handing it
    // on would let this thread past the root's check below and share what
    // that thread left half done.
    pLeftBehind = std::move(it->second.pDB);
    m_mapDBs.erase(it);
  }
  // A connection already open keeps what the database recorded; a new one
  // must not make the root again.
  if (IsRootHoldingDBGone())
    throw EWorkspaceRootMissing(m_tRoot.GeneratePath(L'/', true));
  // The connection is opened completely before it enters the map, so a failed open leaves no entry
  // behind and the next call tries again.
  auto pNew = std::make_unique<CWSDatabase>();
  pNew->OpenFile(m_strDBName.ToUTF8String());
  pNew->SetWorkspace(this);
  TThreadDB& entry = m_mapDBs[std::this_thread::get_id()];
  entry.nThreadSerial = nSerial;
  entry.pDB = std::move(pNew);
  VDB::TWSStreamRecord stream;
  // The flags are read afresh with each new connection, since another process or thread may have
  // stored others. Without a stream record the present flags stay.
  if (entry.pDB->GetStreamRecord(1, stream))
    m_nFlags = stream.Flags;
  return entry.pDB.get();
}

// Closes the connections of all threads, not just the caller's, so a pointer any thread got from
// GetDB is dead afterwards. The repair flag stays set: a later GetDB reopens the database without
// running the repair again.
void CWorkspace::CloseDB()
{
  std::lock_guard<std::mutex> lock(m_dbMutex);
  m_mapDBs.clear();
}

void CWorkspace::CloseThreadDB()
{
  // Taken out of the map under the lock but destroyed after the inner block, so closing the file
  // does not keep other threads waiting for the mutex.
  std::unique_ptr<CWSDatabase> pDB;
  {
    std::lock_guard<std::mutex> lock(m_dbMutex);
    auto it = m_mapDBs.find(std::this_thread::get_id());
    if (it == m_mapDBs.end())
      return;
    pDB = std::move(it->second.pDB);
    m_mapDBs.erase(it);
  }
}

size_t CWorkspace::GetThreadDBCount() const
{
  std::lock_guard<std::mutex> lock(m_dbMutex);
  return m_mapDBs.size();
}

VCM::CFilePath CWorkspace::MakeExternalPath(const VCM::CString& strRelative) const
{
  return VCM::CFilePath(VCM::CString::FromUTF8Strict(MakeLocalPath(strRelative)));
}

// A parsed path has lost empty and "." items already; its other items are
// checked one by one.
VCM::CFilePath CWorkspace::MakeExternalPath(const VCM::CFilePath& relative) const
{
  // Checked before the items are joined with '/', because an item that itself held a '/' would
  // afterwards read as two. The exception names the whole path, not just the bad item.
  for (int i = 0; i < relative.GetSegmentCount(); ++i)
    if (!CPathRules::IsSafeItem(relative.GetSegment(i)))
      throw EInvalidWorkspacePath(relative.GeneratePath(L'/', false));
  return MakeExternalPath(relative.GeneratePath(L'/', false));
}

// Both MakeExternalPath overloads and IsFolderInsideMaps build on this, so the rules Join applies
// reach them all.
std::string CWorkspace::MakeLocalPath(const VCM::CString& strRelative) const
{
  return CPathRules::Join(m_tRoot.GeneratePath(L'/', true).ToUTF8String(), strRelative);
}

bool CWorkspace::IsFolderInsideMaps(const VCM::CFilePath& folder) const
{
  // An unsafe item is answered with false here, where MakeExternalPath throws.
  for (int i = 0; i < folder.GetSegmentCount(); ++i)
    if (!CPathRules::IsSafeItem(folder.GetSegment(i)))
      return false;
  const std::string strFolder = MakeLocalPath(folder.GeneratePath(L'/', false));
  for (int nMap = 0; nMap < m_aLocalPaths.GetCount(); ++nMap)
  {
    const VCM::CFilePath& local = m_aLocalPaths[nMap];
    if (CPathRules::IsFolderInside(strFolder, local.GeneratePath(L'/', true).ToUTF8String()))
      return true;
  }
  return false;
}

bool CWorkspace::ManagesPathSrc(const VCM::CFilePath& streamPath, VCM::CFilePath* pLocal) const
{
  // The maps are tried in order and the first that fits wins. Items are compared whole, so "src2"
  // is not inside "src", and a map with an empty source takes every stream path.
  for (int nMap = 0; nMap < m_aStreamPaths.GetCount(); ++nMap)
  {
    const VCM::CFilePath& source = m_aStreamPaths[nMap];
    if (streamPath.GetSegmentCount() < source.GetSegmentCount())
      continue;
    bool bInside = true;
    for (int i = 0; i < source.GetSegmentCount() && bInside; ++i)
      bInside = streamPath.GetSegment(i) == source.GetSegment(i);
    if (!bInside)
      continue;
    if (pLocal != nullptr)
    {
      VCM::CFilePath local = m_aLocalPaths[nMap];
      VCM::CString strPath = local.GeneratePath(L'/', local.IsAbsolute());
      // Only the items below the map's source are appended: with source "src" mapped to "/w/code",
      // "src/core/a.cpp" starts at item 1 and becomes "/w/code/core/a.cpp".
      for (int i = source.GetSegmentCount(); i < streamPath.GetSegmentCount(); ++i)
        strPath += L"/" + streamPath.GetSegment(i);
      *pLocal = VCM::CFilePath(strPath);
    }
    return true;
  }
  return false;
}

uint32_t CWorkspace::GetRootFolderID()
{
  VDB::TWSStreamRecord stream;
  return GetDB()->GetStreamRecord(1, stream) ? stream.RootFolderID : 0;
}

bool CWorkspace::SendUnsentChange(VRO::CReposView& view)
{
  if ((m_nFlags & FLAG_UNSENT) == 0 || m_pRecord == nullptr)
    return true;
  try
  {
    // The server hears of the change first, and only its OK clears the mark, in the database and
    // then in memory. If storing throws, m_nFlags still has the mark and the change is sent once
    // more, which costs a request but loses nothing.
    if (VRO::CWorkspaceCalls(view).Update(VRO::CWorkspaceCalls::Record(*m_pRecord, m_nFlags)) !=
        VRO::CWorkspaceCalls::STATUS_OK)
      return false;
    VDB::TWSStreamRecord stream;
    if (GetDB()->GetStreamRecord(1, stream))
    {
      stream.Flags &= ~FLAG_UNSENT;
      GetDB()->PutStreamRecord(stream);
    }
  }
  catch (const EBaseException&)
  {
    // Left marked: the next refresh tries again.
    return false;
  }
  m_nFlags &= ~FLAG_UNSENT;
  return true;
}

uint32_t CWorkspace::GetRootSyncChangesetRef()
{
  VDB::TWSStreamRecord stream;
  return GetDB()->GetStreamRecord(1, stream) ? stream.SyncChangesetID : 0;
}

bool CWorkspace::RefreshServerStatus(bool bForce)
{
  if (m_pReposView == nullptr)
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  try
  {
    view = m_pReposView->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    return false;
  }
  if (!view.IsOk())
    return false;
  // The result is not looked at: a change that could not be sent stays marked and does not keep
  // the head from being asked for.
  SendUnsentChange(*view.GetObject());
  KeepTakenInChanges();
  uint32_t nHead = 0;
  try
  {
    if (VRO::CWorkspaceCalls(*view.GetObject()).Head(m_nStreamID, nHead) != VRO::CWorkspaceCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  uint32_t nSince = GetRootSyncChangesetRef();
  std::vector<WIRE::TFileItemRecord> aItems;
  // The files changed since the workspace's changeset learn their heads (by
  // id: a name this computer cannot spell stops none of them).
  if (nHead > nSince)
  {
    uint32_t nAgain = 0;
    try
    {
      if (VRO::CWorkspaceCalls(*view.GetObject()).ChangesSince(m_nStreamID, nSince, nAgain, aItems, true) !=
          VRO::CWorkspaceCalls::STATUS_OK)
        return false;
    }
    catch (const EBaseException&)
    {
      return false;
    }
  }
  // Reached only when both requests succeeded, so a new head is not stored while the revisions
  // that go with it are missing.
  NoteServerHeads(nHead, aItems);
  // With bForce a failed look at the locks makes the answer false, though the head has been stored
  // by then.
  return !bForce || RefreshLockStatus(*view.GetObject());
}

void CWorkspace::NoteServerHeads(uint32_t nHead, const std::vector<WIRE::TFileItemRecord>& aItems)
{
  CWSDatabase* pDB = GetDB();
  for (const WIRE::TFileItemRecord& item : aItems)
  {
    VDB::TFileRecord file;
    file.FileID = item.id;
    VDB::CIterator<VDB::TFileRecord> it(pDB->GetFileTable(), 0, nullptr);
    // Folders, files the workspace has no record of and files whose head is already right are
    // passed over, so a repeated refresh writes nothing for them.
    if (item.kind == WIRE::TFileItemRecord::kFile && it.GetEqual(&file, false) && file.HeadRevision != item.revision)
    {
      file.HeadRevision = item.revision;
      pDB->Update(pDB->GetFileTable(), file);
    }
  }
  VDB::TWSStreamRecord stream;
  pDB->GetStreamRecord(1, stream);
  // The key is set by hand for the case that no stream record was found above; the head then goes
  // into a new one.
  stream.StreamKey = 1;
  if (stream.HeadChangesetID != nHead)
  {
    stream.HeadChangesetID = nHead;
    pDB->PutStreamRecord(stream);
  }
}

VRW::TObjectInvokeRef<VRO::CFileEnum> CWorkspace::GetFileEnum(const VCM::CString& strPath, bool bWithDeleted,
                                                              int nMode)
{
  // A listing made ahead is used when it fits the folder and mode asked for; otherwise the folder
  // is listed now.
  if (m_pPrefetch != nullptr)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> held = m_pPrefetch->Take(strPath, bWithDeleted, nMode);
    if (held.IsOk())
      return held;
  }
  CWorkspaceLister lister(*this);
  uint32_t nFolderID = 0;
  // An unknown folder gives an empty reference, not a listing without entries, so callers test
  // IsOk before using the result.
  if (!lister.FindFolder(strPath, nFolderID))
    return VRW::TObjectInvokeRef<VRO::CFileEnum>();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files(new VRO::CFileEnum(nullptr, 0));
  lister.Fill(*files.GetObject(), nFolderID, strPath, bWithDeleted, nMode);
  return files;
}

bool CWorkspace::GetFileRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision,
                                     const VCM::CFilePath& path, VCM::CFilePath& out, const VCM::CFilePath& tempDir,
                                     VDB::TMIMERecord& mime, bool /*bFlag*/)
{
  if (!WriteRevisionFile(nStreamID, nFileID, nRevision, path, out, tempDir))
    return false;
  // The file type the workspace knows the file by.
  mime = GetDB()->GetMIMERecordFromType(GetMIMETypeOfFile(nFileID, nRevision));
  return true;
}

bool CWorkspace::WriteRevisionFile(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision,
                                   const VCM::CFilePath& path, VCM::CFilePath& out, const VCM::CFilePath& tempDir)
{
  // Emptied first, so out names a file only after a success.
  out = VCM::CFilePath();
  const VCM::CString strName = path.GetLastItem();
  if (nStreamID != m_nStreamID || !CPathRules::IsSafeItem(strName))
    return false;
  const std::string strTarget = CPathRules::Join(tempDir.GeneratePath(L'/', true).ToUTF8String(), strName);
  // The last local revision, else the downloaded one, when the store has it.
  if (nRevision != 0 && GetDB()->WriteKeptRevision(nFileID, CGenFileRevParams::STREAM_LOCAL, nRevision, strTarget))
  {
    out = VCM::CFilePath(VCM::CString::FromUTF8Strict(strTarget));
    return true;
  }
  if (m_pReposView == nullptr)
    return false;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pReposView->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  // Clears whatever stands under that name before the download writes there. The result is ignored
  // because usually there is nothing to remove.
  unlink(strTarget.c_str());
  std::string strSHA1;
  if (!CWorkspaceUpdater(*this, *view.GetObject()).FetchRevision(nFileID, nRevision, strTarget, strSHA1))
    return false;
  out = VCM::CFilePath(VCM::CString::FromUTF8Strict(strTarget));
  return true;
}

// The type belongs to the file and not to one revision, so every revision gets the one now
// recorded. An unknown file gives an empty string.
VCM::CString CWorkspace::GetMIMETypeOfFile(uint32_t nFileID, uint32_t /*nRevision*/)
{
  VDB::TFileRecord file;
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> it(GetDB()->GetFileTable(), 0, nullptr);
  return it.GetEqual(&file, false) ? file.MIMEType : VCM::CString();
}

bool CWorkspace::IsOutOfDate()
{
  VDB::TWSStreamRecord stream;
  // Compares two stored numbers, so the answer is only as fresh as the last RefreshServerStatus:
  // head 45 against 40 is out of date, equal numbers are not, and neither is a workspace without a
  // stream record.
  return GetDB()->GetStreamRecord(1, stream) && stream.HeadChangesetID > stream.SyncChangesetID;
}

bool CWorkspace::IsSimpleWorkspace() const
{
  // The count is tested first, so map 0 is read only when it exists.
  return m_aLocalPaths.GetCount() == 1 && m_aStreamPaths[0].GetSegmentCount() == 0;
}

void CWorkspace::SetFromRecord(const VDB::TMappingRecord& record)
{
  // A registry walk hands the same rows again and again.
  if (m_pRecord != nullptr && SameRow(*m_pRecord, record))
    return;
  // Kept for the comparison above and as what SendUnsentChange sends.
  m_pRecord = std::make_unique<VDB::TMappingRecord>(record);
  m_nWorkspaceID = record.MappingID;
  m_nStreamID = record.StreamID;
  m_nReposID = record.ReposID;
  m_nConnectionID = record.ConnectionID;
  m_strStreamPath = record.StreamPath;
  m_bDBInHome = record.DBInHome;
  // The maps are filled before the database name and the root are taken from them; in another
  // order both would follow the previous row's map 0. Connections already open are left as they
  // are, so a new name counts from the next one opened.
  record.GetMultiPathEntries(m_aStreamPaths, m_aLocalPaths);
  m_strDBName = VCM::CString::FromUTF8Strict(GetDBFile(record, m_aLocalPaths));
  m_strName = record.Name;
  m_strFriendlyName = record.FriendlyName;
  m_bStreamLocked = record.StreamLocked;
  m_tRecentSubmit = record.GetRecentSubmitTime();
  m_tRoot = m_aLocalPaths.GetCount() > 0 ? m_aLocalPaths[0] : VCM::CFilePath();
}

// Items are compared whole, so "/a/bc" is not inside "/a/b".
bool CWorkspace::ManagesPath(const VCM::CFilePath& path, VCM::CFilePath* pServerPath, VCM::CFilePath* pRelative)
{
  if (m_tRoot.IsEmpty() || path.IsAbsolute() != m_tRoot.IsAbsolute())
    return false;
  const int nRootCount = m_tRoot.GetSegmentCount();
  if (path.GetSegmentCount() < nRootCount)
    return false;
  for (int i = 0; i < nRootCount; ++i)
  {
    if (path.GetSegment(i) != m_tRoot.GetSegment(i))
      return false;
  }
  if (pServerPath != nullptr)
    *pServerPath = VCM::CFilePath();
  if (pRelative != nullptr)
  {
    VCM::CString strRelative;
    // With the root "/home/a/ws" the items from 3 on remain, so "/home/a/ws/src/x.c" gives
    // "src/x.c". The root itself gives an empty path and still counts as managed.
    for (int i = nRootCount; i < path.GetSegmentCount(); ++i)
    {
      if (!strRelative.empty())
        strRelative += L'/';
      strRelative += path.GetSegment(i);
    }
    *pRelative = VCM::CFilePath(strRelative);
  }
  return true;
}

// A workspace whose database is missing holds no records.
bool CWorkspace::FindFile(const VCM::CFilePath& relative, int nMode, VRO::CFileEnum::TEntry& entry)
{
  if (m_strDBName.empty() || relative.GetSegmentCount() == 0)
    return false;
  VCM::CString strFolder;
  // Joins all items but the last: "src/core/a.cpp" looks in "src/core", and a single item looks in
  // "", the root.
  for (int i = 0; i + 1 < relative.GetSegmentCount(); ++i)
    strFolder += (i > 0 ? L"/" : L"") + relative.GetSegment(i);
  // The whole folder is listed to find one name, so mode 3 costs a look at the disk for its other
  // files too. Deleted files are left out and therefore not found.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = GetFileEnum(strFolder, false, nMode);
  return files.IsOk() && files->GetFileByName(relative.GetLastItem(), entry);
}

bool CWorkspace::GetFileDetails(const VCM::CFilePath& relative, unsigned int& nID, VRO::TFile& file)
{
  // Reset before the search, so a miss leaves ID 0 and an empty record instead of the caller's old
  // values.
  nID = 0;
  file = VRO::TFile();
  VRO::CFileEnum::TEntry entry;
  // Mode 2 is enough because no state is handed back, which spares the look at the disk.
  if (!FindFile(relative, 2, entry))
    return false;
  nID = entry.nID;
  file.nID = entry.nID;
  file.strName = entry.strName;
  file.nRevision = entry.nRevision;
  file.nHeadRevision = entry.nHeadRevision;
  return true;
}

// The state is the listing's with the disk looked at (n = 3).
TObjectInvokeRef<CFile> CWorkspace::GetFile(const VCM::CFilePath& relative)
{
  VRO::CFileEnum::TEntry entry;
  if (!FindFile(relative, 3, entry))
    return TObjectInvokeRef<CFile>();
  TObjectInvokeRef<CFile> file(new CFile(entry.nID, entry.strName, entry.nRevision, entry.nState));
  file->SetLocation(this, relative);
  return file;
}

} // namespace VRW
} // namespace KOLVEX
