#pragma once
// The page of "My Tasks Options": a pair of radio buttons (show, hide) and
// a count field for each of the six sections, in the order the home pages
// list them.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

class wxCommandEvent;
class wxRadioButton;
class wxTextCtrl;

namespace KOLVEX {
namespace VRO {
class COptionsConfig;
}
namespace VWX {

class CMyTasksPspOptionsPropSheet;

class CMyTasksPspOptionsPropSheetCountPg : public CPropertySheetPageBase
{
public:
  static const int SECTIONS = 6;

  explicit CMyTasksPspOptionsPropSheetCountPg(CMyTasksPspOptionsPropSheet* pSheet);
  ~CMyTasksPspOptionsPropSheetCountPg() override;

  void DoOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;
  // Reads the stored sections and binds the controls to them.
  void OnCreateControls() override;

private:
  struct TControls
  {
    wxRadioButton* pShow = nullptr;
    wxRadioButton* pHide = nullptr;
    wxTextCtrl* pCount = nullptr;
  };
  bool FindControls();
  void Bind(int nSection);
  void Store(VRO::COptionsConfig& options, int nSection);
  void OnRadioButton(wxCommandEvent& event);

  CMyTasksPspOptionsPropSheet* m_pSheet;
  bool m_abShow[SECTIONS];
  VCM::CString m_astrCount[SECTIONS];
  TControls m_aControls[SECTIONS];

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
