/*
 * Turns what an operation reports into messages, progress display and cancel requests. Message
 * calls format their arguments and meet in one routine, which picks the message frame or the
 * callback. A progress report made on the GUI thread drives the client's dialog at once; made on a
 * worker, it becomes a posted event that the GUI thread later feeds back through the same slot,
 * where it takes the direct branch. Begin and end calls have to pair up, because a state number
 * decides who closes the dialog and a wait count is shared between method calls and multi-progress
 * runs.
 */
#include "VRMConnectionProxyBase.h"

#include "KVXValueGuard.h"
#include "VRMCanDoProgressUpdatesInThisThread.h"
#include "VRMClientSide.h"
#include "VRMProgressCancel.h"
#include "VROOptionsConfig.h"
#include "VWXMultiProgressEvent.h"

#include <wx/app.h>

#include <atomic>

namespace KOLVEX {
namespace VRM {

namespace {

// Callback and user data belong together: they are set in one call and read in one call, and they
// serve the whole process rather than one proxy.
CConnectionProxyBase::TEditorCallback s_pfnEditorCB = nullptr;
void* s_pvEditorUserData = nullptr;

// Over a second the dialog shows unless the operation is nearly done; over
// five seconds it shows anyway.
const int64_t SHOW_AFTER_MS = 1000;
const int64_t SHOW_ANYWAY_AFTER_MS = 5000;
// A worker posts at most one update per half second.
const int64_t UPDATE_INTERVAL_MS = 500;
// Atomic because workers read it on their updates while another thread may set it.
std::atomic<int64_t> s_nWorkerUpdateInterval{UPDATE_INTERVAL_MS};
// Switching do-cancel back on this soon after the last change is ignored.
const int64_t DOCANCEL_HOLD_MS = 10000;

// Read once, when a proxy is constructed, so a later change of the option does not reach existing
// proxies. A copy takes over its source's value instead of reading the option again.
bool ReadNoBackgroundSync()
{
  VRO::COptionsConfig options;
  return options.NoBackgroundSync();
}

} // namespace

CConnectionProxyBase::CConnectionProxyBase()
  : m_pfnMessageCB(nullptr),
    m_pvMessageCBData(nullptr),
    m_pMessageFrame(nullptr),
    m_nWaitCount(0),
    m_nMultiProgressState(0),
    m_bInfoMessages(true),
    m_bNoBackgroundSync(ReadNoBackgroundSync()),
    m_bDoCancel(true),
    m_bProgressShown(false),
    m_bReplaying(false)
{
  // No run is being timed yet; OnMultiProgressBegin starts this watch.
  m_oMultiProgressWatch.Pause();
}

// The interface base is default-constructed, not copied, so the copy takes none of its state.
CConnectionProxyBase::CConnectionProxyBase(const CConnectionProxyBase& other)
  : IConnectionProxyBase(),
    m_pfnMessageCB(nullptr),
    m_pvMessageCBData(nullptr),
    m_pMessageFrame(other.m_pMessageFrame),
    m_nWaitCount(0),
    m_nMultiProgressState(0),
    m_bInfoMessages(true),
    m_bNoBackgroundSync(other.m_bNoBackgroundSync),
    m_bDoCancel(true),
    m_bProgressShown(false),
    m_bReplaying(false)
{
  m_oMultiProgressWatch.Pause();
}

CConnectionProxyBase::~CConnectionProxyBase() {}

// ---- Messages --------------------------------------------------------------

VCM::CString CConnectionProxyBase::FormatText(const wchar_t* pszFormat, va_list args)
{
  VCM::CString strText;
  // A null format gives an empty text and leaves the arguments untouched.
  if (pszFormat != nullptr)
    strText.FormatV(pszFormat, args);
  return strText;
}

VCM::CString CConnectionProxyBase::FormatTextA(const char* pszFormat, va_list args)
{
  if (pszFormat == nullptr)
    return VCM::CString();
  // Kept in a named local because FormatText reads the converted buffer through a bare pointer.
  const wxString strFormat(pszFormat, wxConvLibc);
  return FormatText(strFormat.wc_str(), args);
}

// The frame takes precedence over the callback. With neither set, the text is dropped silently.
void CConnectionProxyBase::ShowMessage(TLevel nLevel, const VCM::CString& strText)
{
  if (m_pMessageFrame != nullptr)
  {
    switch (nLevel)
    {
    case LEVEL_ERROR:
      ClientSide().DisplayErrorMsg(m_pMessageFrame, strText, false);
      break;
    case LEVEL_WARNING:
      ClientSide().DisplayWarningMsg(m_pMessageFrame, strText);
      break;
    case LEVEL_NOTIFICATION:
      ClientSide().DisplayNtfMsg(m_pMessageFrame, strText);
      break;
    case LEVEL_INFORMATION:
      ClientSide().DisplayInfoMsg(m_pMessageFrame, strText);
      break;
    }
    return;
  }
  if (m_pfnMessageCB == nullptr)
    return;
  // The callback knows no notifications: they travel as information.
  TMsgType nType = MSGTYPE_INFORMATION;
  if (nLevel == LEVEL_ERROR)
    nType = MSGTYPE_ERROR;
  else if (nLevel == LEVEL_WARNING)
    nType = MSGTYPE_WARNING;
  m_pfnMessageCB(nType, strText, m_pvMessageCBData);
}

void CConnectionProxyBase::DoDisplayInfoMsg(const wchar_t* pszFormat, ...)
{
  // Tested before formatting, so a suppressed message costs no formatting work. The switch covers
  // information alone; notifications, warnings and errors still go out.
  if (!m_bInfoMessages)
    return;
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatText(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_INFORMATION, strText);
}

void CConnectionProxyBase::DoDisplayInfoMsgA(const char* pszFormat, ...)
{
  if (!m_bInfoMessages)
    return;
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatTextA(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_INFORMATION, strText);
}

void CConnectionProxyBase::DoDisplayNtfMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatText(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_NOTIFICATION, strText);
}

void CConnectionProxyBase::DoDisplayNtfMsgA(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatTextA(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_NOTIFICATION, strText);
}

void CConnectionProxyBase::DoDisplayWarningMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatText(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_WARNING, strText);
}

void CConnectionProxyBase::DoDisplayWarningMsgA(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatTextA(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_WARNING, strText);
}

void CConnectionProxyBase::DoDisplayErrorMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatText(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_ERROR, strText);
}

void CConnectionProxyBase::DoDisplayErrorMsgA(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  const VCM::CString strText = FormatTextA(pszFormat, args);
  va_end(args);
  ShowMessage(LEVEL_ERROR, strText);
}

void CConnectionProxyBase::SetMessageCallback(TMessageCallback pfnCallback, void* pvUserData)
{
  m_pfnMessageCB = pfnCallback;
  m_pvMessageCBData = pvUserData;
}

void CConnectionProxyBase::EnableInfoMessages(bool bEnable)
{
  m_bInfoMessages = bEnable;
}

// The setting has no effect at this level.
void CConnectionProxyBase::SetInteractive(bool) {}

// The launch operations are in VRMConnectionProxyBaseLaunch.cpp.

// ---- Method calls ------------------------------------------------------------

void CConnectionProxyBase::BeginMethodCall()
{
  // Only the main thread moves the busy cursor.
  if (CanDoProgressUpdatesInThisThread())
    ClientSide().IncrementWaitCount();
  // Counted on whichever thread makes the call, although the cursor above moves on the main thread
  // alone. The count can therefore be higher than the number of cursor increments.
  ++m_nWaitCount;
  IConnectionProxyBase::BeginMethodCall();
}

void CConnectionProxyBase::EndMethodCall()
{
  uint32_t nOpen = m_nWaitCount.load();
  // Lowers the count by one but stops at 0, where a plain decrement would wrap to 4294967295. A
  // failed exchange reloads nOpen: if two threads end calls while the count is 1, one changes it
  // to 0 and the other reloads 0 and leaves the loop.
  while (nOpen > 0 && !m_nWaitCount.compare_exchange_weak(nOpen, nOpen - 1))
  {
  }
  // nOpen still holds the value from before the decrement, so 0 means there was nothing to give
  // back and the cursor stays as it is.
  if (nOpen > 0 && CanDoProgressUpdatesInThisThread())
    ClientSide().DecrementWaitCount();
  IConnectionProxyBase::EndMethodCall();
}

// ---- Progress ------------------------------------------------------------------

void CConnectionProxyBase::PostProgress(VWX::TMultiProgressEvtType nType, const wchar_t* pszText, int nPosition,
                                        int nCount, bool bFirstFlag, bool bSecondFlag)
{
  // The two flags depend on the event type: for PROGRESS_BEGIN they are allow-cancel and show-now,
  // while the two setter events use the first flag for their new value.
  VWX::CMultiProgressEvent event(VRW::TObjectInvokeRef<CConnectionProxyBase>(this), nType);
  event.m_strText = pszText;
  event.m_nPosition = nPosition;
  event.m_nCount = nCount;
  event.m_bFirstFlag = bFirstFlag;
  event.m_bSecondFlag = bSecondFlag;
  SendMultiProgressEvt(event);
}

void CConnectionProxyBase::SendMultiProgressEvt(VWX::CMultiProgressEvent& event)
{
  event.m_pProxy = VRW::TObjectInvokeRef<CConnectionProxyBase>(this);
  // Without a main frame there is nobody to replay it; the SDK's proxies
  // run without one.
  ClientSide().PostToMainFrame(event);
}

void CConnectionProxyBase::OnMultiProgress(VWX::CMultiProgressEvent& event)
{
  // The event carries no null, so a worker's null text and its empty text both arrive at the slots
  // as null.
  const wchar_t* pszText = event.m_strText.empty() ? nullptr : event.m_strText.wc_str();
  TValueGuard tReplaying(m_bReplaying, true);
  // Replay runs on the GUI thread, so the slots act directly instead of posting again. A worker's
  // update to position 40 arrives as PROGRESS_UPDATE with m_nPosition 40 and ends in the client's
  // UpdateProgress.
  switch (event.m_nType)
  {
  case VWX::MULTIPROGRESS_BEGIN:
    OnMultiProgressBegin(pszText, event.m_nCount);
    break;
  case VWX::MULTIPROGRESS_END:
    OnMultiProgressEnd();
    break;
  case VWX::PROGRESS_BEGIN:
    OnProgressBegin(pszText, event.m_nCount, event.m_bFirstFlag, event.m_bSecondFlag);
    break;
  case VWX::PROGRESS_UPDATE:
    OnProgressUpdate(event.m_nPosition, pszText);
    break;
  case VWX::PROGRESS_END:
    OnProgressEnd();
    break;
  case VWX::PROGRESS_SET_ALLOWCANCEL:
    OnProgressSetAllowCancel(event.m_bFirstFlag);
    break;
  case VWX::PROGRESS_SET_DOCANCEL:
    // The worker has taken the change already, m_bDoCancel included;
    // through OnProgressSetDoCancel it would now look like no change.
    ClientSide().SetProgressDoCancel(event.m_bFirstFlag);
    break;
  }
}

void CConnectionProxyBase::SetWorkerUpdateInterval(int64_t nMilliseconds)
{
  s_nWorkerUpdateInterval.store(nMilliseconds);
}

void CConnectionProxyBase::ShowProgressDialog()
{
  // Remembered apart from the client's own answer, so that later updates of the same run do not
  // show the dialog again once it has gone.
  m_bProgressShown = true;
  ClientSide().ShowProgress();
  m_oMultiProgressWatch.Pause();
}

void CConnectionProxyBase::OnMultiProgressBegin(const wchar_t* pszMessage, int nSteps)
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    PostProgress(VWX::MULTIPROGRESS_BEGIN, pszMessage, 0, nSteps);
    return;
  }
  IClientSide& client = ClientSide();
  client.SetProgressMax(nSteps);
  client.SetProgressMessage(pszMessage);
  client.IncrementWaitCount();
  // The run holds one wait count of its own, which OnMultiProgressEnd gives back.
  ++m_nWaitCount;
  m_oMultiProgressWatch.Start();
  // Workers measure their posting interval on this watch too. With the default interval, a worker
  // update 300 ms after this start is dropped.
  m_oUpdateWatch.Start();
  m_bProgressShown = false;
  m_nMultiProgressState = 1;
}

void CConnectionProxyBase::CloseProgressDialog()
{
  IClientSide& client = ClientSide();
  client.EndProgress();
  client.RefocusAfterProgress();
  // What wxYieldIfNeeded does, without the GUI library. Not while replaying:
  // the events queued behind this one are the same worker's later progress,
  // which would run before this end has finished and be undone by it.
  wxAppConsole* pApp = wxAppConsole::GetInstance();
  // The argument true makes a nested yield return quietly instead of raising an error when the
  // application is already yielding.
  if (!m_bReplaying && pApp != nullptr)
    pApp->Yield(true);
  client.HideProgress();
}

void CConnectionProxyBase::OnMultiProgressEnd()
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    PostProgress(VWX::MULTIPROGRESS_END);
    return;
  }
  uint32_t nOpen = m_nWaitCount.load();
  while (nOpen > 0 && !m_nWaitCount.compare_exchange_weak(nOpen, nOpen - 1))
  {
  }
  if (nOpen > 0)
    ClientSide().DecrementWaitCount();
  // With state 0 no run is open, so there is no dialog to close.
  if (m_nMultiProgressState != 0)
  {
    CloseProgressDialog();
    m_nMultiProgressState = 0;
  }
}

void CConnectionProxyBase::OnProgressBegin(const wchar_t* pszText, int nRange, bool bAllowCancel, bool bShowNow)
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    PostProgress(VWX::PROGRESS_BEGIN, pszText, 0, nRange, bAllowCancel, bShowNow);
    return;
  }
  IClientSide& client = ClientSide();
  if (bShowNow && !client.IsProgressShown())
    ShowProgressDialog();
  if (m_nMultiProgressState == 0)
  {
    // A lone step is a multi-progress of one step.
    OnMultiProgressBegin(pszText, 1);
    // Has to follow OnMultiProgressBegin, which sets the state to 1. The 2 tells OnProgressEnd
    // that this step opened the run and must close it.
    m_nMultiProgressState = 2;
  }
  client.NextProgress(pszText, nRange, bAllowCancel);
}

void CConnectionProxyBase::OnProgressUpdate(int nPosition, const wchar_t* pszText)
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    // Updates that come too early are discarded, not queued. The cancel test below is skipped with
    // them, so a worker notices a cancel at its first update after the interval has passed. With
    // an interval of 0 nothing is discarded.
    if (m_oUpdateWatch.Time() < s_nWorkerUpdateInterval.load())
      return;
    m_oUpdateWatch.Start();
    // The dialog is asked, never made, off the GUI thread.
    if (ClientSide().IsProgressCancelPending())
      throw EProgressCancel();
    PostProgress(VWX::PROGRESS_UPDATE, pszText, nPosition);
    return;
  }
  IClientSide& client = ClientSide();
  client.UpdateProgress(nPosition, pszText);
  if (client.IsProgressShown() || m_bProgressShown)
    return;
  // A short operation never shows the dialog, nor one nearly done after a
  // second.
  const int64_t nElapsed = m_oMultiProgressWatch.Time();
  // With work left to do, the dialog stays away at 1000 ms and appears at the first update after
  // that. If the operation is nearly complete at 3000 ms it still stays away, but an update at
  // 5001 ms shows it regardless.
  if (nElapsed > SHOW_ANYWAY_AFTER_MS || (nElapsed > SHOW_AFTER_MS && !client.IsProgressNearlyComplete()))
    ShowProgressDialog();
}

void CConnectionProxyBase::OnProgressEnd()
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    PostProgress(VWX::PROGRESS_END);
    return;
  }
  // Steps inside a multi-progress find state 1 here and leave the dialog open for the next step;
  // OnMultiProgressEnd closes it. A lone step goes from 0 to 2 at its begin and back to 0 here.
  if (m_nMultiProgressState == 2)
  {
    OnMultiProgressEnd();
    m_nMultiProgressState = 0;
  }
}

void CConnectionProxyBase::OnProgressSetAllowCancel(bool bAllow)
{
  if (!CanDoProgressUpdatesInThisThread())
  {
    PostProgress(VWX::PROGRESS_SET_ALLOWCANCEL, nullptr, 0, 0, bAllow);
    return;
  }
  ClientSide().SetProgressAllowCancel(bAllow);
}

void CConnectionProxyBase::OnProgressSetDoCancel(bool bDoCancel)
{
  if (bDoCancel == m_bDoCancel)
    return;
  const int64_t nSinceChange = m_oDoCancelWatch.Time();
  // Switching off takes effect at once; switching on is held back. If it went off at 0 ms, a
  // request to turn it on at 4000 ms is dropped and not remembered, so the caller has to ask again
  // once 10000 ms have passed.
  if (bDoCancel && nSinceChange > 0 && nSinceChange < DOCANCEL_HOLD_MS)
    return;
  if (CanDoProgressUpdatesInThisThread())
    ClientSide().SetProgressDoCancel(bDoCancel);
  else
    PostProgress(VWX::PROGRESS_SET_DOCANCEL, nullptr, 0, 0, bDoCancel);
  // Updated on the calling thread without waiting for the posted event, so the next call already
  // compares against the new value.
  m_bDoCancel = bDoCancel;
  m_oDoCancelWatch.Start();
}

// Answers with the client's setting, not with m_bDoCancel, which serves to detect changes.
bool CConnectionProxyBase::OnProgressGetDoCancel() const
{
  // Off the GUI thread the dialog is asked but never made: a window is
  // made on the GUI thread only.
  return ClientSide().GetProgressDoCancel(CanDoProgressUpdatesInThisThread());
}

// ---- Notifications and the rest --------------------------------------------------

void CConnectionProxyBase::OnNotification(unsigned int nFirstKey, unsigned int nBits, unsigned int nSecondKey)
{
  ClientSide().OnNotification(this, nFirstKey, nBits, nSecondKey);
}

// A proxy without a message frame has nothing to repaint and ignores the change.
void CConnectionProxyBase::OnUserReposChange()
{
  if (m_pMessageFrame != nullptr)
    ClientSide().RefreshFrame(m_pMessageFrame);
}

void CConnectionProxyBase::SetEditorCallback(TEditorCallback pfnCallback, void* pvUserData)
{
  s_pfnEditorCB = pfnCallback;
  s_pvEditorUserData = pvUserData;
}

CConnectionProxyBase::TEditorCallback CConnectionProxyBase::GetEditorCallback(void** ppvUserData)
{
  // Callers that need just the function may pass null for the user data.
  if (ppvUserData != nullptr)
    *ppvUserData = s_pvEditorUserData;
  return s_pfnEditorCB;
}

} // namespace VRM
} // namespace KOLVEX
