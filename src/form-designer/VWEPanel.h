#pragma once
// A panel of a form: the form's root, or a page of a notebook, or a
// container in a sizer. It holds one sizer, and it draws the frame that
// marks the canvas's selected control when that control's window is its own
// child.

#include "VWEWindowCtrl.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWE {

class CDisplayPanel;

class CPanel : public wxPanel, public CWindowCtrlBase
{
public:
  static const TPropertyTable atPanelPropertyTable[];

  // Without a parent control the panel is the form's root on the canvas.
  CPanel(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent);

  VCM::CString GetTreeText() override;
  VWX::EImageId GetTreeImage() override { return IMG_FORM_WINDOW; }
  VCM::CString GetTitle() override { return L"Panel"; }
  void GetProperties(CProperties& properties) override;
  void UpdateFromProperties(CProperties& properties) override;

  bool IsNotebookPage() const;
  void OnPaint(wxPaintEvent& event);

  // True only while the panel handles a paint event; one arriving meanwhile
  // is only skipped.
  bool m_bInPaint;

  KOLVEX_VWE_WINDOW_CTRL_MEMBERS(wxPanel);

private:
  wxString GetTabText() const;
  bool SetTabText(const wxString& strText);
};

} // namespace VWE
} // namespace KOLVEX
