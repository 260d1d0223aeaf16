#pragma once
// A window of its own for one node's view, beside the main window. It
// registers with the main frame when made, tells it when it is activated or
// deactivated, and unregisters as it closes; from then on it counts as
// closed until it is deleted. It has a status bar of its own, which takes
// the status texts while it is the active floating frame, and remembers its
// place and size per kind of window it shows. It is a perspective too, of
// its own kind, and shows one window in its container panel; its commands
// take the main window's routing. A modal one disables the other windows
// and can hold its caller in a loop of its own until it is closed and no
// command runs in the background.

#include "VWXFrameCmn.h"
#include "VWXNodePtr.h"
#include "VWXPerspective.h"
#include "VWXWndLaunchMode.h"

#include <functional>
#include <memory>

class wxActivateEvent;
class wxCloseEvent;
class wxIdleEvent;
class wxWindowDisabler;

namespace KOLVEX {
namespace VWX {

class CDiffStatusbar;
class CDlgConfig;

class CFloatingFrame : public CFrameCmn, public CPerspective
{
public:
  // A modal frame runs a modal loop of its own for a hosted dialog.
  explicit CFloatingFrame(bool bModal);
  ~CFloatingFrame() override;

  bool IsModal() const { return m_bModal; }
  bool IsClosed() const { return m_bClosed; }
  bool IsClosing() const { return m_bClosing; }
  bool IsInModalLoop() const { return m_bInModalLoop; }
  CDiffStatusbar* GetDiffStatusBar() const { return m_pStatusBar; }
  // Null until the frame was first sized.
  const CDlgConfig* GetDlgConfig() const { return m_pDlgConfig.get(); }
  // The node whose window it shows.
  CNodePtr GetNode() const override { return GetDisplayNode(); }
  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }

  using CPerspective::OpenRawWnd;
  using CPerspective::OpenWndDetail;
  // Shows the node's window, titled with the node's title.
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags) override;
  void OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow, const VCM::CString& strTitle,
                     const VCM::CString& strToolTip, EImageId nImage) override;
  void OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow, const VCM::CString& strTitle,
                  const VCM::CString& strToolTip, EImageId nImage) override;
  // Moves the window into the frame and shows it there, under the title.
  void OpenRawWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail, CNodePtr node);
  // A window leaving its tab or perspective for a new frame of its own, raised
  // at the next idle pass.
  static CFloatingFrame* FloatWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail);
  // Runs fnShow with a new frame for what it shows. A frame left without a
  // window (an external program showed it, or nothing did) is destroyed
  // rather than staying behind hidden.
  static void ShowInNewFrame(const std::function<void(CFloatingFrame&)>& fnShow);
  // Closing the shown window closes the frame.
  bool CloseWindow(wxWindow* pWindow) override;
  void HandleClose(wxCloseEvent& event) override;

  using CFrameCmn::SetInitialSize;
  // Before the first show: the place and size saved for the kind of window
  // shown, or the generic ones.
  void PlaceBeforeFirstShow();
  // Returns once the frame is gone, hidden or closed and no command runs
  // in the background.
  void FakeModalLoop();

  bool ProcessEvent(wxEvent& event) override;

private:
  static wxWindow* GetParentFrame();
  void Unregister();
  void ShowOpened();

  void OnCmd(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  void DestroyUnlessYielding();

  CDiffStatusbar* m_pStatusBar;
  std::unique_ptr<CDlgConfig> m_pDlgConfig;
  bool m_bClosing;
  bool m_bClosed;
  // The frame's deletion is asked for after the idle pass.
  bool m_bDestroyAsked = false;
  bool m_bInModalLoop;
  std::unique_ptr<wxWindowDisabler> m_pDisabler;
  bool m_bModal;
  bool m_bRegistered;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
