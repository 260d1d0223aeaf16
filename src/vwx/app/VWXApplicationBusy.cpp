// The application's waiting state (wait count, busy cursor, progress
// dialog), where message boxes and dialogs go, and the crash handler.

#include "VWXApplication.h"

#include "VWXCrashHandler.h"
#include "VWXEmbeddedPanel.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXMsgBox.h"
#include "VWXMultiProgressDlg.h"
#include "VWXStartProbe.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

// Shown, and not already handed to the toolkit's deferred destruction: a
// window closed a moment ago stays shown until the next idle time deletes
// it, and with it every dialog given it as parent meanwhile, while whoever
// asked for that dialog still holds it.
bool IsShownToStay(wxWindow* pWindow)
{
  if (!pWindow->IsShown())
    return false;
  wxWindow* pTop = wxGetTopLevelParent(pWindow);
  return wxTheApp == nullptr || pTop == nullptr || !wxTheApp->IsScheduledForDestruction(pTop);
}

// The first shown window of wxWidgets' list of top-level windows.
wxWindow* FirstShownTopLevel()
{
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    if (IsShownToStay(pWindow))
      return pWindow;
  }
  return nullptr;
}

// The focused window's top-level ancestor, skipping dialogs on the way
// when the focus is inside one: a control of a dialog yields the window
// under the dialog, and a control of an embedded panel the panel.
wxWindow* FocusedFrame()
{
  wxWindow* pFocus = wxWindow::FindFocus();
  if (pFocus == nullptr)
    return nullptr;
  if (pFocus->IsTopLevel())
    return IsShownToStay(pFocus) ? pFocus : nullptr;
  for (wxWindow* pWindow = pFocus->GetParent(); pWindow != nullptr; pWindow = pWindow->GetParent())
  {
    // The language's cast: the toolkit's casts the window to the class
    // first, which a window of another class is not.
    if (dynamic_cast<wxDialog*>(pWindow) != nullptr)
      continue;
    if (pWindow->IsTopLevel() || dynamic_cast<CEmbeddedPanel*>(pWindow) != nullptr)
      return IsShownToStay(pWindow) ? pWindow : nullptr;
  }
  return nullptr;
}

} // namespace

// ---- Wait count and busy cursor ---------------------------------------------------------------

// Off the GUI thread only the count moves: the cursor is the GUI thread's,
// and the next idle pass starts it.
void CApplication::IncrementWaitCount()
{
  m_bInProgressAnnounced = true;
  if (wxIsMainThread())
    BeginBusyCursor();
  ++m_nWaitCount;
}

// Never below 0, and no decrement lost to another thread's: the count is
// taken down only from the value just read. The busy cursor stays until
// the idle pass that finds the count at 0.
void CApplication::DecrementWaitCount()
{
  int nCount = m_nWaitCount.load();
  while (nCount > 0 && !m_nWaitCount.compare_exchange_weak(nCount, nCount - 1))
  {
  }
  const int nNow = nCount > 0 ? nCount - 1 : 0;
  if (nNow != 0)
    return;
  m_bInProgressAnnounced = false;
  if (wxIsMainThread())
    DoWakeUpIdle();
}

bool CApplication::Yield(bool bOnlyIfNeeded)
{
  IncrementWaitCount();
  bool bResult = false;
  try
  {
    bResult = CApplicationBase::Yield(bOnlyIfNeeded);
  }
  catch (...)
  {
    DecrementWaitCount();
    throw;
  }
  DecrementWaitCount();
  return bResult;
}

void CApplication::EnableWindowsAfterYield(bool bReset)
{
  if (bReset)
  {
    m_nWaitCount = 0;
    m_bInProgressAnnounced = false;
  }
  if (m_bBusyCursorShown && !m_bProgressDlgActive && m_nWaitCount.load() == 0)
    EndBusyCursor();
}

void CApplication::BeginBusyCursor()
{
  if (m_bBusyCursorShown)
    return;
  wxBeginBusyCursor(wxHOURGLASS_CURSOR);
  CFrame* pFrame = GetFrame();
  if (pFrame != nullptr && pFrame->HaveModalDialogs() == 1)
  {
    if (wxWindow* pDialog = pFrame->GetTopModalDlg())
    {
      pDialog->Disable();
      m_nDisabledDialog = pDialog->GetId();
    }
  }
  m_bBusyCursorShown = true;
}

// The dialog disabled for the wait may be gone by now: looked up by id.
// The toolkit's cursor is ended only when it was begun here: an unmatched
// end would leave its count below zero and the next busy cursor unseen.
void CApplication::EndBusyCursor()
{
  if (m_bBusyCursorShown)
    wxEndBusyCursor();
  m_bBusyCursorShown = false;
  if (m_nDisabledDialog != 0)
  {
    if (wxWindow* pDialog = wxWindow::FindWindowById(m_nDisabledDialog))
      pDialog->Enable();
    m_nDisabledDialog = 0;
  }
  delete m_pWindowDisabler;
  m_pWindowDisabler = nullptr;
  DoWakeUpIdle();
}

// ---- Progress dialog ------------------------------------------------------------------------

// The disabler skips the progress dialog, so it stays the one window that
// takes input while its operation runs.
void CApplication::BeginProgressDlg()
{
  IncrementWaitCount();
  m_bProgressDlgActive = true;
  // The cast needs the dialog's class: a pointer to an unknown class would
  // pick the disabler's bool constructor and disable the dialog too.
  if (m_pWindowDisabler == nullptr)
    m_pWindowDisabler = new wxWindowDisabler(static_cast<wxWindow*>(GetProgressWindowRaw()));
}

// The disabler stays until the busy cursor ends, at the next idle pass.
void CApplication::EndProgressDlg()
{
  DecrementWaitCount();
  m_bProgressDlgActive = false;
}

// ---- Message boxes and the window dialogs go on -------------------------------------------

int CApplication::DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                                 const VCM::CString& strCaption, const VCM::CString& strName, bool bOwnDialog)
{
  int nAnswer = 0;
  if (CStartProbe::AnswerMessageBox(strMessage, nStyle, nAnswer))
    return nAnswer;
  if (pParent == nullptr)
  {
    if (wxWindow* pFocus = wxWindow::FindFocus())
      pParent = wxGetTopLevelParent(pFocus);
  }
  if (pParent == nullptr && m_pFrame != nullptr)
    pParent = m_pFrame->GetActiveFloatingFrame();
  if (pParent == nullptr)
    pParent = GetVisibleFrame();
  CMessageBox tBox(pParent, strCaption, strMessage, static_cast<unsigned int>(nStyle), strName);
  if (bOwnDialog)
    tBox.MoveToOwnDialog();
  return tBox.ShowModal();
}

wxWindow* CApplication::GetVisibleFrame()
{
  if (m_pFrame != nullptr && IsShownToStay(m_pFrame))
    return m_pFrame;
  if (wxWindow* pWindow = FocusedFrame())
    return pWindow;
  return FirstShownTopLevel();
}

// ---- Crash handler -------------------------------------------------------------------------

void CApplication::PrepareCrashHandler()
{
  if (m_pCrashHandler == nullptr)
    m_pCrashHandler = new CCrashHandler(VCM::CString(CCrashHandler::GetSupportAddress()));
  wxHandleFatalExceptions(true);
}

void CApplication::ReleaseCrashHandler()
{
  if (m_pCrashHandler == nullptr)
    return;
  wxHandleFatalExceptions(false);
  delete m_pCrashHandler;
  m_pCrashHandler = nullptr;
}

// Inside the signal handler: nothing here may allocate, lock or touch the
// toolkit. Without a prepared handler the process still ends with 255.
void CApplication::OnFatalException()
{
  if (m_pCrashHandler != nullptr)
    m_pCrashHandler->Run();
  std::_Exit(255);
}

} // namespace VWX
} // namespace KOLVEX
