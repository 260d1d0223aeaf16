#pragma once
// A check box on a form, for a yes/no field; it has only the properties every window has.

#include "VWEWindowCtrl.h"

#include <wx/checkbox.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CCheckBox : public wxCheckBox, public CWindowCtrlBase
{
public:
  CCheckBox(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strLabel);

  VCM::CString GetTreeText() override { return L"CheckBox"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_CHECKBOX; }
  VCM::CString GetTitle() override { return L"CheckBox"; }

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxCheckBox);
};

} // namespace VWE
} // namespace KOLVEX
