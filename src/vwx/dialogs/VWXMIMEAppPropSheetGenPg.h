#pragma once
// The General page of the application properties: the record's fields in
// a two-column grid, the program chosen through a file dialog, the three
// texts limited to ASCII.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

class wxCommandEvent;

namespace KOLVEX {
namespace VWX {

class CMIMEAppPropSheet;

class CMIMEAppPropSheetGenPg : public CPropertySheetPageBase
{
public:
  explicit CMIMEAppPropSheetGenPg(CMIMEAppPropSheet* pSheet);
  ~CMIMEAppPropSheetGenPg() override;

  void OnCreateControls(wxSizer* pSizer) override;
  // The "..." button: a program for the path field, the other fields as
  // typed.
  void OnFind(wxCommandEvent& event);

  CMIMEAppPropSheet* m_pSheet;
  VCM::CString m_strName;
  VCM::CString m_strPath;
  VCM::CString m_strParams;
  bool m_bDefault;
  bool m_bQuotes;

  // The file dialog's texts.
  static const wchar_t PSZ_FIND_MESSAGE[];
  static const wchar_t PSZ_FIND_WILDCARD[];

private:
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
