/*
 * Stores what the connection layer tells the main frame and gives tests copies of it. Calls append
 * to lists or set marks under m_lock, and the getters defined here copy under the same lock, so a
 * test can walk a result while workers still write. Posted progress events take another path: the
 * wx event loop delivers them to OnMultiProgress, which runs them on their proxy.
 */
#include "FakeFrame.h"

#include "VRMConnectionProxyBase.h"
#include "VWXMultiProgressEvent.h"

#include <wx/thread.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

CFakeFrame::CFakeFrame()
{
  Bind(VWX::wxEVT_MULTIPROGRESS, &CFakeFrame::OnMultiProgress, this);
}

CFakeFrame::~CFakeFrame()
{
  if (!m_strTempDir.empty())
  {
    // The error_code form hands back a failed removal instead of throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code error;
    std::filesystem::remove_all(m_strTempDir, error);
  }
}

void CFakeFrame::DisplayErrorMsg(const wxString& strText, bool bFlag)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_ERROR, strText, bFlag});
}

void CFakeFrame::DisplayWarningMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_WARNING, strText, false});
}

void CFakeFrame::DisplayNtfMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_NOTIFICATION, strText, false});
}

void CFakeFrame::DisplayInfoMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_INFO, strText, false});
}

std::vector<CFakeFrame::TLogLine> CFakeFrame::GetLog() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aLog;
}

void CFakeFrame::SetKOLVEXStatusText(const VCM::CString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_strStatusText = strText;
  m_aStatusTexts.push_back(strText);
}

std::vector<VCM::CString> CFakeFrame::GetStatusTexts() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aStatusTexts;
}

VCM::CString CFakeFrame::GetStatusText() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_strStatusText;
}

void CFakeFrame::NtfConnectionStatus()
{
  // The thread test comes first, so a worker returns before it reads the mode and the suppress
  // flag, which no lock guards.
  if (!wxThread::IsMain() || m_nApplicationMode != 0 || m_bSuppressConnectionStatus)
    return;
  std::lock_guard<std::mutex> lock(m_lock);
  m_bConnectionStatusChanged = true;
  ++m_nConnectionStatusMarks;
}

int CFakeFrame::GetConnectionStatusMarks() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nConnectionStatusMarks;
}

bool CFakeFrame::IsConnectionStatusChanged() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bConnectionStatusChanged;
}

void CFakeFrame::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                            unsigned int nSecondKey)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aNotifications.push_back(TNotification{pProxy, nFirstKey, nBits, nSecondKey});
  for (TSink& sink : m_aSinks)
  {
    // A key of 0 is a wildcard in the sink only: a notification with key 0 matches just the sinks
    // whose key is 0.
    const bool bKeysMatch = (sink.nFirstKey == 0 || sink.nFirstKey == nFirstKey) &&
                            (sink.nSecondKey == 0 || sink.nSecondKey == nSecondKey);
    if (sink.pProxy == pProxy && (sink.nMask & nBits) != 0 && bKeysMatch)
    {
      // All the bits are added, not just those in the mask: with mask 6 and bits 3, the shared bit
      // 2 selects the sink and 3 goes into its pending bits.
      sink.nPending |= nBits;
      m_bNotificationsPending = true;
    }
  }
}

void CFakeFrame::AddNotificationSink(const TSink& sink)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aSinks.push_back(sink);
}

std::vector<CFakeFrame::TSink> CFakeFrame::GetNotificationSinks() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aSinks;
}

std::vector<CFakeFrame::TNotification> CFakeFrame::GetNotifications() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aNotifications;
}

bool CFakeFrame::AreNotificationsPending() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bNotificationsPending;
}

void CFakeFrame::OnMultiProgress(VWX::CMultiProgressEvent& event)
{
  // A cancel raised while a worker's event is replayed must not reach the
  // event loop.
  try
  {
    if (event.m_pProxy.IsOk())
      event.m_pProxy->OnMultiProgress(event);
  }
  catch (...)
  {
    // The mutex is not recursive, so it is taken only once the replay is over; held around the
    // replay, it would deadlock proxy code that logs to this frame.
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nSwallowed;
  }
}

int CFakeFrame::GetSwallowedExceptions() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nSwallowed;
}

std::vector<CFakeNode*> CFakeFrame::IdlePass()
{
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<CFakeNode*> aDirty;
  // The swap hands each queued entry over once; a node queued twice appears twice. The sinks keep
  // their pending bits, as only the frame's own marks are cleared.
  aDirty.swap(m_aDirtyNodes);
  m_bNotificationsPending = false;
  m_bConnectionStatusChanged = false;
  return aDirty;
}

VCM::CString CFakeFrame::GetTempFilePath(const VCM::CString& strName)
{
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_strTempDir.empty())
  {
    char szTemplate[] = "/tmp/kolvex-frame-XXXXXX";
    // mkdtemp rewrites the X's in place, so the template must be a writable array. On failure
    // m_strTempDir stays empty and the next call tries again.
    if (::mkdtemp(szTemplate) == nullptr)
      throw std::runtime_error("cannot create the frame's temporary directory");
    m_strTempDir = szTemplate;
  }
  return VCM::CString::FromUTF8Strict(m_strTempDir + "/" + strName.ToUTF8String());
}

void CFakeFrame::Refresh(bool, const wxRect*)
{
  std::lock_guard<std::mutex> lock(m_lock);
  ++m_nRefreshes;
}

int CFakeFrame::GetRefreshes() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nRefreshes;
}

} // namespace TEST
} // namespace KOLVEX
