#pragma once
// A push button on a form. It may show a field another control shows as well.

#include "VWEWindowCtrl.h"

#include <wx/button.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CButton : public wxButton, public CWindowCtrlBase
{
public:
  static const TPropertyTable atButtonPropertyTable[];

  CButton(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Button"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_WINDOW; }
  VCM::CString GetTitle() override { return L"Button"; }
  bool CanHaveDuplicateField() const override { return true; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxButton);
};

} // namespace VWE
} // namespace KOLVEX
