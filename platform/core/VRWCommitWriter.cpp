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
#include "VRWCommitPlan.h"
#include "VRWDiskJournal.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <system_error>
#include <thread>
#include <cstdlib>
#include <fcntl.h>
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
  if (!aChanging.empty() &&
      calls.Changing(m_workspace.GetStreamID(), m_workspace.GetWorkspaceID(), aChanging, true) !=
        VRO::CChangeCalls::STATUS_OK)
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
}

// Only a restore reads the database: the thread's own connection is asked
// for then, so that steps on a thread of their own open none.
bool CCommitWriter::RunDisk(CDiskJournal& journal)
{
  for (const CCommitPlan::TDiskStep& step : m_plan.DiskSteps())
  {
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
  for (const auto& one : m_plan.Items())
  {
    VDB::TChangeItemRecord item;
    if (one.second)
    {
      item = *one.second;
      // A new item's row is known to be missing: one statement, not two.
      if (m_plan.IsNewItem(item))
        db.Add(db.GetChangeItemTable(), item);
      else
        db.Update(db.GetChangeItemTable(), item);
      continue;
    }
    VDB::CIterator<VDB::TChangeItemRecord> it(db.GetChangeItemTable(), 2, nullptr);
    item.nItemID = one.first;
    if (it.GetEqual(&item, false))
      db.Remove(db.GetChangeItemTable(), item);
  }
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
  }
  for (VDB::TFileRevRecord revision : m_plan.NewRevisions())
    db.Update(db.GetFileRevTable(), revision);
  // The rows stay only when the disk took every step.
  if (!fnDiskDone())
    return false;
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

// The disk's steps, run at once or on a thread of their own; Wait answers
// whether every step was taken, once they are over.
class CCommitWriter::CDiskSteps
{
public:
  CDiskSteps(CCommitWriter& writer, CDiskJournal& journal, bool bOnThread)
  {
    if (bOnThread)
    {
      try
      {
        m_thread = std::thread([this, &writer, &journal]() {
          try
          {
            m_bDone = writer.RunDisk(journal);
          }
          catch (...)
          {
            m_bDone = false;
          }
        });
        return;
      }
      catch (const std::system_error&)
      {
        // No thread to be had: the steps go first, as they do alone.
      }
    }
    m_bDone = writer.RunDisk(journal);
  }
  ~CDiskSteps() { Wait(); }
  CDiskSteps(const CDiskSteps&) = delete;
  CDiskSteps& operator=(const CDiskSteps&) = delete;

  bool IsRunning() const { return m_thread.joinable(); }
  bool Wait()
  {
    if (m_thread.joinable())
      m_thread.join();
    return m_bDone;
  }

private:
  std::thread m_thread;
  bool m_bDone = false;
};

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
  bool bServer = false;
  try
  {
    bServer = RunServer(pView, aDone);
  }
  catch (const EBaseException&)
  {
    bServer = false;
  }
  if (!bServer)
  {
    UndoServer(pView, aDone);
    Progress(3);
    return false;
  }
  Progress(1);
  CDiskJournal journal(RealRoot(m_workspace));
  // Steps that only change modes neither read nor write what the database
  // writes: they go on beside it, on a thread of their own, and the
  // database's rows are committed only once every one of them was taken.
  CDiskSteps disk(*this, journal, CanOverlap());
  if (!disk.IsRunning() && !disk.Wait())
  {
    journal.Rollback();
    UndoServer(pView, aDone);
    Progress(3);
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
    disk.Wait();
    journal.Rollback();
    UndoServer(pView, aDone);
    Progress(3);
    throw;
  }
  catch (const EBaseException&)
  {
    disk.Wait();
    journal.Rollback();
    UndoServer(pView, aDone);
    Progress(3);
    return false;
  }
  if (!bWritten)
  {
    disk.Wait();
    journal.Rollback();
    UndoServer(pView, aDone);
    Progress(3);
    return false;
  }
  journal.Finish();
  for (const CCommitPlan::TServerStep& step : m_plan.ServerSteps())
    if (!IsChangingStep(step))
      m_workspace.GetServerFileStatus().SetLockedByMe(step.nFileID, step.eKind == CCommitPlan::TServerStep::kLock);
  Progress(3);
  return true;
}

} // namespace VRW
} // namespace KOLVEX
