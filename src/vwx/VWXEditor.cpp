/*
 * Shows a text or the contents of a file in a read-only, multi-line text control. A text is passed
 * to the control as it is built, while the two constructors that take a path build an empty
 * control and let LoadFile read the whole file and decode it. A file that can't be read leaves the
 * control empty and sends a warning through the main frame.
 */
#include "VWXEditor.h"

#include "VRWWorkspace.h"
#include "VWXFrame.h"

#include <wx/ffile.h>

namespace KOLVEX {
namespace VWX {

namespace {

const long EDITOR_STYLE = wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_NONE;

// Text not in UTF-8 is shown as Latin-1 rather than not at all.
wxString DecodeText(const wxCharBuffer& tBytes, size_t nLength)
{
  wxString strText = wxString::FromUTF8(tBytes.data(), nLength);
  // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so empty text from a
  // non-empty file means that the decoding failed; a file of 0 bytes stays empty.
  if (strText.empty() && nLength > 0)
    strText = wxString(tBytes.data(), wxConvISO8859_1, nLength);
  return strText;
}

} // namespace

CEditor::CEditor(CPerspectivePtr perspective, const VCM::CString& strText, bool, const VCM::CString& strName)
  : wxTextCtrl(perspective.GetContainingWnd(), wxID_ANY, strText, wxDefaultPosition, wxDefaultSize, EDITOR_STYLE,
               wxDefaultValidator, L"Editor"),
    IWndDetail(perspective, WND_TYPE_EDITOR, false), m_strName(strName)
{
}

CEditor::CEditor(wxWindow* pParent, CPerspectivePtr perspective, const VCM::CString&, const VCM::CString& strPath,
                 VFH::TEncoding, bool, bool)
  : wxTextCtrl(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, EDITOR_STYLE, wxDefaultValidator,
               L"Editor"),
    IWndDetail(perspective, WND_TYPE_EDITOR, false), m_strName(strPath)
{
  LoadFile(strPath);
}

CEditor::CEditor(CPerspectivePtr perspective, VRM::IConnectionProxyBase*, const VCM::CString&,
                 const VCM::CString& strPath, const VDB::TMIMERecord&, bool, bool, VRW::TObjectRef<VRW::CWorkspace>,
                 const VCM::CFilePath&, CMappingNodeFactory*)
  : wxTextCtrl(perspective.GetContainingWnd(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               EDITOR_STYLE, wxDefaultValidator, L"Editor"),
    IWndDetail(perspective, WND_TYPE_EDITOR, false), m_strName(strPath)
{
  LoadFile(strPath);
}

void CEditor::LoadFile(const VCM::CString& strPath)
{
  wxFFile tFile;
  wxString strText;
  {
    // wxFFile logs its own errors. They are muted here because the warning below the block reports
    // the failure once.
    wxLogNull tQuiet;
    if (tFile.Open(strPath, L"rb"))
    {
      const wxFileOffset nLength = tFile.Length();
      wxCharBuffer tBytes(nLength > 0 ? static_cast<size_t>(nLength) : 0);
      // Length gives -1 on failure and Read may deliver fewer bytes than asked for; only a
      // complete read is shown.
      if (nLength >= 0 && tFile.Read(tBytes.data(), static_cast<size_t>(nLength)) == static_cast<size_t>(nLength))
      {
        ChangeValue(DecodeText(tBytes, static_cast<size_t>(nLength)));
        return;
      }
    }
  }
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(wxString::Format(L"The file '%s' could not be read.", wxString(strPath)));
}

} // namespace VWX
} // namespace KOLVEX
