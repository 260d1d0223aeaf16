#include "VRWCommitRepair.h"

#include "KVXBaseException.h"
#include "VDBDatabaseError.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeCalls.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWCommitPlan.h"
#include "VRWCommitRecord.h"
#include "VRWDiskJournal.h"
#include "VRWLocalChanges.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

typedef CCommitPlan::TDiskStep TDiskStep;
typedef CCommitPlan::TServerStep TServerStep;

std::string FolderOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos || nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

bool Exists(const std::string& strPath, struct stat& info)
{
  return lstat(strPath.c_str(), &info) == 0;
}

bool Exists(const std::string& strPath)
{
  struct stat info;
  return Exists(strPath, info);
}

// The files the commit held: its disk steps' paths, or the server's files
// for a commit that only told the server.
size_t FileCount(const CCommitRecord& record)
{
  std::set<std::string> setPaths;
  for (const CCommitRecord::TDisk& step : record.Disk())
    setPaths.insert(step.strPath);
  std::set<uint32_t> setFiles;
  for (const CCommitRecord::TServer& step : record.Server())
    setFiles.insert(step.nFileID);
  return std::max(setPaths.size(), setFiles.size());
}

} // namespace

bool CCommitRepair::IsInside(const std::string& strPath) const
{
  return CPathRules::IsFolderInside(FolderOf(strPath), m_strRoot);
}

void CCommitRepair::Run()
{
  const std::string strDB = m_workspace.GetDBPath().ToUTF8String();
  if (strDB.empty())
    return;
  m_strRoot = m_workspace.GetRoot().GeneratePath(L'/', true).ToUTF8String();
  ForgetFinished(strDB);
  for (const std::string& strFile : CCommitRecord::Find(strDB))
  {
    CCommitRecord record;
    if (!record.Read(strFile))
      continue;
    size_t nFiles = 0;
    try
    {
      nFiles = Repair(record);
    }
    catch (const VDB::EDatabaseError&)
    {
      // The record stays for the next open: the database could not say
      // whether it holds the commit.
      continue;
    }
    VRM::IConnectionProxyBase* pConnection = m_workspace.GetConnection();
    if (pConnection != nullptr)
      pConnection->DoDisplayInfoMsg(L"The workspace '%s' was repaired after a commit that was cut short: %u files "
                                    L"are as its database holds them.",
                                    m_workspace.GetDisplayName().wc_str(), static_cast<unsigned>(nFiles));
  }
}

void CCommitRepair::ForgetFinished(const std::string& strDB)
{
  try
  {
    CWSDatabase& db = *m_workspace.GetDB();
    for (const std::string& strID : db.CommitsDone())
      if (!Exists(strDB + ".commit-" + strID))
        db.ForgetCommit(strID);
  }
  catch (const VDB::EDatabaseError&)
  {
    // Rows left are asked only by a record of their id.
  }
}

size_t CCommitRepair::Repair(CCommitRecord& record)
{
  CWSDatabase& db = *m_workspace.GetDB();
  if (!record.IsDiskDone())
  {
    if (db.IsCommitDone(record.ID()))
    {
      // Every step was taken before the rows were committed: only what the
      // commit had put aside is left to let go of.
      Finish(record);
      record.Remove();
      db.ForgetCommit(record.ID());
      return FileCount(record);
    }
    UndoDisk(record);
  }
  if (!record.Server().empty() && !TellServer(record))
  {
    // The server is told at a later open; the disk is done with.
    record.MarkDiskDone();
    return FileCount(record);
  }
  record.Remove();
  return FileCount(record);
}

void CCommitRepair::Finish(const CCommitRecord& record) const
{
  for (size_t n = 0; n < record.Disk().size(); ++n)
  {
    const CCommitRecord::TDisk& step = record.Disk()[n];
    if (!IsInside(step.strPath))
      continue;
    if (step.nKind == TDiskStep::kRemove || step.nKind == TDiskStep::kRestore)
    {
      unlink(CDiskJournal::NameBeside(step.strPath, "aside", record.ID(), n).c_str());
      unlink(CDiskJournal::NameBeside(step.strPath, "put", record.ID(), n).c_str());
    }
    else if (step.nKind == TDiskStep::kRemoveFolder)
      rmdir(step.strPath.c_str());
  }
}

// Each step is undone only as far as the disk shows it was taken, so that
// undoing a step that never ran changes nothing.
void CCommitRepair::UndoDisk(const CCommitRecord& record) const
{
  for (size_t n = record.Disk().size(); n-- > 0;)
  {
    const CCommitRecord::TDisk& step = record.Disk()[n];
    if (!IsInside(step.strPath) || (step.nKind == TDiskStep::kRename && !IsInside(step.strOther)))
      continue;
    const std::string strAside = CDiskJournal::NameBeside(step.strPath, "aside", record.ID(), n);
    struct stat info;
    switch (step.nKind)
    {
    case TDiskStep::kWritable:
    case TDiskStep::kReadOnly:
      if (step.bExisted && Exists(step.strPath, info) && S_ISREG(info.st_mode) &&
          (info.st_mode & 07777) != step.nMode)
        chmod(step.strPath.c_str(), step.nMode);
      break;
    case TDiskStep::kRemove:
      if (Exists(strAside))
        rename(strAside.c_str(), step.strPath.c_str());
      break;
    case TDiskStep::kRename:
      if (Exists(step.strOther) && !Exists(step.strPath))
        rename(step.strOther.c_str(), step.strPath.c_str());
      break;
    case TDiskStep::kMakeFolder:
      if (!step.bExisted)
        rmdir(step.strPath.c_str());
      break;
    case TDiskStep::kRemoveFolder:
      if (step.bExisted && !Exists(step.strPath) && mkdir(step.strPath.c_str(), step.nMode) == 0)
        chmod(step.strPath.c_str(), step.nMode);
      break;
    case TDiskStep::kRestore:
      unlink(CDiskJournal::NameBeside(step.strPath, "put", record.ID(), n).c_str());
      if (Exists(strAside))
        rename(strAside.c_str(), step.strPath.c_str());
      else if (!step.bExisted && Exists(step.strPath, info) && S_ISREG(info.st_mode))
        unlink(step.strPath.c_str());
      break;
    default:
      break;
    }
  }
}

// The marks of files being changed as the database holds them: a file with
// a change item is being changed, in its item's local changeset.
bool CCommitRepair::TellServer(const CCommitRecord& record)
{
  VRO::CReposViewProxy* pProxy = m_workspace.GetReposViewProxy();
  if (pProxy == nullptr)
    return false;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
    if (!view.IsOk())
      return false;
    CLocalChanges changes(m_workspace);
    std::set<uint32_t> setSeen;
    std::vector<uint32_t> aNotChanging;
    std::map<uint32_t, std::vector<uint32_t>> mapChanging;
    for (const CCommitRecord::TServer& step : record.Server())
    {
      if ((step.nKind != TServerStep::kChanging && step.nKind != TServerStep::kNotChanging) ||
          !setSeen.insert(step.nFileID).second)
        continue;
      VDB::TChangeItemRecord item;
      if (changes.FindItem(step.nFileID, item))
        mapChanging[item.nChangeID].push_back(step.nFileID);
      else
        aNotChanging.push_back(step.nFileID);
    }
    VRO::CChangeCalls calls(*view.GetObject());
    const uint32_t nStream = m_workspace.GetStreamID();
    const uint32_t nWorkspace = m_workspace.GetWorkspaceID();
    if (!aNotChanging.empty() && calls.Changing(nStream, nWorkspace, aNotChanging, false) != VRO::CChangeCalls::STATUS_OK)
      return false;
    for (const auto& [nChange, aFiles] : mapChanging)
    {
      VDB::TChangeRecord change;
      VRO::CChangeCalls::TLocalChange local;
      local.nNumber = nChange;
      if (changes.FindChangeByID(nChange, change))
        local.strDescription = change.IDText.ToUTF8String();
      if (calls.Changing(nStream, nWorkspace, aFiles, true, &local) != VRO::CChangeCalls::STATUS_OK)
        return false;
    }
    // Locks have no rows: the commit's own are given back as they were.
    for (auto it = record.Server().rbegin(); it != record.Server().rend(); ++it)
      if (it->nKind == TServerStep::kLock || it->nKind == TServerStep::kUnlock)
        calls.Lock(nStream, it->nFileID, it->nKind != TServerStep::kLock);
  }
  catch (const EBaseException&)
  {
    return false;
  }
  catch (const std::exception&)
  {
    return false;
  }
  return true;
}

} // namespace VRW
} // namespace KOLVEX
