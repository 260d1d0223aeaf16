#include "VWXDeleteStreamDlg.h"

#include <wx/defs.h>
#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

CDeleteStreamDlg::CDeleteStreamDlg(wxWindow* pParent, const VCM::CString& strStreamName)
  : CMessageBox(pParent, CaptionFor(strStreamName),
                L"Deleting a stream will permanently delete any data associated with this stream.",
                wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), ConfirmationFor(strStreamName),
                L"Any pending change reviews or current changes linked to this stream will also be removed.")
{
}

VCM::CString CDeleteStreamDlg::CaptionFor(const VCM::CString& strStreamName)
{
  if (strStreamName.empty())
    return L"Delete Multiple Streams";
  return VCM::CString(wxString::Format(L"Delete Stream '%s'", static_cast<const wxString&>(strStreamName)));
}

VCM::CString CDeleteStreamDlg::ConfirmationFor(const VCM::CString& strStreamName)
{
  if (strStreamName.empty())
    return L"&Permanently delete these streams.";
  return VCM::CString(
    wxString::Format(L"&Permanently delete stream '%s'.", static_cast<const wxString&>(strStreamName)));
}

} // namespace VWX
} // namespace KOLVEX
