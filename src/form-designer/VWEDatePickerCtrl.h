#pragma once
// A date picker on a form, for a date field.

#include "VWEWindowCtrl.h"

#include <wx/datectrl.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CDatePickerCtrl : public wxDatePickerCtrl, public CWindowCtrlBase
{
public:
  static const TPropertyTable atDatePickerCtrlPropertyTable[];

  CDatePickerCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Date Picker"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_DATE; }
  VCM::CString GetTitle() override { return L"DatePicker"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxDatePickerCtrl);
};

} // namespace VWE
} // namespace KOLVEX
