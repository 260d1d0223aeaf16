#pragma once
// The tool bar at the top of a diff window. The control it serves is its
// sibling, not its parent, so the tools' commands and update-UI queries
// would never reach it by propagation: the tool bar hands them over.

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CImageDiffCtrl;
class CTextDiffCtrl;
class IToolbarClient;

class CToolbar : public wxToolBar
{
public:
  // The client outlives the tool bar.
  CToolbar(wxWindow* pParent, IToolbarClient* pClient, bool bLargeIcons);
  // The text diff window's: the control's tools and commands.
  CToolbar(wxWindow* pParent, CTextDiffCtrl* pCtrl, bool bLargeIcons);
  // The image diff window's: the two zoom tools.
  CToolbar(wxWindow* pParent, CImageDiffCtrl* pCtrl, bool bLargeIcons);
  ~CToolbar() override;

  // Menu and update-UI events go to the client's handler, whose answer is
  // returned; everything else is the tool bar's own.
  bool ProcessEvent(wxEvent& event) override;

private:
  IToolbarClient* m_pClient;
};

} // namespace VWX
} // namespace KOLVEX
