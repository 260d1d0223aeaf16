#pragma once
// A list control on a form, for an enumeration or users field.

#include "VWEWindowCtrl.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CListCtrl : public wxListCtrl, public CWindowCtrlBase
{
public:
  static const TPropertyTable atListCtrlPropertyTable[];

  CListCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"List Control"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_LIST; }
  VCM::CString GetTitle() override { return L"ListCtrl"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxListCtrl);
};

} // namespace VWE
} // namespace KOLVEX
