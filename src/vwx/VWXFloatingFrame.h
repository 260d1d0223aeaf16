#pragma once
// A window of its own for one node's view, beside the main window. It
// registers with the main frame when made, tells it when it is activated or
// deactivated, and unregisters as it closes; from then on it counts as
// closed until it is deleted. It has a status bar of its own, which takes
// the status texts while it is the active floating frame. It is a
// perspective too, of its own kind, and shows one window in its container
// panel.

#include "VWXFrameCmn.h"
#include "VWXNodePtr.h"
#include "VWXPerspective.h"
#include "VWXWndLaunchMode.h"

class wxActivateEvent;
class wxCloseEvent;

namespace KOLVEX {
namespace VWX {

class CDiffStatusbar;

class CFloatingFrame : public CFrameCmn, public CPerspective
{
public:
  // A modal frame runs a modal loop of its own for a hosted dialog.
  explicit CFloatingFrame(bool bModal);
  ~CFloatingFrame() override;

  bool IsModal() const { return m_bModal; }
  bool IsClosed() const { return m_bClosed; }
  CDiffStatusbar* GetDiffStatusBar() const { return m_pStatusBar; }
  // The node whose window it shows.
  CNodePtr GetNode() const override { return GetDisplayNode(); }
  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
  // Shows the node's window, titled with the node's title.
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags) override;
  // Moves the window into the frame and shows it there, under the title.
  void OpenRawWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail, CNodePtr node);

private:
  void OnActivate(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  void Unregister();

  bool m_bModal;
  bool m_bClosed;
  CDiffStatusbar* m_pStatusBar;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
