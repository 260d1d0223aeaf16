#include "VWXCalendarDlg.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CCalendarDlg::PSZ_RES_ID[] = L"Calendar";

CCalendarDlg::CCalendarDlg(wxWindow* pParent, const wxDateTime& tDate)
  : m_tResource(PSZ_RES_ID), m_pCalendar(nullptr)
{
  m_tResource.CreateDialog(this, pParent);
  // The resource's buttons are bound here, not in the static table: their
  // ids are numbered afresh each time the application starts.
  Bind(wxEVT_BUTTON, &CCalendarDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CCalendarDlg::OnCancel, this, XRCID("btnCancel"));
  m_pCalendar = wxDynamicCast(FindWindow(XRCID("calCalendar")), wxCalendarCtrl);
  if (m_pCalendar != nullptr)
    m_pCalendar->SetDate(tDate);
}

CCalendarDlg::~CCalendarDlg() {}

void CCalendarDlg::OnOK(wxCommandEvent& /*event*/)
{
  EndModal(wxID_OK);
}

void CCalendarDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
