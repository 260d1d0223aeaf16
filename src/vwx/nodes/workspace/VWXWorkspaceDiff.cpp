// The comparison of a workspace file with one of its kept revisions. It is
// a member of the core's workspace, built here because it writes into the
// client's temporary directory and opens the client's comparison.

#include "VRWWorkspace.h"

#include "VDBFileRecord.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VRMConnectionProxyBase.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXPerspectivePtr.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

namespace {

const wchar_t NOT_AVAILABLE[] = L"Failed to show differences for file '%s'. The revision is not available.";

} // namespace

// Kind 2 with a revision: that one of the file's own revisions.
void CWorkspace::DiffOwnRevWithLocal(wxWindow* pParent, VWX::CPerspectivePtr perspective,
                                     VRM::CConnectionProxyBase& proxy, const VDB::TFileRecord& file,
                                     const VCM::CFilePath& path, uint32_t nRevision, bool bPreferred)
{
  // Filled by the GetOwnRevision call in the condition below, which must therefore come before
  // GenerateFileRevision. An empty directory name ends the chain before either is called.
  VDB::TFileRevRecord own;
  const VCM::CString strDir = ::wxGetApp().MakeTempCopyDir();
  // The copy keeps the file's own name inside the temporary directory; a path without a last item
  // falls back to "revision".
  const VCM::CString strCopy =
    strDir + L"/" + (path.GetLastItem().empty() ? VCM::CString(L"revision") : path.GetLastItem());
  if (strDir.empty() || !GetDB()->GetOwnRevision(file.FileID, nRevision, own) ||
      !GenerateFileRevision(own, path, VCM::CFilePath(static_cast<const wxString&>(strCopy))))
  {
    proxy.DoDisplayErrorMsg(NOT_AVAILABLE, static_cast<const wchar_t*>(path.GeneratePath().wc_str()));
    return;
  }
  // Read-only for everyone, so that edits made in the comparison are not saved into a throwaway
  // copy. The workspace's file keeps its mode.
  chmod(strCopy.ToUTF8String().c_str(), 0444);
  VCM::CString strType;
  // The type kept with the revision comes first, since the file's type may have changed since; the
  // file's present type fills in when it is missing or empty. Both sides are then compared as this
  // one type.
  if (!own.Properties.GetString(CWSDatabase::PROPERTY_MIME_TYPE, strType) || strType.empty())
    strType = file.MIMEType;
  const VDB::TMIMERecord type = GetDB()->GetMIMERecordFromType(strType);
  const VCM::CString strLocal = MakeExternalPath(path).GeneratePath(L'/', true);
  proxy.RunDiff(
    pParent, perspective,
    VWX::CDiffHeaders(path.GeneratePath(), VCM::CString(wxString::Format(L"Revision %u", nRevision)), strLocal),
    strCopy, strLocal, type, type, bPreferred);
}

void CWorkspace::DiffFileRevWithLocal(wxWindow* pParent, VWX::CPerspectivePtr perspective, int nKind, uint32_t nFileID,
                                      const VCM::CFilePath& path, uint32_t nRevision, const CWorkspacePtr& workspace,
                                      bool bPreferred)
{
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(GetConnection());
  // The reference passed in must be to this very workspace; otherwise nothing happens and no
  // message is shown.
  if (pProxy == nullptr || workspace.GetObject() != this)
    return;
  VDB::TFileRecord file;
  // Only the ID is set, as the key for the lookup; GetEqual fills in the rest of the record. A
  // file without a record ends the call silently.
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> it(GetDB()->GetFileTable(), 0, nullptr);
  if (!it.GetEqual(&file, false))
    return;
  // Kind 2 with revision 0 does not stop here: it goes on below as the last local revision.
  if (nKind == 2 && nRevision != 0)
  {
    DiffOwnRevWithLocal(pParent, perspective, *pProxy, file, path, nRevision, bPreferred);
    return;
  }
  const bool bDownloaded = nKind == 1;
  // For kind 1, revision 0 means the one the file record holds: with file.Revision at 7, a request
  // for 0 fetches 7 and is titled "Server Revision 7", while a request for 5 stays 5. Other kinds
  // pass the number on unchanged.
  const uint32_t nWanted = bDownloaded ? (nRevision != 0 ? nRevision : file.Revision) : nRevision;
  const VCM::CString strDir = ::wxGetApp().MakeTempCopyDir();
  VCM::CFilePath copy;
  const CGenFileRevParams params(
    nFileID, bDownloaded ? CGenFileRevParams::STREAM_SERVER : CGenFileRevParams::STREAM_LOCAL, nWanted, 0);
  // On success the copy's path comes back in copy, which is the left side of the comparison
  // further down.
  if (strDir.empty() || !GetDB()->GetFileRevisionFile(params, path, copy, VCM::CFilePath(strDir)))
  {
    pProxy->DoDisplayErrorMsg(NOT_AVAILABLE, static_cast<const wchar_t*>(path.GeneratePath().wc_str()));
    return;
  }
  // Asked for by the resolved number, so that the type belongs to the revision fetched and not to
  // a requested 0.
  const VDB::TMIMERecord type = GetDB()->GetMIMERecordFromType(GetMIMETypeOfFile(nFileID, nWanted));
  const VCM::CString strLocal = MakeExternalPath(path).GeneratePath(L'/', true);
  const VCM::CString strRevision =
    bDownloaded ? VCM::CString(wxString::Format(L"Server Revision %u", nWanted)) : VCM::CString(L"Last Local Revision");
  pProxy->RunDiff(pParent, perspective, VWX::CDiffHeaders(path.GeneratePath(), strRevision, strLocal),
                  copy.GeneratePath(L'/', true), strLocal, type, type, bPreferred);
}

} // namespace VRW
} // namespace KOLVEX
