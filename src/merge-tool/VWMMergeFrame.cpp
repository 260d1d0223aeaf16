#include "VWMMergeFrame.h"

#include "KVXBaseException.h"
#include "VFHFileWriteStream.h"
#include "VFHReadStream.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWM {

namespace {

// The streams of a text type deliver the wide form.
wxString ReadText(VFH::CReadStream* pStream)
{
  std::string strBytes;
  char aBlock[4096];
  unsigned int nRead = 0;
  while (pStream != nullptr && (nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
    strBytes.append(aBlock, nRead);
  return wxString(reinterpret_cast<const wchar_t*>(strBytes.data()), strBytes.size() / sizeof(wchar_t));
}

wxTextCtrl* AddPane(wxWindow* pParent, wxSizer* pSizer, const wxString& strLabel, const wxString& strText,
                    long nStyle)
{
  wxBoxSizer* pColumn = new wxBoxSizer(wxVERTICAL);
  pColumn->Add(new wxStaticText(pParent, wxID_ANY, strLabel), 0, wxBOTTOM, 4);
  wxTextCtrl* pText = new wxTextCtrl(pParent, wxID_ANY, strText, wxDefaultPosition, wxSize(320, 240),
                                     wxTE_MULTILINE | wxTE_DONTWRAP | nStyle);
  pColumn->Add(pText, 1, wxEXPAND);
  pSizer->Add(pColumn, 1, wxEXPAND | wxALL, 4);
  return pText;
}

} // namespace

CMergeFrame::CMergeFrame(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                         VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                         const VDB::TMIMERecord& fileType, const CMergeHeaders& headers, bool)
  : wxDialog(pParent, wxID_ANY, headers.GetTitle(), wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_strResultPath(strResultPath), m_tFileType(fileType), m_pResult(nullptr), m_bSaved(false)
{
  const wxString strBase = ReadText(pBase);
  const wxString strFile1 = ReadText(pFile1);
  const wxString strFile2 = ReadText(pFile2);
  wxBoxSizer* pSources = new wxBoxSizer(wxHORIZONTAL);
  AddPane(this, pSources, "Base", strBase, wxTE_READONLY);
  AddPane(this, pSources, headers.GetFile1Header(), strFile1, wxTE_READONLY);
  AddPane(this, pSources, headers.GetFile2Header(), strFile2, wxTE_READONLY);
  wxBoxSizer* pResult = new wxBoxSizer(wxHORIZONTAL);
  m_pResult = AddPane(this, pResult, "Result", strFile1, 0);
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  pTop->Add(pSources, 1, wxEXPAND);
  pTop->Add(pResult, 1, wxEXPAND);
  wxStdDialogButtonSizer* pButtons = new wxStdDialogButtonSizer;
  pButtons->AddButton(new wxButton(this, wxID_SAVE));
  pButtons->AddButton(new wxButton(this, wxID_CANCEL, "Close"));
  pButtons->Realize();
  pTop->Add(pButtons, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(pTop);
  Bind(wxEVT_BUTTON, &CMergeFrame::OnSave, this, wxID_SAVE);
}

CMergeFrame::~CMergeFrame() {}

void CMergeFrame::OnSave(wxCommandEvent&)
{
  VFH::CFileWriteStream file;
  if (!file.Open(m_strResultPath, VFH::CFileWriteStream::OPEN_TEXT, 0644))
  {
    wxMessageBox(wxString("The merged file cannot be written: ") + m_strResultPath, "Kolvex", wxOK | wxICON_ERROR,
                 this);
    return;
  }
  // A full disk must not pass for a saved merge.
  try
  {
    file.SetEncoding(VFH::encWide, m_tFileType.GetEncodingType());
    const wxString strText = m_pResult->GetValue();
    file.WriteLine(strText.wc_str(), strText.length(), false);
    file.Close();
  }
  catch (const EBaseException& e)
  {
    wxMessageBox(e.GetErrorMessage(), "Kolvex", wxOK | wxICON_ERROR, this);
    return;
  }
  m_bSaved = true;
  EndModal(wxID_OK);
}

} // namespace VWM
} // namespace KOLVEX
