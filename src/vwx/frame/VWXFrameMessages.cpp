// What reaches the main frame as posted events: the messages of any thread
// for the log or a box, connection events and replayed progress calls of
// the workers; and the log pane they are shown in.

#include "VWXFrame.h"

#include "VRMConnectionEvent.h"
#include "VRMConnectionProxyBase.h"
#include "VWXApplication.h"
#include "VWXFrameDefs.h"
#include "VWXListLog.h"
#include "VWXLogMessageEvent.h"
#include "VWXMsgBox.h"
#include "VWXMultiProgressEvent.h"

#include <wx/log.h>
#include <wx/splitter.h>

namespace KOLVEX {
namespace VWX {

using namespace FrameDefs;

namespace {

// Where the divider goes when the log is first shown: this far above the
// bottom of the splitter.
const int LOG_DEFAULT_HEIGHT = 100;
// The log pane's least height below a divider put back.
const int LOG_MIN_HEIGHT = 20;
const wchar_t LOG_POSITION_KEY[] = L"Log Position";

} // namespace

// ---- The log pane -------------------------------------------------------------------------

// The divider is remembered only while the log is split: a hidden log has
// no divider, and its 0 would lose the one stored.
void CFrame::OnShowLog(wxCommandEvent& event)
{
  m_bShowLog = event.IsChecked();
  if (!m_bShowLog && m_pSplitter != nullptr && m_pSplitter->IsSplit())
    m_tSettings.Write(LOG_POSITION_KEY, static_cast<long>(m_pSplitter->GetSashPosition()));
  ShowLog();
}

void CFrame::ActivateLogView()
{
  m_bShowLog = true;
  ShowLog();
}

bool CFrame::DisplayLogWindow() const
{
  if (!m_bLogWindowAllowed)
    return false;
  if (m_bIdleTimerRunning && !m_bModalState)
    return false;
  return HaveModalDialogs() == 0;
}

void CFrame::ShowLog()
{
  if (m_pSplitter == nullptr)
    return;
  if (!m_bShowLog)
  {
    if (m_pSplitter->IsSplit())
      m_pSplitter->Unsplit(m_pListLog);
    m_bLogPlaced = false;
    return;
  }
  // The frame is built split at 0: a log shown from the start still needs
  // its divider.
  if (m_pSplitter->IsSplit() && m_bLogPlaced)
    return;
  if (!m_pSplitter->IsSplit())
    m_pSplitter->SplitHorizontally(m_pHostPanel, m_pListLog, 0);
  m_bLogPlaced = true;
  long nPosition = 0;
  if (!m_tSettings.Read(LOG_POSITION_KEY, &nPosition, 0L) || nPosition <= 0)
    nPosition = m_pSplitter->GetClientSize().GetHeight() - LOG_DEFAULT_HEIGHT;
  // At the start the splitter is not laid out yet: the toolkit would clamp
  // the stored position to the splitter's first, small height for good.
  m_nPendingLogPosition = 0;
  if (m_pSplitter->GetClientSize().GetHeight() < nPosition + LOG_MIN_HEIGHT)
    m_nPendingLogPosition = static_cast<int>(nPosition);
  m_pSplitter->SetSashPosition(static_cast<int>(nPosition), true);
}

void CFrame::OnSplitterSize(wxSizeEvent& event)
{
  event.Skip();
  const int nPosition = m_nPendingLogPosition;
  if (nPosition <= 0 || m_pSplitter == nullptr || !m_pSplitter->IsSplit() ||
      event.GetSize().GetHeight() < nPosition + LOG_MIN_HEIGHT)
    return;
  m_nPendingLogPosition = 0;
  CallAfter([this, nPosition] {
    if (m_pSplitter != nullptr && m_pSplitter->IsSplit())
      m_pSplitter->SetSashPosition(nPosition, true);
  });
}

// ---- Posted events ------------------------------------------------------------------------

// Connection events posted to the frame reach the command workers as the
// transport's direct ones do.
void CFrame::OnConnectionEvent(VRM::CConnectionEvent& event)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->HandleConnectionEvent(event);
}

void CFrame::OnMultiProgressEvent(CMultiProgressEvent& event)
{
  OnMultiProgress(event);
}

// A replayed call that fails (a cancel, a lost connection) ends there: the
// worker that posted it learns of it by its own calls.
void CFrame::OnMultiProgress(CMultiProgressEvent& event)
{
  if (!event.m_pProxy.IsOk())
    return;
  try
  {
    event.m_pProxy->OnMultiProgress(event);
  }
  catch (...)
  {
  }
}

// ---- Messages -------------------------------------------------------------------------------

// Also on the GUI thread the message waits for the event loop, so that
// messages are shown in the order posted whatever thread posted them.
void CFrame::PostLogMessage(int nKind, const wxString& strText, bool bShowBox)
{
  CLogMessageEvent tEvent(static_cast<CLogMessageEvent::TMessageType>(nKind), VCM::CString(strText), bShowBox);
  GetEventHandler()->AddPendingEvent(tEvent);
}

void CFrame::DisplayInfoMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_INFORMATION, strText, false);
}

void CFrame::DisplayNtfMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_NOTIFICATION, strText, false);
}

void CFrame::DisplayWarningMsg(const wxString& strText)
{
  PostLogMessage(CLogMessageEvent::KIND_WARNING, strText, false);
}

void CFrame::DisplayErrorMsg(const wxString& strText, bool bShowBox)
{
  PostLogMessage(CLogMessageEvent::KIND_ERROR, strText, bShowBox);
}

void CFrame::OnLogMsg(CLogMessageEvent& event)
{
  switch (event.GetKind())
  {
  case CLogMessageEvent::KIND_INFORMATION:
    DoDisplayInfoMsg(event.GetText());
    break;
  case CLogMessageEvent::KIND_WARNING:
    DoDisplayWarningMsg(event.GetText());
    break;
  case CLogMessageEvent::KIND_ERROR:
    DoDisplayErrorMsg(event.GetText(), event.GetShowBox());
    break;
  case CLogMessageEvent::KIND_NOTIFICATION:
    DoDisplayNtfMsg(event.GetText());
    break;
  default:
    break;
  }
}

bool CFrame::IsHostedWithoutIdleTimer() const
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr && pApp->GetAppMode() != CApplication::APP_MODE_GUI && !m_bIdleTimerRunning;
}

// Texts go to the toolkit's log as arguments: a message is never a format.
void CFrame::DoDisplayInfoMsg(const wxString& strText)
{
  if (IsHostedWithoutIdleTimer())
    wxLogVerbose("%s", strText);
  else if (m_pListLog != nullptr)
    m_pListLog->LogInfo(strText.wc_str());
}

void CFrame::DoDisplayNtfMsg(const wxString& strText)
{
  ShowInLog(wxLOG_Message, strText, &CListLog::LogInfo, false);
}

void CFrame::DoDisplayWarningMsg(const wxString& strText)
{
  ShowInLog(wxLOG_Warning, strText, &CListLog::LogWarning, true);
}

void CFrame::DoDisplayErrorMsg(const wxString& strText, bool bShowBox)
{
  if (!bShowBox || IsHostedWithoutIdleTimer())
  {
    ShowInLog(wxLOG_Error, strText, &CListLog::LogError, true);
    return;
  }
  CApplication* pApp = CApplication::GetInstance();
  CMessageBox tBox(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, VCM::CString(FRAME_TITLE),
                   VCM::CString(strText), wxOK | wxICON_ERROR, VCM::CString());
  tBox.ShowModal();
}

// Before the log pane exists the frame is raised instead, so that the
// toolkit's log is seen over it; hosted use leaves the windows to the host.
void CFrame::ShowInLog(unsigned long nLevel, const wxString& strText, void (CListLog::*pfnAddRow)(const wchar_t*),
                       bool bRaiseWithoutPane)
{
  const bool bHosted = IsHostedWithoutIdleTimer();
  if (bHosted || m_pListLog == nullptr)
  {
    wxLogGeneric(nLevel, "%s", strText);
    if (!bHosted && bRaiseWithoutPane)
      Raise();
    return;
  }
  ActivateLogView();
  (m_pListLog->*pfnAddRow)(strText.wc_str());
}

} // namespace VWX
} // namespace KOLVEX
