/*
 * Collects file operations in one CCommitPlan and puts them into effect together in Commit. Each
 * operation turns its path into text and goes through Run, which handles forced results, refusals
 * and repeats, makes the plan on first use and calls the plan's own method. Commit hands the plan
 * to a CCommitWriter, then writes changeset records and rolled-back files, and keeps what the
 * caller may ask for afterwards. A proxy commits successfully once; after that Run and Commit
 * refuse. The forced results and counters at the top are shared by all proxies of the process.
 */
#include "VRWChangeProxy.h"

#include "VROMergeState.h"

#include "VRWChangeItemProxy.h"
#include "VRWCheckinParams.h"
#include "VRWCommitPlan.h"
#include "VRWCommitWriter.h"
#include "VRWFileSnapshot.h"
#include "VRWWorkspace.h"

#include <atomic>
#include <map>
#include <mutex>

namespace KOLVEX {
namespace VRW {

namespace {

std::atomic<bool> s_bFailNextCommit(false);
std::atomic<unsigned int> s_nCommits(0);
std::mutex s_forcedMutex;
// Keyed by operation name and path text; s_forcedMutex must be held for each access.
std::map<std::pair<VCM::CString, VCM::CString>, TFileResult> s_mapForced;

// Only values from 0 up are remembered in m_setDone. kNoRepeat always reaches the plan, and
// kFolderOperation also makes Run keep a copy of the plan to go back to.
enum TRepeat
{
  kFolderOperation = -2,
  kNoRepeat = -1,
  kRepeatEdit = 0,
  kRepeatCheckin = 1,
  kRepeatUndo = 2,
  kRepeatRevert = 3
};

} // namespace

CChangeProxy::CChangeProxy() {}

CChangeProxy::CChangeProxy(CWorkspace* pWorkspace) : m_tWorkspace(pWorkspace) {}

CChangeProxy::~CChangeProxy()
{
  // Drops the reverse merges of a proxy released without Commit. After a successful Commit this
  // runs as well, but Commit has by then already ended them with true.
  EndChangeRollbacks(false);
}

void CChangeProxy::FailNextCommit()
{
  s_bFailNextCommit = true;
}

void CChangeProxy::ForceResult(const wchar_t* pszOperation, const VCM::CString& strPath, TFileResult nResult)
{
  std::lock_guard<std::mutex> lock(s_forcedMutex);
  s_mapForced[{VCM::CString(pszOperation), strPath}] = nResult;
}

bool CChangeProxy::TakeForced(const wchar_t* pszOperation, const VCM::CString& strPath, TFileResult& nResult)
{
  std::lock_guard<std::mutex> lock(s_forcedMutex);
  const auto it = s_mapForced.find({VCM::CString(pszOperation), strPath});
  if (it == s_mapForced.end())
    return false;
  nResult = it->second;
  // Erased once taken, so one ForceResult serves one call. When nothing is found, nResult stays
  // untouched.
  s_mapForced.erase(it);
  return true;
}

VCM::CString CChangeProxy::PathText(const VCM::CFilePath& path)
{
  // One spelling with forward slashes serves the forced results, the repeat set and the plan, so
  // the same path has to be turned into text here to match in all of them.
  return path.GeneratePath(L'/', false);
}

bool CChangeProxy::IsRepeat(int nKind, const VCM::CFilePath& path)
{
  return m_setDone.count({nKind, PathText(path)}) != 0;
}

// A recorded operation that fails leaves the plan as it was before it, so
// the ones recorded earlier can still be committed.
TFileResult CChangeProxy::Run(const wchar_t* pszOperation, const VCM::CString& strPath, int nRepeatKind,
                              const std::function<TFileResult(CCommitPlan&)>& fnRecord)
{
  TFileResult nResult = frFailed;
  // Looked up before the other checks, so a forced result is answered even without a workspace or
  // after Commit.
  if (TakeForced(pszOperation, strPath, nResult))
    return nResult;
  if (!m_tWorkspace.IsOk() || m_bCommitted)
    return frFailed;
  // Kind and path count together: a second RevertFile of a/b.txt finds {3, a/b.txt} and succeeds
  // without touching the plan, while UndoFileCheckout of it looks for {2, a/b.txt} and still runs.
  if (nRepeatKind >= 0 && m_setDone.count({nRepeatKind, strPath}) != 0)
    return frSuccess;
  if (!m_pPlan)
    m_pPlan = std::make_unique<CCommitPlan>(*m_tWorkspace.GetObject());
  // A single operation checks everything before it adds to the plan; one
  // over a folder may stop half way and works on a copy.
  const bool bWhole = nRepeatKind == kFolderOperation;
  // The copy has to be taken before fnRecord runs, as that changes the plan in place.
  std::unique_ptr<CCommitPlan> pBefore = bWhole ? std::make_unique<CCommitPlan>(*m_pPlan) : nullptr;
  nResult = fnRecord(*m_pPlan);
  // Only a success is remembered, so an operation that failed can be tried again in the same
  // proxy.
  if (nResult != frSuccess && bWhole)
    m_pPlan = std::move(pBefore);
  else if (nResult == frSuccess && nRepeatKind >= 0)
    m_setDone.insert({nRepeatKind, strPath});
  return nResult;
}

TFileResult CChangeProxy::EditFile(VCM::CFilePath& path, unsigned int nOptions,
                                   const VCM::TIntegrations* /*pIntegrations*/, const VCM::CString& strChangeset,
                                   bool /*bFlag*/)
{
  const VCM::CString strPath = PathText(path);
  // The server is asked only while m_setDone is empty: when ten files are checked out in a row and
  // the first succeeds, the other nine use the status already fetched. It comes before Run so that
  // the plan's checks see the fresh state.
  if ((nOptions & 8) != 0 && m_tWorkspace.IsOk() && m_setDone.empty())
    m_tWorkspace.GetObject()->RefreshServerStatus(true);
  // The lambda holds references to locals and parameters; this works because Run calls it before
  // returning and does not store it.
  return Run(L"EditFile", strPath, kRepeatEdit,
             [&](CCommitPlan& plan) { return plan.Edit(strPath, nOptions, strChangeset); });
}

TFileResult CChangeProxy::AddFile(VCM::CFilePath& path, bool /*bFlag*/, const VCM::TIntegrations* /*pIntegrations*/,
                                  bool /*bFlag2*/, const VCM::CString& /*strText*/, const VCM::CString& strChangeset)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"AddFile", strPath, kNoRepeat, [&](CCommitPlan& plan) { return plan.Add(strPath, strChangeset); });
}

TFileResult CChangeProxy::AddFolder(VCM::CFilePath& path, const VCM::CString& strChangeset, bool /*bFlag*/)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"AddFolder", strPath, kNoRepeat,
             [&](CCommitPlan& plan) { return plan.AddFolder(strPath, strChangeset); });
}

TFileResult CChangeProxy::CheckinFile(VCM::CFilePath& path, const CCheckinParams& params)
{
  const VCM::CString strPath = PathText(path);
  // Of the parameters only the kept-checked-out choice reaches the plan.
  return Run(L"CheckinFile", strPath, kRepeatCheckin,
             [&](CCommitPlan& plan) { return plan.Checkin(strPath, params.IsKeptCheckedOut()); });
}

TFileResult CChangeProxy::UndoFileCheckout(VCM::CFilePath& path, bool /*bFlag*/)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"UndoFileCheckout", strPath, kRepeatUndo, [&](CCommitPlan& plan) { return plan.Undo(strPath); });
}

TFileResult CChangeProxy::RevertFile(VCM::CFilePath& path, unsigned int /*nWhat*/, bool bDeleteAdded)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"RevertFile", strPath, kRepeatRevert,
             [&](CCommitPlan& plan) { return plan.Revert(strPath, bDeleteAdded); });
}

TFileResult CChangeProxy::RevertFolder(VCM::CFilePath& path, bool /*bWhole*/, bool bDeleteAdded)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"RevertFolder", strPath, kFolderOperation,
             [&](CCommitPlan& plan) { return plan.RevertFolder(strPath, bDeleteAdded); });
}

TFileResult CChangeProxy::DeleteFile(VCM::CFilePath& path, const VCM::TIntegrations* /*pIntegrations*/,
                                     const VCM::CString& strChangeset, bool bDeleteLocal)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"DeleteFile", strPath, kNoRepeat,
             [&](CCommitPlan& plan) { return plan.Delete(strPath, strChangeset, bDeleteLocal); });
}

TFileResult CChangeProxy::DeleteFolder(VCM::CFilePath& path, const VCM::CString& strChangeset, bool bDeleteLocal)
{
  const VCM::CString strPath = PathText(path);
  return Run(L"DeleteFolder", strPath, kFolderOperation,
             [&](CCommitPlan& plan) { return plan.DeleteFolder(strPath, strChangeset, bDeleteLocal); });
}

TFileResult CChangeProxy::MoveFile(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset,
                                   bool /*bFlag*/, bool /*bFlag2*/)
{
  const VCM::CString strFrom = PathText(from);
  const VCM::CString strTo = PathText(to);
  // Recorded under the source path, so a forced result for a move has to name the source, not the
  // target.
  return Run(L"MoveFile", strFrom, kNoRepeat,
             [&](CCommitPlan& plan) { return plan.Move(strFrom, strTo, strChangeset); });
}

TFileResult CChangeProxy::RecordMovedFile(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset)
{
  const VCM::CString strFrom = PathText(from);
  const VCM::CString strTo = PathText(to);
  // The same plan step as MoveFile; the last argument marks the bytes as already being at the
  // target.
  return Run(L"RecordMovedFile", strFrom, kNoRepeat,
             [&](CCommitPlan& plan) { return plan.Move(strFrom, strTo, strChangeset, true); });
}

TFileResult CChangeProxy::MoveFolder(VCM::CFilePath& from, VCM::CFilePath& to, const VCM::CString& strChangeset,
                                     bool /*bFlag*/, bool /*bFlag2*/)
{
  const VCM::CString strFrom = PathText(from);
  const VCM::CString strTo = PathText(to);
  return Run(L"MoveFolder", strFrom, kFolderOperation,
             [&](CCommitPlan& plan) { return plan.MoveFolder(strFrom, strTo, strChangeset); });
}

TFileResult CChangeProxy::ReinstateFile(unsigned int nFileID, VCM::CFilePath& path,
                                        const VCM::TIntegrations* /*pIntegrations*/, const VCM::CString& strChangeset,
                                        bool /*bFlag*/)
{
  // The plan finds the file by its ID; the path serves only to match a forced result.
  return Run(L"ReinstateFile", PathText(path), kNoRepeat,
             [&](CCommitPlan& plan) { return plan.Reinstate(nFileID, strChangeset); });
}

TFileResult CChangeProxy::ReinstateFolder(unsigned int nFolderID, VCM::CFilePath& path, bool bContents,
                                          const VCM::CString& /*strChangeset*/)
{
  return Run(L"ReinstateFolder", PathText(path), kFolderOperation,
             [&](CCommitPlan& plan) { return plan.ReinstateFolder(nFolderID, bContents); });
}

TFileResult CChangeProxy::AddFileLock(unsigned int nFileID, const VCM::CString& strName, bool /*bFlag*/)
{
  // The name stands where other operations give a path, so a forced result is matched by it.
  // Locking and unlocking are one plan method, told apart by the last argument.
  return Run(L"AddFileLock", strName, kNoRepeat, [&](CCommitPlan& plan) { return plan.Lock(nFileID, true); });
}

TFileResult CChangeProxy::RemoveFileLock(unsigned int nFileID, const VCM::CString& strName)
{
  return Run(L"RemoveFileLock", strName, kNoRepeat, [&](CCommitPlan& plan) { return plan.Lock(nFileID, false); });
}

TFileResult CChangeProxy::UpdateFileFileType(unsigned int nFileID, VCM::CFilePath& path, const VCM::CString& strType,
                                             const VCM::CString& /*strText*/)
{
  return Run(L"UpdateFileFileType", PathText(path), kNoRepeat,
             [&](CCommitPlan& plan) { return plan.SetFileType(nFileID, strType); });
}

TFileResult CChangeProxy::IsFileChangedFromServer(VCM::CFilePath& path)
{
  TFileResult nResult = frFailed;
  if (TakeForced(L"IsFileChangedFromServer", PathText(path), nResult))
    return nResult;
  if (!m_tWorkspace.IsOk())
    return frFailed;
  // This snapshot is made anew for each question, unlike the one IsFileChanged keeps.
  return CFileSnapshot(*m_tWorkspace.GetObject()).ChangedFromServer(PathText(path));
}

TFileResult CChangeProxy::IsFileChanged(VCM::CFilePath& path, int nType, void* /*pReserved*/)
{
  TFileResult nResult = frFailed;
  if (TakeForced(L"IsFileChanged", PathText(path), nResult))
    return nResult;
  // The answer here is "changed" rather than a failure, so a caller does not take a file that
  // could not be examined for an unchanged one.
  if (!m_tWorkspace.IsOk())
    return frContentsChanged;
  // Kept between calls, so asking about many files reads the snapshots once. Commit drops it,
  // because the last revisions may differ afterwards.
  if (!m_pSnapshot)
    m_pSnapshot = std::make_unique<CFileSnapshot>(*m_tWorkspace.GetObject());
  return m_pSnapshot->Changed(PathText(path), nType);
}

TObjectInvokeRef<CChangeItemProxy> CChangeProxy::GetItemProxy()
{
  if (!m_tWorkspace.IsOk())
    return TObjectInvokeRef<CChangeItemProxy>();
  // The item proxy reads the database, so operations recorded here but not yet committed do not
  // show in it.
  return TObjectInvokeRef<CChangeItemProxy>(new CChangeItemProxy(m_tWorkspace.GetObject()));
}

bool CChangeProxy::Commit(bool bProgress)
{
  // The exchange comes first and clears the flag even when the proxy would be refused anyway: one
  // FailNextCommit costs exactly one Commit call.
  if (s_bFailNextCommit.exchange(false) || !m_tWorkspace.IsOk() || m_bCommitted)
    return true;
  // A missing or empty plan is no failure: a proxy that only recorded changeset work or rollbacks
  // skips the writer and goes on. When the writer fails, the plan is kept and m_bCommitted stays
  // false.
  if (m_pPlan && !m_pPlan->IsEmpty() && !CCommitWriter(*m_tWorkspace.GetObject(), *m_pPlan).Run(bProgress))
    return true;
  // Has to follow the plan, whose items must be written before they can be moved between
  // changesets.
  WriteChangesetRecords();
  if (!WriteRollbacks())
    return true;
  // Reached only when all the writing above succeeded, so the reverse merges are kept and the
  // commit is counted only then.
  EndChangeRollbacks(true);
  m_bCommitted = true;
  ++s_nCommits;
  if (m_pPlan)
  {
    // Has to be read before the plan is reset below. Without a plan the flag stays false and the
    // item map empty, which tells the caller that no file or folder was touched.
    m_bCommittedRecords = !m_pPlan->Files().empty() || !m_pPlan->Folders().empty() ||
                          !m_pPlan->NewRevisions().empty() || !m_pPlan->DroppedRevisions().empty();
    m_mapCommittedItems = m_pPlan->TakeItems();
  }
  m_pPlan.reset();
  m_pSnapshot.reset();
  return false;
}

unsigned int CChangeProxy::GetCommitCount()
{
  return s_nCommits.load();
}

const VDB::TChangeItemRecord* CChangeProxy::FindCommittedItem(uint32_t nItemID) const
{
  const auto it = m_mapCommittedItems.find(nItemID);
  // An ID without an entry and an entry without a value both give null: the first was not written,
  // the second was removed. Otherwise the pointer leads into the map, so it must not outlive the
  // proxy.
  return it == m_mapCommittedItems.end() || !it->second ? nullptr : &*it->second;
}

} // namespace VRW
} // namespace KOLVEX
