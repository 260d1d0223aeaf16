// Rolling back one of a file's own revisions: the change it made taken out
// of the working file, the changes made since kept.

#include "VRWChangeProxy.h"

#include "KVXBaseException.h"
#include "VROChangeEnum.h"
#include "VROMergeState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"

#include "VRWLockProxy.h"
#include "VRWReplaceFile.h"
#include "VRWUpdateMerge.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

namespace {

const unsigned int OWN_STREAM_KEY = 2;
// Asks for the file to be made writable along with the check-out; CCommitPlan::Edit tests the same
// bit in its options.
const unsigned int EDIT_WRITABLE = 2;

} // namespace

// Works as a three-way merge with the unwanted revision as the base. To take back revision 5, the
// step from 5 to 4 is applied to the working file, so later edits elsewhere in the file stay. If
// the two cannot be combined the result is frContentsChanged and nothing is recorded.
TFileResult CChangeProxy::RollbackFileRevision(uint32_t nFileID, VCM::CFilePath& path, uint32_t nRevision)
{
  // Revisions count from 1. For revision 1 no earlier one is read and strBefore stays empty, so
  // the merge takes out everything that revision brought.
  if (!m_tWorkspace.IsOk() || nRevision == 0)
    return frFailed;
  CWorkspace& workspace = *m_tWorkspace.GetObject();
  std::string strRevision;
  std::string strBefore;
  // Before the first revision there was nothing.
  if (!workspace.ReadFileRevision(nFileID, OWN_STREAM_KEY, nRevision, strRevision) ||
      (nRevision > 1 && !workspace.ReadFileRevision(nFileID, OWN_STREAM_KEY, nRevision - 1, strBefore)))
    return frFailed;
  const std::string strLocal = workspace.MakeExternalPath(path).GeneratePath(L'/', true).ToUTF8String();
  std::string strWorking;
  if (!CReplaceFile::Read(strLocal, strWorking))
    return frLocalFileMissing;
  std::string strMerged;
  if (!CUpdateMerge::Merge(strRevision, strWorking, strBefore, strMerged))
    return frContentsChanged;
  // The check-out comes after the merge has succeeded, so a rollback that cannot be merged leaves
  // no check-out behind. A file already checked out is not checked out again.
  TObjectInvokeRef<CLockProxy> locks = workspace.GetLockProxy(nullptr);
  if (!locks.IsOk() || !locks->IsFileCheckedOut(nFileID))
  {
    const TFileResult nEdit = EditFile(path, EDIT_WRITABLE, nullptr, VCM::CString(), false);
    if (nEdit != frSuccess)
      return nEdit;
  }
  // The merged text is held in memory with its local path; the file on disk keeps its old bytes
  // until WriteRollbacks.
  m_aRollbacks.emplace_back(strLocal, strMerged);
  return frSuccess;
}

// Tries every file even after one has failed: Write stands before bDone in the expression, so it
// is not short-circuited. The list is emptied either way, and false means at least one write
// failed.
bool CChangeProxy::WriteRollbacks()
{
  bool bDone = true;
  for (const std::pair<std::string, std::string>& rollback : m_aRollbacks)
    bDone = CReplaceFile::Write(rollback.first, rollback.second) && bDone;
  m_aRollbacks.clear();
  return bDone;
}

// Unlike a file's rollback, this one is a merge on the server, started at once and kept open in
// m_aChangeRollbacks. EndChangeRollbacks later finalises it or cleans it up. Returns 0 on success
// and 1 on failure, unless a result was forced.
int CChangeProxy::RollbackChange(const VCM::CString& strIDText, unsigned int /*nFlags*/)
{
  int nForced = 0;
  if (TakeForcedChangeset(L"RollbackChange", nForced))
    return nForced;
  if (!m_tWorkspace.IsOk() || m_bCommitted || strIDText.empty())
    return 1;
  CWorkspace& workspace = *m_tWorkspace.GetObject();
  VRO::CReposViewProxy* pViewProxy = workspace.GetReposViewProxy();
  if (pViewProxy == nullptr)
    return 1;
  try
  {
    TObjectInvokeRef<VRO::CReposView> view = pViewProxy->GetReposViewOnline();
    TObjectInvokeRef<VRO::CMergeState> merge =
      view.IsOk() ? view->BeginMerge(CWorkspacePtr(&workspace)) : TObjectInvokeRef<VRO::CMergeState>();
    if (!merge.IsOk())
      return 1;
    // The merge changeset is described as the changeset it takes back.
    VCM::CString strDescription;
    // The description is a courtesy: if the changeset or its record is not found, the rollback
    // goes on with an empty one.
    TObjectInvokeRef<VRO::CChangeEnum> change = workspace.GetChangeByID(strIDText);
    VRO::TChange record;
    if (change.IsOk() && change->GetFirst(record))
      strDescription = record.pszDescription;
    // The source is the workspace's own stream, as the changeset is taken back in the stream it
    // belongs to.
    merge->SetSourceStream(workspace.GetStreamID());
    merge->RollbackSelectedChanges();
    merge->AddSelectedChange(strIDText);
    merge->AddSrcDestPair(VCM::CFilePath(), VCM::CFilePath(), strDescription);
    // Taking back what a link brought is still taking it back.
    merge->SetOptions(VRO::CMergeState::MERGE_OPTION_REMERGE);
    if (!merge->Start())
    {
      merge->Cleanup();
      merge->Release();
      return 1;
    }
    m_aChangeRollbacks.push_back(merge);
  }
  catch (const EBaseException&)
  {
    return 1;
  }
  return 0;
}

// With bKeep the merges are finalised, and one that fails to finalise is cleaned up instead;
// without it all of them are cleaned up. Exceptions are caught per merge, so that one lost
// connection does not keep the others from being ended.
void CChangeProxy::EndChangeRollbacks(bool bKeep)
{
  for (TObjectInvokeRef<VRO::CMergeState>& merge : m_aChangeRollbacks)
  {
    try
    {
      if (!bKeep || !merge->Finalise())
        merge->Cleanup();
      merge->Release();
    }
    catch (const EBaseException&)
    {
      // The connection went: the server drops the merge with it.
    }
  }
  m_aChangeRollbacks.clear();
}

} // namespace VRW
} // namespace KOLVEX
