// Closing a floating frame, and the loop that holds a modal one's caller.

#include "VWXFloatingFrame.h"

#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXDlgConfig.h"
#include "VWXNotebook.h"

#include <wx/evtloop.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool KeepsClosedFrames()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp == nullptr || pApp->GetAppMode() == CApplication::APP_MODE_GUI;
}

} // namespace

void CFloatingFrame::OnClose(wxCloseEvent& event)
{
  if (m_bClosing)
    return;
  TValueGuard tClosing(m_bClosing, true);
  IWndDetail* pDisplay = GetDisplayIWnd();
  wxWindow* pShown = pDisplay != nullptr ? pDisplay->GetWxWnd() : nullptr;
  if (pShown != nullptr && !CNotebook::AskToClose(pShown, !event.CanVeto()) && event.CanVeto())
  {
    event.Veto();
    return;
  }
  Unregister();
  m_pDisabler.reset();
  if (m_pDlgConfig)
    m_pDlgConfig->Finalise(static_cast<CFrameCmn*>(this));
  // In the full client the frame goes at its next idle turn; a hosting
  // program's loop may not give it one.
  if (KeepsClosedFrames() || m_bInModalLoop)
  {
    m_bClosed = true;
    Hide();
  }
  else
  {
    m_bClosed = true;
    Destroy();
  }
}

void CFloatingFrame::HandleClose(wxCloseEvent& event)
{
  if (!Close(false) && event.CanVeto())
    event.Veto();
}

bool CFloatingFrame::CloseWindow(wxWindow* pWindow)
{
  DoNavigateAway(pWindow);
  if (m_bInModalLoop)
  {
    m_bClosed = true;
    return true;
  }
  Unregister();
  m_bClosed = true;
  Destroy();
  return true;
}

// A closed frame goes after the idle pass, not inside it: the pass goes on
// to the frame's windows, and one of them may wait for the server, a wait
// that turns the event loop and its idle passes, which delete what is
// marked for deletion under the window's feet. So the frame asks to go
// once the loop is back at its top.
void CFloatingFrame::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (m_bClosed && !m_bInModalLoop && !IsBeingDeleted() && !m_bDestroyAsked)
  {
    m_bDestroyAsked = true;
    CallAfter(&CFloatingFrame::DestroyUnlessYielding);
  }
}

void CFloatingFrame::DestroyUnlessYielding()
{
  m_bDestroyAsked = false;
  // Inside a wait for the server: the next idle pass asks again.
  const wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
  if (pLoop != nullptr && pLoop->IsYielding())
    return;
  if (m_bClosed && !m_bInModalLoop && !IsBeingDeleted())
    Destroy();
}

void CFloatingFrame::FakeModalLoop()
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return;
  const long nId = GetId();
  wxGUIEventLoop tLoop;
  {
    wxEventLoopActivator tActive(&tLoop);
    m_bInModalLoop = true;
    CFloatingFrame* pFrame = this;
    for (;;)
    {
      const bool bOpen = pFrame != nullptr && pFrame->IsShown() && !pFrame->IsClosed();
      if (!bOpen && pApp->GetCommandWorkerCount() == 0)
        break;
      pApp->YieldForProcessEvents();
      pFrame = dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(nId));
      pApp->ProcessIdle();
    }
    if (pFrame == nullptr)
      return;
  }
  m_bInModalLoop = false;
  if (m_bClosed)
    delete this;
}

} // namespace VWX
} // namespace KOLVEX
