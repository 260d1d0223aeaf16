#pragma once
// A tool bar that serves a view beside it rather than above it in the
// window tree: the view is its sibling, so the tools' commands and
// update-UI queries would never reach it by propagation. It hands them to
// the receiver it was given, else to the view.

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CViewToolbar : public wxToolBar
{
public:
  // Menu and update-UI events go to the receiver, else to the view's
  // handler, whose answer is returned; everything else is the tool bar's.
  bool ProcessEvent(wxEvent& event) override;

protected:
  // A flat horizontal tool bar; the view outlives it, pReceiver may be
  // null.
  CViewToolbar(wxWindow* pParent, wxWindow* pView, wxEvtHandler* pReceiver);

private:
  wxWindow* m_pTarget;
  wxEvtHandler* m_pTargetReceiver;
};

} // namespace VWX
} // namespace KOLVEX
