#pragma once
// A perspective in a panel inside a host program's window, where no frame
// of the client surrounds it: outside the full client its commands take the
// main window's routing, and it updates its controls from its own idle
// turns. It goes once its own window is destroyed. The client tests windows
// for being one.

#include "VWXPerspective.h"

#include <wx/panel.h>

class wxIdleEvent;
class wxWindowDestroyEvent;

namespace KOLVEX {
namespace VWX {

class CEmbeddedPanel : public wxPanel, public CPerspective
{
public:
  CEmbeddedPanel();
  explicit CEmbeddedPanel(wxWindow* pParent);

  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
  bool ProcessEvent(wxEvent& event) override;

private:
  void OnCmd(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);

  wxDECLARE_DYNAMIC_CLASS(CEmbeddedPanel);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
