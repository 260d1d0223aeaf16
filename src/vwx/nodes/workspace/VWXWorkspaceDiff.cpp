// The comparison of a workspace file with one of its kept revisions. It is
// a member of the core's workspace, built here because it writes into the
// client's temporary directory and opens the client's comparison.

#include "VRWWorkspace.h"

#include "VDBFileRecord.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VRMConnectionProxyBase.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

namespace KOLVEX {
namespace VRW {

void CWorkspace::DiffFileRevWithLocal(wxWindow* pParent, VWX::CPerspectivePtr perspective, int nKind,
                                      uint32_t nFileID, const VCM::CFilePath& path, uint32_t nRevision,
                                      const CWorkspacePtr& workspace, bool bPreferred)
{
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(GetConnection());
  if (pProxy == nullptr || workspace.GetObject() != this)
    return;
  VDB::TFileRecord file;
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> it(GetDB()->GetFileTable(), 0, nullptr);
  if (!it.GetEqual(&file, false))
    return;
  const bool bDownloaded = nKind == 1;
  const uint32_t nWanted = bDownloaded ? (nRevision != 0 ? nRevision : file.Revision) : nRevision;
  const VCM::CString strDir = ::wxGetApp().MakeTempCopyDir();
  VCM::CFilePath copy;
  const CGenFileRevParams params(nFileID, bDownloaded ? CGenFileRevParams::STREAM_SERVER : CGenFileRevParams::STREAM_LOCAL,
                                 nWanted, 0);
  if (strDir.empty() || !GetDB()->GetFileRevisionFile(params, path, copy, VCM::CFilePath(strDir)))
  {
    pProxy->DoDisplayErrorMsg(L"Failed to show differences for file '%s'. The revision is not available.",
                              static_cast<const wchar_t*>(path.GeneratePath().wc_str()));
    return;
  }
  const VDB::TMIMERecord type = GetDB()->GetMIMERecordFromType(GetMIMETypeOfFile(nFileID, nWanted));
  const VCM::CString strLocal = MakeExternalPath(path).GeneratePath(L'/', true);
  const VCM::CString strRevision =
    bDownloaded ? VCM::CString(wxString::Format(L"Server Revision %u", nWanted)) : VCM::CString(L"Last Local Revision");
  pProxy->RunDiff(pParent, perspective, VWX::CDiffHeaders(path.GeneratePath(), strRevision, strLocal),
                  copy.GeneratePath(L'/', true), strLocal, type, type, bPreferred);
}

} // namespace VRW
} // namespace KOLVEX
