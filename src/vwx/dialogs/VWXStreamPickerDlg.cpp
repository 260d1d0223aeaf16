#include "VWXStreamPickerDlg.h"

#include "VWXResourceFile.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"StreamSelectionDlg";
const wchar_t PLACEHOLDER[] = L"lstStreams";

} // namespace

CStreamPickerDlg::CStreamPickerDlg(wxWindow* pParent, const VCM::CString& strSettings) : m_tConfig(strSettings, 0, 0)
{
  {
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(RESOURCE);
  }
  m_bLoaded = m_pResource->CreateDialog(this, pParent);
  if (!m_bLoaded)
  {
    wxLogError(L"The dialog '%s' could not be loaded.", RESOURCE);
    return;
  }
  // The resource's ids are numbered afresh each start: bound here.
  Bind(wxEVT_BUTTON, &CStreamPickerDlg::OnOkCmd, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CStreamPickerDlg::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_TREE_ITEM_ACTIVATED, &CStreamPickerDlg::OnDblClick, this);
}

CStreamPickerDlg::~CStreamPickerDlg()
{
  if (m_bLoaded)
    m_tConfig.Finalise(this);
}

void CStreamPickerDlg::Attach(wxWindow* pPicker)
{
  if (!m_bLoaded)
    return;
  CWindow::AttachCtrl(PLACEHOLDER, pPicker);
  Layout();
  m_tConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
}

void CStreamPickerDlg::OnOkCmd(wxCommandEvent& /*event*/)
{
  if (OnOk())
    EndModal(wxID_OK);
}

void CStreamPickerDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

void CStreamPickerDlg::OnDblClick(wxTreeEvent& /*event*/)
{
  if (OnOk())
    EndModal(wxID_OK);
}

} // namespace VWX
} // namespace KOLVEX
