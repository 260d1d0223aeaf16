#pragma once
// An edit control on a form, single- or multi-line: both are of the one kind and told apart by their style.

#include "VWEWindowCtrl.h"

#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CTextCtrl : public wxTextCtrl, public CWindowCtrlBase
{
public:
  static const TPropertyTable atTextCtrlPropertyTable[];

  CTextCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, bool bMultiLine);

  VCM::CString GetTreeText() override { return L"Edit Control"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_TEXT; }
  VCM::CString GetTitle() override { return L"Text"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxTextCtrl);
};

} // namespace VWE
} // namespace KOLVEX
