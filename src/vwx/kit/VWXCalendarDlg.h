#pragma once
// A month calendar set to one date, with OK and Cancel. The chosen date is
// read from the calendar control by a caller that needs it.

#include "VWXDialog.h"
#include "VWXResourceFile.h"

#include <wx/calctrl.h>
#include <wx/datetime.h>


namespace KOLVEX {
namespace VWX {

class CCalendarDlg : public CDialog
{
public:
  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];

  // Without its resource the dialog has no window, and ShowModal answers
  // wxID_CANCEL at once.
  CCalendarDlg(wxWindow* pParent, const wxDateTime& tDate);
  ~CCalendarDlg() override;

  wxCalendarCtrl* GetCalendar() const { return m_pCalendar; }

  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

private:
  CResourceFile m_tResource;
  wxCalendarCtrl* m_pCalendar;
};

} // namespace VWX
} // namespace KOLVEX
