#pragma once
// The modal dialog in which one control's properties are edited in a
// property grid. OK refuses an issue field another control already shows,
// applies the values and records them for undo; only OK keeps the dialog's
// geometry.

#include "VCMString.h"
#include "VWEProperties.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

#include <cstdint>

class wxPropertyGrid;

namespace KOLVEX {
namespace VWE {

class CCtrlBase;
class CFrame;

class CPropertiesDlg : public VWX::CDialog
{
public:
  CPropertiesDlg(CFrame* pFrame, CCtrlBase* pCtrl);
  ~CPropertiesDlg() override;

  // Depth first from the control: whether it or a descendant other than the
  // one skipped shows the field, ignoring case, and may not share it.
  static bool IsFieldBeingUsed(CCtrlBase* pCtrl, const VCM::CString& strField, int32_t nSkipId);

  wxPropertyGrid* GetGrid() const { return m_pGrid; }

private:
  void OnOk(wxCommandEvent& event);
  // False after telling the user, when another control shows the field.
  bool CheckField();
  void CreateLayout();

  CFrame* m_pFrame;
  CCtrlBase* m_pCtrl;
  CProperties m_tProperties;
  wxPropertyGrid* m_pGrid;
  VWX::CDlgConfig m_tConfig;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWE
} // namespace KOLVEX
