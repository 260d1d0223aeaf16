#pragma once
// A label on a form. Its alignment and resizing show on the canvas only: the form's text keeps no style for it.

#include "VWEWindowCtrl.h"

#include <wx/stattext.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CStaticText : public wxStaticText, public CWindowCtrlBase
{
public:
  static const TPropertyTable atStaticTextPropertyTable[];

  CStaticText(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strLabel);

  VCM::CString GetTreeText() override;
  VWX::EImageId GetTreeImage() override { return IMG_FORM_STATIC; }
  VCM::CString GetTitle() override { return L"Static Text"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxStaticText);
};

} // namespace VWE
} // namespace KOLVEX
