#pragma once
// One stored form of an issue type as a sheet page: the form's controls at
// their stored positions, without a sizer, each bound to an issue field,
// filled from the issue (or the fields' defaults for a new one) and read
// back and checked against the field's limits at OK time.

#include "VCMMap.h"
#include "VROIssue.h"
#include "VROIssueForm.h"
#include "VROIssueFormCtrl.h"
#include "VROIssueState.h"
#include "VRWObjectInvokeRef.h"
#include "VWXPropertySheetPageBase.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VRM {
class CConnection;
}
namespace VRO {
struct TIssueField;
}
namespace VWX {

class CReposNodeFactory;
class CUserIssuePropSheet;

class CUserIssuePropSheetPg : public CPropertySheetPageBase
{
public:
  struct TCtrlData
  {
    TCtrlData() : nKind(0), pCtrl(nullptr) {}
    uint32_t nKind;
    wxWindow* pCtrl;
    wxString strFieldName;
  };

  CUserIssuePropSheetPg(CUserIssuePropSheet* pSheet, CReposNodeFactory* pFactory, const VRO::TIssueForm& form,
                        const VRO::TIssue& issue, bool bReadOnly);
  ~CUserIssuePropSheetPg() override;

  bool OnOk() override;
  void OnCreateControls() override;
  bool UseSizer() const override { return false; }

  // Null for the kinds that make nothing.
  wxWindow* CreateCtrl(const VRO::TIssueFormCtrl& ctrl);
  // A pair with bit 15 set in either value is dialog units of the window;
  // the tenths flag then divides the pixels by 10.
  static void ConvertControlPositionToPixels(wxWindow* pWnd, wxPoint& point, bool bTenths);
  static void ConvertControlSizeToPixels(wxWindow* pWnd, wxSize& size, bool bTenths);

  const VCM::CMap<unsigned int, wxString>& GetValues() const { return m_mapValues; }
  const VCM::CMap<unsigned int, TCtrlData>& GetControls() const { return m_mapControls; }
  const VRO::TIssueForm& GetForm() const { return m_tForm; }

protected:
  // The form's size once its controls are made: the book asks its pages'
  // best sizes for its own least, and a page without a sizer would answer
  // the box around its controls, however far the form placed them.
  wxSize DoGetBestSize() const override;

private:
  typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

  TConnection Connection() const;
  wxWindow* MakeCtrl(const VRO::TIssueFormCtrl& ctrl, const wxPoint& point, const wxSize& size, long nStyle);
  void Fill(uint32_t nKind, wxWindow* pCtrl, const VRO::TIssueFormCtrl& ctrl, const VRO::TIssueField& field,
            wxString strValue);
  void Style(wxWindow* pCtrl, const VRO::TIssueFormCtrl& ctrl) const;
  bool IsModifiable(unsigned int nFieldID) const;
  // The value of a bound control as text.
  static wxString ReadValue(const TCtrlData& data);
  // The message of a value outside the field's limits; empty when it fits.
  static wxString CheckValue(const VRO::TIssueField& field, const wxString& strValue);

  VCM::CMap<unsigned int, wxString> m_mapValues;
  VCM::CMap<unsigned int, TCtrlData> m_mapControls;
  CReposNodeFactory* m_pFactory;
  VRO::TIssueForm m_tForm;
  VRO::TIssue m_tIssue;
  VRO::TIssueState m_tState;
  bool m_bReadOnly;
};

} // namespace VWX
} // namespace KOLVEX
