#include "VWXGotoLineDlg.h"

#include "VWXHelpDefsHelper.h"
#include "VWXKitHost.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 6;
const int HELP_SECTION = 2;

} // namespace

const wchar_t CGotoLineDlg::PSZ_RES_ID[] = L"GotoLine";

wxBEGIN_EVENT_TABLE(CGotoLineDlg, CDialog)
  EVT_HELP(wxID_ANY, CGotoLineDlg::OnHelp)
wxEND_EVENT_TABLE()

CGotoLineDlg::CGotoLineDlg(wxWindow* pParent) : m_tResource(PSZ_RES_ID), m_nMaxLine(0), m_strLine(L"1")
{
  if (!m_tResource.CreateDialog(this, pParent))
    return;
  // The resource's buttons are bound here, not in the static table: their
  // ids are numbered afresh each time the application starts.
  Bind(wxEVT_BUTTON, &CGotoLineDlg::OnOk, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CGotoLineDlg::OnCancel, this, XRCID("btnCancel"));
  if (wxTextCtrl* pLine = wxDynamicCast(FindWindow(XRCID("edtLineNo")), wxTextCtrl))
    pLine->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_strLine));
  if (wxButton* pOK = wxDynamicCast(FindWindow(XRCID("btnOK")), wxButton))
    pOK->SetDefault();
}

CGotoLineDlg::~CGotoLineDlg() {}

void CGotoLineDlg::SetLine(int nLine, int nMaxLine)
{
  m_strLine = wxString::Format(L"%d", nLine);
  m_nMaxLine = static_cast<unsigned int>(nMaxLine);
  // A dialog on the screen shows the number at once; one still to be
  // shown takes it when the modal run starts.
  if (IsShown())
    TransferDataToWindow();
}

long CGotoLineDlg::GetLine() const
{
  const wxCharBuffer tText = m_strLine.mb_str(wxConvLibc);
  return tText.data() != nullptr ? std::strtol(tText.data(), nullptr, 10) : 0;
}

void CGotoLineDlg::OnOk(wxCommandEvent& /*event*/)
{
  if (!TransferDataFromWindow())
    return;
  const long nLine = GetLine();
  if (nLine > 0 && (m_nMaxLine == 0 || static_cast<unsigned long>(nLine) <= m_nMaxLine))
  {
    EndModal(wxID_OK);
    return;
  }
  const VCM::CString strMessage(m_nMaxLine != 0
                                  ? wxString::Format(L"You must provide a valid line number (1-%d)",
                                                     static_cast<int>(m_nMaxLine))
                                  : wxString(L"You must provide a valid line number"));
  CKitHost::DisplayMessage(strMessage, wxOK | wxICON_ERROR, nullptr, VCM::CString(), VCM::CString());
}

void CGotoLineDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

void CGotoLineDlg::OnHelp(wxHelpEvent& /*event*/)
{
  CKitHost::LaunchHelp(
    CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#go-to-line"));
}

} // namespace VWX
} // namespace KOLVEX
