#pragma once
// A notebook of a form: each child panel is one page, in the same order.

#include "VWEWindowCtrl.h"

#include <wx/notebook.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CNotebook : public wxNotebook, public CWindowCtrlBase
{
public:
  static const TPropertyTable atNotebookPropertyTable[];

  CNotebook(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Notebook"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_NOTEBOOK; }
  VCM::CString GetTitle() override { return L"Notebook"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxNotebook);

protected:
  wxSize DoGetBestSize() const override;
};

} // namespace VWE
} // namespace KOLVEX
