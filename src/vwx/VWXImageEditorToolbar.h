#pragma once
// The zoom tool bar of the image editor window. The image view is its
// sibling, so the tools' commands and update-UI queries would never reach
// it by propagation: the tool bar hands them to the receiver it was given,
// else to the view.

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CImageEditorCtrl;

class CImageEditorToolbar : public wxToolBar
{
public:
  // pReceiver may be null; the view outlives the tool bar.
  CImageEditorToolbar(wxWindow* pParent, CImageEditorCtrl* pView, bool bLarge, wxEvtHandler* pReceiver);

  bool ProcessEvent(wxEvent& event) override;

private:
  CImageEditorCtrl* m_pView;
  wxEvtHandler* m_pReceiver;
};

} // namespace VWX
} // namespace KOLVEX
