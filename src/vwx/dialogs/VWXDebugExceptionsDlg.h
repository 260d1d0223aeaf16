#pragma once
// The developer's dialog over the engine's fault-injection switches: which
// operations throw, and after a hit count or at random. It shows the
// switches as they are and sets them on OK; Cancel leaves them alone. No
// menu or command of the client opens it.

#include "VCMString.h"
#include "VWXDialog.h"

namespace KOLVEX {
namespace VWX {

class CDebugExceptionsDlg : public CDialog
{
public:
  explicit CDebugExceptionsDlg(wxWindow* pParent);
  ~CDebugExceptionsDlg() override;

  void OnOk(wxCommandEvent& event);

  // The leading decimal number of a field's text, as strtol reads it from
  // the text's multibyte form in the C locale; 0 without one or when the
  // text does not convert, and held to the range of an int.
  static int ParseNumber(const wxString& strText);

private:
  void BuildLayout();

  bool m_bOnDBRead;
  bool m_bOnDBAdd;
  bool m_bOnDBDelete;
  bool m_bOnDBUpdate;
  bool m_bOnServerDisconnected;
  bool m_bOnCount;
  bool m_bAtRandom;
  VCM::CString m_strCount;
  VCM::CString m_strRndPercent;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
