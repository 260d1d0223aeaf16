#pragma once
// A combo box on a form, for an enumeration or users field; read-only until its style says otherwise.

#include "VWEWindowCtrl.h"

#include <wx/combobox.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CComboBox : public wxComboBox, public CWindowCtrlBase
{
public:
  static const TPropertyTable atComboBoxPropertyTable[];

  CComboBox(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Combo Box"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_COMBO; }
  VCM::CString GetTitle() override { return L"ComboBox"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxComboBox);
  // The designer's count of combo boxes must not hide the control's count
  // of its items.
  using wxComboBox::GetCount;
};

} // namespace VWE
} // namespace KOLVEX
