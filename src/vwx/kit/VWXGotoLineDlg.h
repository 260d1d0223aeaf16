#pragma once
// Asks for the number of a line to go to. OK ends the dialog only on a
// number from 1 up to the bound (any positive number without one); on
// anything else it says what is accepted and stays open.

#include "VWXDialog.h"
#include "VWXResourceFile.h"

#include <wx/string.h>

class wxHelpEvent;

namespace KOLVEX {
namespace VWX {

class CGotoLineDlg : public CDialog
{
public:
  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];

  // Without its resource the dialog has no window, and ShowModal answers
  // wxID_CANCEL at once.
  explicit CGotoLineDlg(wxWindow* pParent);
  ~CGotoLineDlg() override;

  // The number shown and the highest accepted; 0 accepts any.
  void SetLine(int nLine, int nMaxLine);
  // The text read as a decimal number the C library's way: leading blanks
  // and a sign allowed, reading stops at the first other character, no
  // digits give 0.
  long GetLine() const;

  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  // F1: the page on going to a line.
  void OnHelp(wxHelpEvent& event);

private:
  CResourceFile m_tResource;
  unsigned int m_nMaxLine;
  wxString m_strLine;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
