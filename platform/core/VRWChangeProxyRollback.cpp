// Rolling back one of a file's own revisions: the change it made taken out
// of the working file, the changes made since kept.

#include "VRWChangeProxy.h"

#include "VRWLockProxy.h"
#include "VRWReplaceFile.h"
#include "VRWUpdateMerge.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

namespace {

const unsigned int OWN_STREAM_KEY = 2;
const unsigned int EDIT_WRITABLE = 2;

} // namespace

TFileResult CChangeProxy::RollbackFileRevision(uint32_t nFileID, VCM::CFilePath& path, uint32_t nRevision)
{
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
  TObjectInvokeRef<CLockProxy> locks = workspace.GetLockProxy(nullptr);
  if (!locks.IsOk() || !locks->IsFileCheckedOut(nFileID))
  {
    const TFileResult nEdit = EditFile(path, EDIT_WRITABLE, nullptr, VCM::CString(), false);
    if (nEdit != frSuccess)
      return nEdit;
  }
  m_aRollbacks.emplace_back(strLocal, strMerged);
  return frSuccess;
}

bool CChangeProxy::WriteRollbacks()
{
  bool bDone = true;
  for (const std::pair<std::string, std::string>& rollback : m_aRollbacks)
    bDone = CReplaceFile::Write(rollback.first, rollback.second) && bDone;
  m_aRollbacks.clear();
  return bDone;
}

} // namespace VRW
} // namespace KOLVEX
