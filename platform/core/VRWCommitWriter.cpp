#include "VRWCommitWriter.h"

#include <memory>

#include "KVXBaseException.h"
#include "VCMSHA1Digest.h"
#include "VDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeCalls.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWCommitFailed.h"
#include "VRWCommitPlan.h"
#include "VRWCommitRecord.h"
#include "VRWDiskJournal.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <algorithm>
#include <vector>
#include <climits>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The real path of the workspace folder: every step stays inside it.
std::string RealRoot(const CWorkspace& workspace)
{
  const std::string strRoot = workspace.GetRoot().GeneratePath(L'/', true).ToUTF8String();
  char* pszReal = realpath(strRoot.c_str(), nullptr);
  if (pszReal == nullptr)
    return strRoot;
  const std::string strReal(pszReal);
  free(pszReal);
  return strReal;
}

bool IsChangingStep(const CCommitPlan::TServerStep& step)
{
  return step.eKind == CCommitPlan::TServerStep::kChanging || step.eKind == CCommitPlan::TServerStep::kNotChanging;
}

} // namespace

void CCommitWriter::Progress(int nStep)
{
  VRM::IConnectionProxyBase* pConnection = m_workspace.GetConnection();
  if (!m_bProgress || pConnection == nullptr)
    return;
  static const wchar_t* const s_apszSteps[] = {L"Telling the server", L"Changing files", L"Recording changes"};
  if (nStep == 0)
    pConnection->OnProgressBegin(L"Committing changes", 3, false, false);
  if (nStep < 3)
    pConnection->OnProgressUpdate(nStep, s_apszSteps[nStep]);
  else
    pConnection->OnProgressEnd();
}

bool CCommitWriter::RunServer(VRO::CReposView* pView, std::vector<size_t>& aDone)
{
  try
  {
    return TellServer(pView, aDone);
  }
  catch (const std::exception& error)
  {
    throw ECommitFailed(VCM::CString(wxString::FromUTF8(error.what())));
  }
}

void CCommitWriter::Report(const EBaseException& failure) const
{
  VRM::IConnectionProxyBase* pConnection = m_workspace.GetConnection();
  if (pConnection != nullptr)
    pConnection->DoDisplayErrorMsg(L"Failed to commit the changes. %s", failure.GetErrorMessage().wc_str());
}

bool CCommitWriter::TellServer(VRO::CReposView* pView, std::vector<size_t>& aDone)
{
  const std::vector<CCommitPlan::TServerStep>& aSteps = m_plan.ServerSteps();
  std::vector<uint32_t> aChanging;
  std::vector<uint32_t> aNotChanging;
  for (size_t n = 0; n < aSteps.size(); ++n)
  {
    const CCommitPlan::TServerStep& step = aSteps[n];
    if (IsChangingStep(step))
    {
      (step.eKind == CCommitPlan::TServerStep::kChanging ? aChanging : aNotChanging).push_back(step.nFileID);
      continue;
    }
    // A lock needs the server; the marks of files being changed follow it
    // when it can be reached.
    if (pView == nullptr)
      return false;
    const bool bLock = step.eKind == CCommitPlan::TServerStep::kLock;
    if (VRO::CChangeCalls(*pView).Lock(m_workspace.GetStreamID(), step.nFileID, bLock) !=
        VRO::CChangeCalls::STATUS_OK)
      return false;
    aDone.push_back(n);
  }
  if (pView == nullptr)
    return true;
  VRO::CChangeCalls calls(*pView);
  if (!MarkChanging(calls))
    return false;
  if (!aNotChanging.empty() &&
      calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), aNotChanging, false) !=
        VRO::CChangeCalls::STATUS_OK)
  {
    calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), aChanging, false);
    return false;
  }
  return true;
}

bool CCommitWriter::MarkChanging(VRO::CChangeCalls& calls) const
{
  // One call per local changeset, so that the server holds each file in
  // the workspace's held changeset of its own local changeset.
  std::map<uint32_t, std::pair<VCM::CString, std::vector<uint32_t>>> mapByChange;
  for (const CCommitPlan::TServerStep& step : m_plan.ServerSteps())
    if (step.eKind == CCommitPlan::TServerStep::kChanging)
    {
      mapByChange[step.nChangeID].first = step.strChange;
      mapByChange[step.nChangeID].second.push_back(step.nFileID);
    }
  for (const auto& [nChange, change] : mapByChange)
  {
    VRO::CChangeCalls::TLocalChange local;
    local.nNumber = nChange;
    local.strDescription = change.first.ToUTF8String();
    if (calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), change.second, true, &local) !=
        VRO::CChangeCalls::STATUS_OK)
      return false;
  }
  return true;
}

void CCommitWriter::UndoServer(VRO::CReposView* pView, const std::vector<size_t>& aDone)
{
  if (pView == nullptr)
    return;
  VRO::CChangeCalls calls(*pView);
  std::vector<uint32_t> aChanging;
  std::vector<uint32_t> aNotChanging;
  for (const CCommitPlan::TServerStep& step : m_plan.ServerSteps())
    if (IsChangingStep(step))
      (step.eKind == CCommitPlan::TServerStep::kChanging ? aChanging : aNotChanging).push_back(step.nFileID);
  try
  {
    calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), aChanging, false);
    calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), aNotChanging, true);
    for (auto it = aDone.rbegin(); it != aDone.rend(); ++it)
    {
      const CCommitPlan::TServerStep& step = m_plan.ServerSteps()[*it];
      calls.Lock(m_workspace.GetStreamID(), step.nFileID, step.eKind != CCommitPlan::TServerStep::kLock);
    }
  }
  catch (const EBaseException&)
  {
    // The server went away: it keeps what it had, the commit still fails.
  }
  catch (const std::exception&)
  {
    // A message the wire would not carry: the same.
  }
}

// Only a restore reads the database: the thread's own connection is asked
// for then, so that steps on a thread of their own open none.
bool CCommitWriter::RunDisk(CDiskJournal& journal, const std::vector<size_t>& aSteps)
{
  for (size_t nStep : aSteps)
  {
    const CCommitPlan::TDiskStep& step = m_plan.DiskSteps()[nStep];
    journal.SetStep(nStep);
    bool bOk = false;
    switch (step.eKind)
    {
    case CCommitPlan::TDiskStep::kWritable:
    case CCommitPlan::TDiskStep::kReadOnly:
      bOk = journal.MakeWritable(step.strPath, step.eKind == CCommitPlan::TDiskStep::kWritable);
      break;
    case CCommitPlan::TDiskStep::kRemove:
      bOk = journal.Remove(step.strPath);
      break;
    case CCommitPlan::TDiskStep::kRename:
      bOk = journal.Rename(step.strPath, step.strOther);
      break;
    case CCommitPlan::TDiskStep::kMakeFolder:
      bOk = journal.MakeFolder(step.strPath);
      break;
    case CCommitPlan::TDiskStep::kRemoveFolder:
      bOk = journal.RemoveFolder(step.strPath);
      break;
    case CCommitPlan::TDiskStep::kRestore:
      bOk = journal.WriteStored(*m_workspace.GetDB(), step.strSHA1, step.strPath, step.nMode, step.nTime);
      break;
    }
    if (!bOk)
      return false;
  }
  return true;
}

// Bytes checked in go to the content store once per digest; bytes that
// changed since the check-in was recorded fail the commit.
bool CCommitWriter::StoreContents()
{
  CWSDatabase& db = *m_workspace.GetDB();
  for (const CCommitPlan::TStore& store : m_plan.Stores())
  {
    if (db.GetContentStore().Has(store.strSHA1))
      continue;
    const int nFd = open(store.strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (nFd < 0)
      return false;
    VCM::CSHA1Digest digest;
    std::vector<uint8_t> aBuffer(1 << 16);
    ssize_t nRead = 0;
    uint32_t nPosition = 0;
    uint64_t nSize = 0;
    while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
    {
      digest.Update(aBuffer.data(), static_cast<size_t>(nRead));
      db.GetContentStore().AddPiece(store.strSHA1, nPosition++, aBuffer.data(), static_cast<size_t>(nRead));
      nSize += static_cast<uint64_t>(nRead);
    }
    close(nFd);
    if (nRead < 0 || nSize != store.nSize || VCM::CSHA1Digest::ToHex(digest.Final()) != store.strSHA1)
      return false;
    CWSDatabase::CheckAddFault(db.GetFileRevTable());
    db.GetContentStore().Finish(store.strSHA1, store.nSize);
  }
  return true;
}

bool CCommitWriter::WriteDatabase(const std::function<bool()>& fnDiskDone)
{
  CWSDatabase& db = *m_workspace.GetDB();
  // A caller that holds a transaction on the database decides itself
  // whether the commit's rows stay: they join it.
  std::unique_ptr<VDB::CTransaction> pTransaction;
  if (db.GetTransaction() == nullptr)
    pTransaction = std::make_unique<VDB::CTransaction>(&db, int(VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
  if (!StoreContents())
    return false;
  for (VDB::TChangeRecord change : m_plan.NewChanges())
    db.Add(db.GetChangeTable(), change);
  for (const auto& one : m_plan.Files())
  {
    VDB::TFileRecord file;
    file.FileID = one.first;
    if (one.second)
      file = *one.second;
    if (one.second)
      db.Update(db.GetFileTable(), file);
    else
      db.Remove(db.GetFileTable(), file);
  }
  for (const auto& one : m_plan.Folders())
  {
    VDB::TFolderRecord folder;
    folder.nID = one.first;
    if (one.second)
      folder = *one.second;
    if (one.second)
      db.Update(db.GetFolderTable(), folder);
    else
      db.Remove(db.GetFolderTable(), folder);
  }
  // New items' rows are known to be missing: they go many to a statement,
  // in their turn among the other writes.
  std::vector<VDB::TChangeItemRecord> aNewItems;
  const auto addNewItems = [&]() {
    db.AddAll(db.GetChangeItemTable(), aNewItems);
    aNewItems.clear();
  };
  for (const auto& one : m_plan.Items())
  {
    VDB::TChangeItemRecord item;
    if (one.second && m_plan.IsNewItem(*one.second))
    {
      aNewItems.push_back(*one.second);
      continue;
    }
    addNewItems();
    if (one.second)
    {
      item = *one.second;
      db.Update(db.GetChangeItemTable(), item);
      continue;
    }
    VDB::CIterator<VDB::TChangeItemRecord> it(db.GetChangeItemTable(), 2, nullptr);
    item.nItemID = one.first;
    if (it.GetEqual(&item, false))
      db.Remove(db.GetChangeItemTable(), item);
  }
  addNewItems();
  for (uint32_t nFileID : m_plan.DroppedRevisions())
  {
    std::vector<VDB::TFileRevRecord> aLocal;
    VDB::CIterator<VDB::TFileRevRecord> it(db.GetFileRevTable(), 0, nullptr);
    VDB::TFileRevRecord revision;
    revision.FileID = nFileID;
    it.SetKeyFilter(&revision, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&revision, false); b; b = it.GetNext(&revision, false))
      if (revision.Type == VDB::TFileRevRecord::TYPE_LOCAL)
        aLocal.push_back(revision);
    for (VDB::TFileRevRecord& local : aLocal)
      db.Remove(db.GetFileRevTable(), local);
    db.DropLocalOwnRevisions(nFileID);
  }
  for (VDB::TFileRevRecord revision : m_plan.NewRevisions())
  {
    db.Update(db.GetFileRevTable(), revision);
    db.AddOwnRevisionOf(revision, 0);
  }
  // The rows stay only when the disk took every step.
  if (!fnDiskDone())
    return false;
  if (!m_strCommit.empty())
    db.NoteCommitDone(m_strCommit);
  if (pTransaction)
    pTransaction->Commit();
  return true;
}

bool CCommitWriter::CanOverlap() const
{
  const std::vector<CCommitPlan::TDiskStep>& aSteps = m_plan.DiskSteps();
  return !aSteps.empty() && m_workspace.GetDB()->GetTransaction() == nullptr &&
         std::all_of(aSteps.begin(), aSteps.end(), [](const CCommitPlan::TDiskStep& step) {
           return step.eKind == CCommitPlan::TDiskStep::kWritable || step.eKind == CCommitPlan::TDiskStep::kReadOnly;
         });
}

// The disk's steps, run at once or on threads of their own, each with a
// journal of its own; Wait answers whether every step was taken, once they
// are over. Steps that only change modes are shared out by folder: those of
// one path stay in order on one thread, and each thread looks up the names
// of its own folders.
class CCommitWriter::CDiskSteps
{
public:
  CDiskSteps(CCommitWriter& writer, const std::string& strRoot, bool bOnThreads)
  {
    const std::vector<std::vector<size_t>> aParts = Share(writer.m_plan.DiskSteps(), bOnThreads ? THREADS : 1);
    for (size_t n = 0; n < aParts.size(); ++n)
    {
      m_aJournals.push_back(std::make_unique<CDiskJournal>(strRoot));
      m_aJournals.back()->SetCommit(writer.m_strCommit);
    }
    m_aDone.assign(aParts.size(), 0);
    if (bOnThreads)
    {
      try
      {
        for (size_t n = 0; n < aParts.size(); ++n)
          m_aThreads.emplace_back([this, &writer, n, aSteps = aParts[n]]() {
            try
            {
              m_aDone[n] = writer.RunDisk(*m_aJournals[n], aSteps) ? 1 : 0;
            }
            catch (...)
            {
              m_aDone[n] = 0;
            }
          });
        return;
      }
      catch (const std::system_error&)
      {
        // No thread to be had: the parts without one go first, as they do
        // alone.
      }
    }
    for (size_t n = m_aThreads.size(); n < aParts.size(); ++n)
      m_aDone[n] = writer.RunDisk(*m_aJournals[n], aParts[n]) ? 1 : 0;
  }
  ~CDiskSteps() { Wait(); }
  CDiskSteps(const CDiskSteps&) = delete;
  CDiskSteps& operator=(const CDiskSteps&) = delete;

  bool IsRunning() const { return !m_aThreads.empty(); }
  bool Wait()
  {
    for (std::thread& thread : m_aThreads)
      if (thread.joinable())
        thread.join();
    return std::all_of(m_aDone.begin(), m_aDone.end(), [](char bDone) { return bDone != 0; });
  }
  void Rollback()
  {
    Wait();
    for (auto it = m_aJournals.rbegin(); it != m_aJournals.rend(); ++it)
      (*it)->Rollback();
  }
  void Finish()
  {
    for (const std::unique_ptr<CDiskJournal>& pJournal : m_aJournals)
      pJournal->Finish();
  }

private:
  // Threads for a commit of many mode changes; fewer steps share one.
  static const size_t THREADS = 2;
  static const size_t STEPS_PER_THREAD = 256;

  static std::string FolderOf(const std::string& strPath)
  {
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
  }

  // The steps' numbers in parts: all in one, or the folders' steps given
  // out, the largest first, each to the part that has the fewest.
  static std::vector<std::vector<size_t>> Share(const std::vector<CCommitPlan::TDiskStep>& aSteps, size_t nMost)
  {
    const size_t nParts = std::max<size_t>(1, std::min(nMost, aSteps.size() / STEPS_PER_THREAD));
    std::vector<std::vector<size_t>> aParts(nParts);
    if (nParts == 1)
    {
      for (size_t n = 0; n < aSteps.size(); ++n)
        aParts[0].push_back(n);
      return aParts;
    }
    std::map<std::string, std::vector<size_t>> mapFolders;
    for (size_t n = 0; n < aSteps.size(); ++n)
      mapFolders[FolderOf(aSteps[n].strPath)].push_back(n);
    std::vector<const std::vector<size_t>*> aFolders;
    for (const auto& one : mapFolders)
      aFolders.push_back(&one.second);
    const auto bySize = [](const std::vector<size_t>* pA, const std::vector<size_t>* pB) {
      return pA->size() > pB->size();
    };
    std::stable_sort(aFolders.begin(), aFolders.end(), bySize);
    const auto smaller = [](const std::vector<size_t>& a, const std::vector<size_t>& b) { return a.size() < b.size(); };
    for (const std::vector<size_t>* pFolder : aFolders)
    {
      std::vector<size_t>& part = *std::min_element(aParts.begin(), aParts.end(), smaller);
      part.insert(part.end(), pFolder->begin(), pFolder->end());
    }
    for (std::vector<size_t>& part : aParts)
      std::sort(part.begin(), part.end());
    const auto isEmpty = [](const std::vector<size_t>& part) { return part.empty(); };
    aParts.erase(std::remove_if(aParts.begin(), aParts.end(), isEmpty), aParts.end());
    return aParts;
  }

  std::vector<std::unique_ptr<CDiskJournal>> m_aJournals;
  std::vector<std::thread> m_aThreads;
  // One flag per part, each written by its own thread.
  std::vector<char> m_aDone;
};

bool CCommitWriter::Record(CCommitRecord& record)
{
  m_strCommit.clear();
  if (m_plan.ServerSteps().empty() && m_plan.DiskSteps().empty())
    return true;
  std::vector<CCommitRecord::TServer> aServer;
  for (const CCommitPlan::TServerStep& step : m_plan.ServerSteps())
    aServer.push_back({static_cast<uint8_t>(step.eKind), step.nFileID});
  std::vector<CCommitRecord::TDisk> aDisk;
  for (const CCommitPlan::TDiskStep& step : m_plan.DiskSteps())
  {
    struct stat info;
    const bool bExisted = lstat(step.strPath.c_str(), &info) == 0;
    aDisk.push_back({static_cast<uint8_t>(step.eKind), bExisted,
                     bExisted ? static_cast<uint32_t>(info.st_mode & 07777) : 0u, step.strPath, step.strOther});
  }
  if (!record.Write(m_workspace.GetDBPath().ToUTF8String(), std::move(aServer), std::move(aDisk)))
    return false;
  m_strCommit = record.ID();
  return true;
}

bool CCommitWriter::Run(bool bProgress)
{
  m_bProgress = bProgress;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  if (!m_plan.ServerSteps().empty() && m_workspace.GetReposViewProxy() != nullptr)
  {
    try
    {
      view = m_workspace.GetReposViewProxy()->GetReposViewOnline();
    }
    catch (const EBaseException&)
    {
      view = VRW::TObjectInvokeRef<VRO::CReposView>();
    }
  }
  VRO::CReposView* pView = view.IsOk() ? view.GetObject() : nullptr;
  std::vector<size_t> aDone;
  Progress(0);
  CCommitRecord record;
  if (!Record(record))
  {
    Report(ECommitFailed(VCM::CString(L"Its record beside the workspace database cannot be written.")));
    Progress(3);
    return false;
  }
  bool bServer = false;
  try
  {
    bServer = RunServer(pView, aDone);
  }
  catch (const EBaseException& failure)
  {
    Report(failure);
    bServer = false;
  }
  if (!bServer)
  {
    UndoServer(pView, aDone);
    record.Remove();
    Progress(3);
    return false;
  }
  Progress(1);
  // Steps that only change modes neither read nor write what the database
  // writes: they go on beside it, on threads of their own, and the
  // database's rows are committed only once every one of them was taken.
  CDiskSteps disk(*this, RealRoot(m_workspace), CanOverlap());
  const auto undo = [&]() {
    disk.Rollback();
    UndoServer(pView, aDone);
    record.Remove();
    Progress(3);
  };
  if (!disk.IsRunning() && !disk.Wait())
  {
    undo();
    return false;
  }
  Progress(2);
  bool bWritten = false;
  try
  {
    bWritten = WriteDatabase([&disk]() { return disk.Wait(); });
  }
  catch (const VDB::EDatabaseError&)
  {
    undo();
    throw;
  }
  catch (const EBaseException&)
  {
    undo();
    return false;
  }
  if (!bWritten)
  {
    undo();
    return false;
  }
  disk.Finish();
  Forget(record);
  for (const CCommitPlan::TServerStep& step : m_plan.ServerSteps())
    if (!IsChangingStep(step))
      m_workspace.GetServerFileStatus().SetLockedByMe(step.nFileID, step.eKind == CCommitPlan::TServerStep::kLock);
  Progress(3);
  return true;
}

// The row stays until the workspace next opens (CCommitRepair), so that a
// record that comes back after a crash still finds it.
void CCommitWriter::Forget(CCommitRecord& record)
{
  record.Remove();
}

} // namespace VRW
} // namespace KOLVEX
