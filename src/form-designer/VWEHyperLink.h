#pragma once
// A hyperlink on a form, for a string field; it has only the properties every window has.

#include "VWEWindowCtrl.h"

#include <wx/hyperlink.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CHyperLink : public wxHyperlinkCtrl, public CWindowCtrlBase
{
public:
  CHyperLink(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Hyperlink"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_WINDOW; }
  VCM::CString GetTitle() override { return L"Hyperlink"; }
  bool CanHaveDuplicateField() const override { return true; }

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxHyperlinkCtrl);
};

} // namespace VWE
} // namespace KOLVEX
