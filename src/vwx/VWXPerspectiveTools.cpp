// The built-in editor and diff window of a perspective. The windows
// themselves come with the diff and editor windows; until then the user is
// told in the log that the built-in tool cannot open the file, instead of
// nothing happening.

#include "VWXPerspective.h"

#include "VWXApplication.h"
#include "VWXDiffHeaders.h"
#include "VWXFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

void ReportUnavailable(const VCM::CString& strWhat)
{
  if (CFrame* pFrame = wxGetApp().GetFrame())
    pFrame->DisplayWarningMsg(strWhat);
}

} // namespace

void CPerspective::OpenEditor(VRM::IConnectionProxyBase*, const VCM::CString&, const VCM::CString& strPath,
                              const VDB::TMIMERecord&, bool, EImageId, VRW::TObjectRef<VRW::CWorkspace>,
                              const VCM::CFilePath&, CMappingNodeFactory*)
{
  ReportUnavailable(VCM::CString(wxString("The built-in editor cannot open ") + strPath));
}

void CPerspective::DisplayDiffWindow(VRM::IConnectionProxyBase*, VFH::CReadStream*, const VCM::CString&,
                                     VFH::CReadStream*, const VCM::CString&, const VDB::TMIMERecord&,
                                     const VDB::TMIMERecord&, const CDiffHeaders& headers)
{
  ReportUnavailable(VCM::CString(wxString("The built-in diff window cannot show ") + headers.GetTitle()));
}

} // namespace VWX
} // namespace KOLVEX
