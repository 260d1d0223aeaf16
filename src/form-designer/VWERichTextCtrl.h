/*
 * Makes the toolkit's rich text editor a control of the form designer: one object is both the live
 * window and the designed control. Its properties are handed out and taken back through a pair of
 * overrides that share one static table.
 */
#pragma once
// A rich text control on a form, for a string field.

#include "VWEWindowCtrl.h"

#include <wx/richtext/richtextctrl.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CRichTextCtrl : public wxRichTextCtrl, public CWindowCtrlBase
{
public:
  static const TPropertyTable atRichTextCtrlPropertyTable[];

  CRichTextCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override { return L"Rich Text Control"; }
  VWX::EImageId GetTreeImage() override { return IMG_FORM_TEXT; }
  VCM::CString GetTitle() override { return L"Rich Text"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxRichTextCtrl);

protected:
  wxSize DoGetBestSize() const override;
};

} // namespace VWE
} // namespace KOLVEX
