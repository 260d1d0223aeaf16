#pragma once
// A window of its own for one node's view, beside the main window. It
// registers with the main frame when made, tells it when it is activated or
// deactivated, and unregisters as it closes; from then on it counts as
// closed until it is deleted. It has a status bar of its own, which takes
// the status texts while it is the active floating frame.

#include "VWXFrameCmn.h"
#include "VWXNodePtr.h"
#include "VWXWndLaunchMode.h"

class wxActivateEvent;
class wxCloseEvent;

namespace KOLVEX {
namespace VWX {

class CDiffStatusbar;

class CFloatingFrame : public CFrameCmn
{
public:
  // A modal frame runs a modal loop of its own for a hosted dialog.
  explicit CFloatingFrame(bool bModal);
  ~CFloatingFrame() override;

  bool IsModal() const { return m_bModal; }
  bool IsClosed() const { return m_bClosed; }
  CDiffStatusbar* GetDiffStatusBar() const { return m_pStatusBar; }
  // The node whose window it shows.
  CNodePtr GetNode() const { return m_tNode; }
  // Shows the node's window, titled with the node's tree text.
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags);

private:
  void OnActivate(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  void Unregister();

  bool m_bModal;
  bool m_bClosed;
  CDiffStatusbar* m_pStatusBar;
  CNodePtr m_tNode;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
