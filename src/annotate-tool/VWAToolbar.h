#pragma once
// The annotate window's toolbar. It only routes: every tool's command and
// every tool's update request goes to the annotate text window's handler,
// and nothing else on the way sees them; other events (the view selector's
// choice) climb to the frame as usual.

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWA {

class CAnnotateWnd;

class CToolbar : public wxToolBar
{
public:
  CToolbar(wxWindow* pParent, CAnnotateWnd* pWindow, bool bBigImages);

  bool ProcessEvent(wxEvent& event) override;

private:
  CAnnotateWnd* m_pWindow;
};

} // namespace VWA
} // namespace KOLVEX
