/*
 * Hosts one CDiff panel in a top-level dialog and lets it fill the client area. The constructor
 * hands the streams, names and file types straight on to the panel, and later calls such as
 * EnsureLinesVisible are forwarded to it. The configuration object spans the dialog's life:
 * Show(true) initialises it before the window appears, and the destructor finalises it.
 */
#include "VWXSCCDiff.h"

#include "VWXDiff.h"
#include "VWXDiffHeaders.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SETTINGS_GROUP[] = L"SCC Diff";
const int ID_CLOSE = 20107;
const long DIALOG_STYLE = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER;

} // namespace

wxIMPLEMENT_CLASS(CSCCDiff, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CSCCDiff, CDialog)
  EVT_MENU(ID_CLOSE, CSCCDiff::OnCloseCommand)
wxEND_EVENT_TABLE()
// clang-format on

CSCCDiff::CSCCDiff(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pLeftStream,
                   const VCM::CString& strLeftName, VFH::CReadStream* pRightStream, const VCM::CString& strRightName,
                   const VDB::TMIMERecord& leftType, const VDB::TMIMERecord& rightType, const CDiffHeaders& headers,
                   bool bLargeToolbar)
  : CDialog(pParent, wxID_ANY, headers.GetTitle(), wxDefaultPosition, wxDefaultSize, DIALOG_STYLE,
            VCM::CString(L"dialogBox")),
    m_pDiff(nullptr), m_pSizer(new wxBoxSizer(wxVERTICAL)), m_tConfig(VCM::CString(SETTINGS_GROUP), 0, 0)
{
  // The dialog is the panel's parent window, so wxWidgets deletes the panel with it and the
  // destructor must not.
  m_pDiff = new CDiff(this, pConnection, pLeftStream, strLeftName, pRightStream, strRightName, leftType, rightType,
                      headers, bLargeToolbar, 0);
  m_pSizer->Add(m_pDiff, 1, wxEXPAND);
  SetSizer(m_pSizer);
}

CSCCDiff::~CSCCDiff()
{
  m_tConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
}

bool CSCCDiff::Show(bool bShow)
{
  // Hiding leaves the configuration alone; only a real show initialises it.
  if (bShow)
    m_tConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
  return CDialog::Show(bShow);
}

void CSCCDiff::EnsureLinesVisible(unsigned int nFirst, unsigned int nCount)
{
  if (m_pDiff != nullptr)
    m_pDiff->EnsureLinesVisible(nFirst, nCount);
}

void CSCCDiff::OnCloseCommand(wxCommandEvent& /*event*/)
{
  // true forces the close, so a close handler cannot veto it.
  Close(true);
}

} // namespace VWX
} // namespace KOLVEX
