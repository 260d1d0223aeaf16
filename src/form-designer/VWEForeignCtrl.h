#pragma once
// A placeholder on a form for a view the form's host fills in: the issue's
// change history, its attached files, or another named one. In the designer
// it is a blue rectangle.

#include "VWEWindowCtrl.h"

#include <wx/window.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CForeignCtrl : public wxWindow, public CWindowCtrlBase
{
public:
  static const TPropertyTable atForeignCtrlPropertyTable[];

  // An empty name is left for the tree to generate.
  CForeignCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strName);

  VCM::CString GetTreeText() override;
  VWX::EImageId GetTreeImage() override { return IMG_FORM_WINDOW; }
  VCM::CString GetTitle() override { return L"Unknown"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxWindow);
};

} // namespace VWE
} // namespace KOLVEX
