/*
 * Collects what is reported to the frame, such as messages, status texts, notifications and
 * refreshes, and hands it back through getters that return copies. One mutex, m_lock, guards these
 * records, so worker threads can report while a test reads. The pending and changed flags stay set
 * until IdlePass clears them and takes the queued dirty nodes. Progress events take another path:
 * they are passed to their proxy without the lock, and just the exceptions that come back are
 * counted.
 */
#include "VWXFrame.h"

#include "VRMConnectionProxyBase.h"
#include "VWXMultiProgressEvent.h"

#include <wx/thread.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace KOLVEX {
namespace VWX {

CFrame::CFrame()
{
  Bind(wxEVT_MULTIPROGRESS, &CFrame::OnMultiProgress, this);
}

CFrame::~CFrame()
{
  // An empty name means GetTempFilePath never made a directory. The error_code overload reports a
  // failed removal through its argument, where a throw out of a destructor would end the program.
  if (!m_strTempDir.empty())
  {
    std::error_code error;
    std::filesystem::remove_all(m_strTempDir, error);
  }
}

void CFrame::DisplayErrorMsg(const wxString& strText, bool bFlag)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_ERROR, strText, bFlag});
}

void CFrame::DisplayWarningMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_WARNING, strText, false});
}

void CFrame::DisplayNtfMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_NOTIFICATION, strText, false});
}

void CFrame::DisplayInfoMsg(const wxString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aLog.push_back(TLogLine{LOG_INFO, strText, false});
}

std::vector<CFrame::TLogLine> CFrame::GetLog() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aLog;
}

void CFrame::SetKOLVEXStatusText(const VCM::CString& strText)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_strStatusText = strText;
  m_aStatusTexts.push_back(strText);
}

std::vector<VCM::CString> CFrame::GetStatusTexts() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aStatusTexts;
}

VCM::CString CFrame::GetStatusText() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_strStatusText;
}

void CFrame::NtfConnectionStatus()
{
  // A call turned away here adds no mark and leaves the changed flag as it was.
  if (!wxThread::IsMain() || m_nApplicationMode != 0 || m_bSuppressConnectionStatus)
    return;
  std::lock_guard<std::mutex> lock(m_lock);
  m_bConnectionStatusChanged = true;
  ++m_nConnectionStatusMarks;
}

int CFrame::GetConnectionStatusMarks() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nConnectionStatusMarks;
}

bool CFrame::IsConnectionStatusChanged() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bConnectionStatusChanged;
}

void CFrame::OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                            unsigned int nSecondKey)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aNotifications.push_back(TNotification{pProxy, nFirstKey, nBits, nSecondKey});
  for (TSink& sink : m_aSinks)
  {
    // A zero key in the sink matches every value: a sink with first key 7 and second key 0 takes
    // (7, 3) but not (8, 3).
    const bool bKeysMatch = (sink.nFirstKey == 0 || sink.nFirstKey == nFirstKey) &&
                            (sink.nSecondKey == 0 || sink.nSecondKey == nSecondKey);
    if (sink.pProxy == pProxy && (sink.nMask & nBits) != 0 && bKeysMatch)
    {
      // All of nBits is kept, not just the part under the mask: a mask of 1 met by bits 3 leaves 3
      // pending. Bits of earlier notifications stay set.
      sink.nPending |= nBits;
      m_bNotificationsPending = true;
    }
  }
}

void CFrame::AddNotificationSink(const TSink& sink)
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_aSinks.push_back(sink);
}

std::vector<CFrame::TSink> CFrame::GetNotificationSinks() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aSinks;
}

std::vector<CFrame::TNotification> CFrame::GetNotifications() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aNotifications;
}

bool CFrame::AreNotificationsPending() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bNotificationsPending;
}

void CFrame::OnMultiProgress(CMultiProgressEvent& event)
{
  // A cancel raised while a worker's event is replayed must not reach the
  // event loop.
  try
  {
    // The proxy runs without m_lock held. Were it to call back into a method that locks, a
    // std::mutex already held by this thread could not be taken again.
    if (event.m_pProxy.IsOk())
      event.m_pProxy->OnMultiProgress(event);
  }
  catch (...)
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nSwallowed;
  }
}

int CFrame::GetSwallowedExceptions() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nSwallowed;
}

std::vector<CNodePtr> CFrame::IdlePass()
{
  std::lock_guard<std::mutex> lock(m_lock);
  std::vector<CNodePtr> aDirty;
  for (int i = 0; i < m_aDirtyNodes.GetCount(); ++i)
    aDirty.push_back(m_aDirtyNodes[i]);
  // Passing false empties the list but keeps its storage for the next marks. The sinks' own
  // pending bits are not reset by this pass.
  m_aDirtyNodes.RemoveAll(false);
  m_bNotificationsPending = false;
  m_bConnectionStatusChanged = false;
  return aDirty;
}

VCM::CString CFrame::GetTempFilePath(const VCM::CString& strName)
{
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_strTempDir.empty())
  {
    char szTemplate[] = "/tmp/kolvex-frame-XXXXXX";
    if (::mkdtemp(szTemplate) == nullptr)
      throw std::runtime_error("cannot create the frame's temporary directory");
    // mkdtemp has written the real name over the X's in place. The member is set after success
    // only, so a call that threw leaves it empty and the next one tries again.
    m_strTempDir = szTemplate;
  }
  return VCM::CString::FromUTF8Strict(m_strTempDir + "/" + strName.ToUTF8String());
}

void CFrame::Refresh(bool, const wxRect*)
{
  std::lock_guard<std::mutex> lock(m_lock);
  ++m_nRefreshes;
}

int CFrame::GetRefreshes() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nRefreshes;
}

} // namespace VWX
} // namespace KOLVEX
