#pragma once
// The main frame as the fake client side hands it what the connection
// layer says: a real event handler, so that progress events posted by
// worker threads run in a wx event loop, keeping its log, notification
// sinks, status and modal state for the test to inspect.

#include "FakeWindow.h"
#include "VCMString.h"

#include <wx/event.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class wxRect;

namespace KOLVEX {

namespace VRM {
class CConnectionProxyBase;
} // namespace VRM

namespace VWX {
class CMultiProgressEvent;
} // namespace VWX

namespace TEST {

class CFakeNode;

class CFakeFrame : public wxEvtHandler
{
public:
  // Kinds of the log pane's lines.
  enum
  {
    LOG_INFO = 0,
    LOG_WARNING = 1,
    LOG_ERROR = 2,
    LOG_NOTIFICATION = 3
  };

  struct TLogLine
  {
    int nKind;
    VCM::CString strText;
    bool bFlag;
  };

  struct TNotification
  {
    VRM::CConnectionProxyBase* pProxy;
    unsigned int nFirstKey;
    unsigned int nBits;
    unsigned int nSecondKey;
  };

  // A registered notification sink; keys of 0 match any key.
  struct TSink
  {
    VRM::CConnectionProxyBase* pProxy;
    uint32_t nFirstKey;
    uint32_t nSecondKey;
    uint32_t nMask;
    uint32_t nPending;
  };

  CFakeFrame();
  ~CFakeFrame() override;
  CFakeFrame(const CFakeFrame&) = delete;
  CFakeFrame& operator=(const CFakeFrame&) = delete;

  // Log lines of kind 2, 1, 3 and 0; any thread may write them.
  void DisplayErrorMsg(const wxString& strText, bool bFlag);
  void DisplayWarningMsg(const wxString& strText);
  void DisplayNtfMsg(const wxString& strText);
  void DisplayInfoMsg(const wxString& strText);
  std::vector<TLogLine> GetLog() const;

  void SetKOLVEXStatusText(const VCM::CString& strText);
  VCM::CString GetStatusText() const;
  // Every status text set, in order.
  std::vector<VCM::CString> GetStatusTexts() const;
  // Off the main thread or outside application mode 0 nothing; else, unless
  // suppressed, the status is marked changed for the next idle pass.
  void NtfConnectionStatus();
  bool IsConnectionStatusChanged() const;
  // The calls that marked the status changed.
  int GetConnectionStatusMarks() const;
  void SetApplicationMode(int nMode) { m_nApplicationMode = nMode; }
  void SuppressConnectionStatus(bool bSuppress) { m_bSuppressConnectionStatus = bSuppress; }

  // Each sink of the proxy whose mask shares a bit with the bits and whose
  // keys match gets the bits added to its pending ones.
  void OnNotification(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nBits,
                      unsigned int nSecondKey);
  void AddNotificationSink(const TSink& sink);
  std::vector<TSink> GetNotificationSinks() const;
  std::vector<TNotification> GetNotifications() const;
  bool AreNotificationsPending() const;

  // The handler of posted progress events: replays the event on its proxy
  // and swallows whatever the replay raises.
  void OnMultiProgress(VWX::CMultiProgressEvent& event);
  int GetSwallowedExceptions() const;

  // The next idle pass: empties the list of nodes to mark dirty and hands
  // them over (the nodes cannot mark themselves yet); clears the pending
  // notification and status marks.
  std::vector<CFakeNode*> IdlePass();

  bool GetModalState() const { return m_bModalState; }
  void SetModalState(bool bModal) { m_bModalState = bModal; }
  bool HaveModalDialogs() const { return m_bHaveModalDialogs; }
  CFakeWindow* GetTopModalDlg() const { return m_pTopModalDlg; }
  void SetModalDialogs(bool bHave, CFakeWindow* pTop)
  {
    m_bHaveModalDialogs = bHave;
    m_pTopModalDlg = pTop;
  }
  // The path for a name in the frame's own temporary directory, removed
  // with it, as the application forms it; no file is created.
  VCM::CString GetTempFilePath(const VCM::CString& strName);
  int GetToolbarStatus() const { return m_nToolbarStatus; }
  void SetToolbarStatus(int nStatus) { m_nToolbarStatus = nStatus; }

  // The window's own handler and repaint.
  wxEvtHandler* GetEventHandler() const { return const_cast<CFakeFrame*>(this); }
  void Refresh(bool bEraseBackground = true, const wxRect* pRect = nullptr);
  int GetRefreshes() const;

  // Nodes the next idle pass marks dirty; the connection layer queues them
  // through QueueNodeRedraw, from any thread.
  void QueueNodeRedraw(CFakeNode* pNode)
  {
    std::lock_guard<std::mutex> tLock(m_lock);
    m_aDirtyNodes.push_back(pNode);
  }

private:
  std::vector<CFakeNode*> m_aDirtyNodes;
  mutable std::mutex m_lock;
  std::vector<TLogLine> m_aLog;
  std::vector<TNotification> m_aNotifications;
  std::vector<TSink> m_aSinks;
  bool m_bNotificationsPending = false;
  VCM::CString m_strStatusText;
  std::vector<VCM::CString> m_aStatusTexts;
  int m_nConnectionStatusMarks = 0;
  bool m_bConnectionStatusChanged = false;
  int m_nApplicationMode = 0;
  bool m_bSuppressConnectionStatus = false;
  bool m_bModalState = false;
  bool m_bHaveModalDialogs = false;
  CFakeWindow* m_pTopModalDlg = nullptr;
  int m_nToolbarStatus = 0;
  int m_nRefreshes = 0;
  int m_nSwallowed = 0;
  std::string m_strTempDir;
};

} // namespace TEST
} // namespace KOLVEX
