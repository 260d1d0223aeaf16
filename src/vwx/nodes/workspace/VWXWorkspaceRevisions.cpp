// Viewing and comparing a workspace file's kept revisions. Members of the
// core's workspace, built here because they write into the client's
// temporary directory and open the client's editor and comparison.

#include "VRWWorkspace.h"

#include "VDBFileRevRecord.h"
#include "VDBMIMERecord.h"
#include "VRMConnectionProxyBase.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXImageFactory.h"
#include "VWXPerspectivePtr.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

namespace {

// A read-only copy of the revision in a new folder of its own, so two
// revisions of one name never meet; its path in strOut.
bool WriteCopy(CWorkspace& workspace, const VDB::TFileRevRecord& revision, const VCM::CFilePath& path,
               VCM::CString& strOut)
{
  const VCM::CString strDir = ::wxGetApp().MakeTempCopyDir();
  if (strDir.empty())
    return false;
  // A path without a last item still needs a file name, so the copy is then called "revision".
  const VCM::CString strName = path.GetLastItem().empty() ? VCM::CString(L"revision") : path.GetLastItem();
  strOut = VCM::CString(strDir + L"/" + strName);
  if (!workspace.GenerateFileRevision(revision, path, VCM::CFilePath(static_cast<const wxString&>(strOut))))
    return false;
  // The mode changes after the content is written, since read-only permission would stand in the
  // way of writing.
  chmod(strOut.ToUTF8String().c_str(), 0444);
  return true;
}

// Finds the record that names one revision. Key 2 is looked up in the workspace database; for
// another key, or when that finds nothing, a record with just the three numbers is made. File 7,
// key 1, revision 3 therefore gives a record of 7, 1 and 3 without a lookup.
VDB::TFileRevRecord Kept(CWorkspace& workspace, uint32_t nFileID, uint32_t nKey, uint32_t nRevision)
{
  VDB::TFileRevRecord revision;
  if (nKey != 2 || !workspace.GetDB()->GetOwnRevision(nFileID, nRevision, revision))
  {
    revision.FileID = nFileID;
    revision.StreamKey = nKey;
    revision.Revision = nRevision;
  }
  return revision;
}

// An own revision carries its file type; else the file's.
VDB::TMIMERecord TypeOf(CWorkspace& workspace, const VDB::TFileRevRecord& revision)
{
  VCM::CString strType;
  // A record made by Kept from numbers alone has no properties, so its type comes from the file at
  // that revision. An empty stored type counts as missing too.
  if (!revision.Properties.GetString(CWSDatabase::PROPERTY_MIME_TYPE, strType) || strType.empty())
    strType = workspace.GetMIMETypeOfFile(revision.FileID, revision.Revision);
  return workspace.GetDB()->GetMIMERecordFromType(strType);
}

void ReportNoRevision(VRM::CConnectionProxyBase& proxy, uint32_t nRevision)
{
  proxy.DoDisplayErrorMsg(L"Failed to get Revision %d", static_cast<int>(nRevision));
}

} // namespace

// Writes the copy, then opens it in the editor under a title such as "Revision 4 of 'a.txt'". The
// directory argument is not used, because WriteCopy gets a folder of its own.
void CWorkspace::ViewFileRevInEditor(VWX::CPerspectivePtr perspective, const VDB::TFileRevRecord& revision,
                                     const VCM::CFilePath& path, bool bDefault, const VCM::CString& /*strTempDir*/,
                                     int32_t nImage)
{
  // A null connection and one of another class both give null here, and nothing opens.
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(GetConnection());
  if (pProxy == nullptr)
    return;
  VCM::CString strCopy;
  if (!WriteCopy(*this, revision, path, strCopy))
  {
    ReportNoRevision(*pProxy, revision.Revision);
    return;
  }
  const VCM::CString strTitle(wxString::Format(L"Revision %d of '%s'", static_cast<int>(revision.Revision),
                                               static_cast<const wxString&>(path.GetLastItem())));
  pProxy->RunEditor(perspective, strCopy, strTitle, TypeOf(*this, revision), false,
                    bDefault ? VRM::EDITOR_DEFAULT : VRM::EDITOR_CHOOSE, static_cast<VWX::EImageId>(nImage),
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

void CWorkspace::DiffFileRevs(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nFileID, uint32_t nKeyA,
                              uint32_t nRevA, uint32_t nKeyB, uint32_t nRevB, const VCM::CFilePath& path,
                              const CWorkspacePtr& workspace, bool bPreferred)
{
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(GetConnection());
  // The reads below go through this object, so a pointer to another workspace is turned away.
  if (pProxy == nullptr || workspace.GetObject() != this)
    return;
  const VDB::TFileRevRecord a = Kept(*this, nFileID, nKeyA, nRevA);
  const VDB::TFileRevRecord b = Kept(*this, nFileID, nKeyB, nRevB);
  VCM::CString strA;
  VCM::CString strB;
  // Both copies must exist before the comparison starts; a failure names the revision that could
  // not be written.
  if (!WriteCopy(*this, a, path, strA))
    return ReportNoRevision(*pProxy, nRevA);
  if (!WriteCopy(*this, b, path, strB))
    return ReportNoRevision(*pProxy, nRevB);
  const VWX::CDiffHeaders headers(path.GeneratePath(), VCM::CString(wxString::Format(L"Revision %u", nRevA)),
                                  VCM::CString(wxString::Format(L"Revision %u", nRevB)));
  // Each side gets its own type, looked up from its own record, as the two revisions may differ in
  // it.
  pProxy->RunDiff(pParent, perspective, headers, strA, strB, TypeOf(*this, a), TypeOf(*this, b), bPreferred);
}

} // namespace VRW
} // namespace KOLVEX
