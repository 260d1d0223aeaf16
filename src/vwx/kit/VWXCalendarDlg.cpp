#include "VWXCalendarDlg.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CCalendarDlg::PSZ_RES_ID[] = L"Calendar";

wxBEGIN_EVENT_TABLE(CCalendarDlg, CDialog)
  EVT_BUTTON(XRCID("btnOK"), CCalendarDlg::OnOK)
  EVT_BUTTON(XRCID("btnCancel"), CCalendarDlg::OnCancel)
wxEND_EVENT_TABLE()

CCalendarDlg::CCalendarDlg(wxWindow* pParent, const wxDateTime& tDate)
  : m_tResource(PSZ_RES_ID), m_pCalendar(nullptr)
{
  m_tResource.CreateDialog(this, pParent);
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
