/*
 * Runs a separate top-level window that shows one node's view or one raw window. The frame
 * registers with the main frame as it is built, reports its activation there, and unregisters
 * once, either on closing or in the destructor. Calls to the main frame are guarded, since there
 * may be none.
 */
#include "VWXFloatingFrame.h"

#include "VWXApplication.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXListLog.h"

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CFloatingFrame, CFrameCmn)
  EVT_ACTIVATE(CFloatingFrame::OnActivate)
  EVT_CLOSE(CFloatingFrame::OnClose)
wxEND_EVENT_TABLE()

CFloatingFrame::CFloatingFrame(bool bModal)
  : CFrameCmn(nullptr, wxID_ANY, VCM::CString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              VCM::CString(wxFrameNameStr)),
    CPerspective(PSP_FLOATING_WINDOW, VCM::CString(), IMG_APPLICATION, 5), m_bModal(bModal), m_bClosed(false), m_pStatusBar(nullptr)
{
  m_pStatusBar = new CDiffStatusbar(this);
  SetStatusBar(m_pStatusBar);
  if (CFrame* pFrame = CFrame::GetMainFrame())
  {
    pFrame->RegisterFloatingFrame(this);
    SetIcons(pFrame->GetImageFactory()->GetKolvexIcon());
    // The new status bar starts with the counts the log already holds.
    if (CListLog* pLog = pFrame->GetListLog())
      pLog->NotifyLogChanges();
  }
  RefreshWnd();
}

// A frame deleted without closing must not stay registered.
CFloatingFrame::~CFloatingFrame()
{
  Unregister();
}

void CFloatingFrame::Unregister()
{
  if (m_bClosed)
    return;
  // Set before the call, so that the destructor running after a close does not unregister the
  // frame a second time.
  m_bClosed = true;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->UnregisterFloatingFrame(this);
}

// An empty node opens nothing and leaves the frame as it was.
void CFloatingFrame::OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags)
{
  if (!node)
    return;
  CPerspective::OpenWindow(node, nMode, nFlags);
  SetTitle(node->GetTitle());
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetIcons(pFrame->GetIconFromID(node->GetTreeImage(true)));
  Show(true);
  if (IsEnabled() && nMode != WND_LAUNCH_NEW_FRAME)
  {
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->AddDeferredWindowRaise(this);
  }
}

// Kind 11 is never floated, so the window stays in this frame.
void CFloatingFrame::OpenRawWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail, CNodePtr)
{
  if (pWindow == nullptr)
    return;
  // The window becomes a child of this frame's container first; from then on it is deleted
  // together with that container, as wxWidgets children are.
  pWindow->Reparent(GetContainingWnd());
  if (pDetail != nullptr)
    CPerspective::OpenWndDetail(VRO::COptionsConfig::FLOAT_NONE, pDetail, strTitle, strTitle, IMG_APPLICATION);
  else
    CPerspective::OpenRawWnd(VRO::COptionsConfig::FLOAT_NONE, pWindow, strTitle, strTitle, IMG_APPLICATION);
  SetTitle(strTitle);
  Show(true);
}

void CFloatingFrame::OnActivate(wxActivateEvent& event)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->ActivateFloatingFrame(event.GetActive() ? this : nullptr);
  // Skipped so that the toolkit's own handling of the activation still runs.
  event.Skip();
}

void CFloatingFrame::OnClose(wxCloseEvent&)
{
  Unregister();
  // Destroy does not delete a top-level window at once but when pending events are done; until
  // then IsClosed tells that the frame is on its way out.
  Destroy();
}

} // namespace VWX
} // namespace KOLVEX
