#pragma once
// The TCP transport of a server connection: it owns the socket and the two
// ring buffers, has no thread of its own and is driven by polls, from the
// application's idle pass and from every wait on the connection. A poll
// writes everything queued, reads what has arrived, lets the protocol engine
// dispatch it and tells the application what happened.
//
// A worker thread may call over a connection the GUI thread polls too, so
// the buffers, the dispatch and the queueing of outgoing messages belong to
// whichever thread holds the connection's recursive lock. The idle pass
// never waits for it: it skips its turn, and the holder dispatches what
// arrives, replies to other threads' calls included. A wait lets go of the
// lock between its polls so that the other threads get their turn.

#include "VCMMutex.h"
#include "VCMRingBuffer.h"
#include "VCMStopWatch.h"
#include "VCMString.h"
#include "VRMConnection.h"
#include "VRMConnectionEvent.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>

struct sockaddr_in;

namespace KOLVEX {
namespace VRM {

class CEvent;

// Installed for SIGPIPE: a write to a peer that has gone then fails with an
// error instead of ending the process.
void SignalHandler(int nSignal);

class CConnectBase : public CConnection
{
public:
  enum
  {
    CONNECT_TIMEOUT_MS = 10000,
    DEFAULT_WRITE_TIMEOUT_MS = 10000,
    // The longest a flush sleeps in one wait for the socket to drain.
    WRITE_WAIT_SLICE_MS = 100,
    // What the socket asks the system to hold of the server's replies
    // before the client reads them: a long list's reply whole.
    RECEIVE_BUFFER_BYTES = 4 * 1024 * 1024
  };

  CConnectBase();
  ~CConnectBase() override;

  virtual bool IsDispatchingMsgs() const = 0;

  // With bWait the call returns once the socket is up or has failed (within
  // the connect time-out); without it a connect still under way completes
  // on later polls.
  virtual bool Connect(bool bWait);
  void Disconnect() override;
  // A time-out of 0 is the idle pass's: it returns at once while another
  // thread holds the connection.
  void ProcessEvents(CEvent* pEvent, bool* pbDone, unsigned int nTimeout) override;
  void ProcessEventsNoLock(CEvent* pEvent, bool* pbDone, unsigned int nTimeout) override;
  void ProcessEventsAndIdle() override;
  virtual bool FlushWritesToPeer();
  bool HasAdequateDataQueued() const override;
  void SetBulkTransferObject(CMsgTarget* pTarget) override { m_pBulkTransfer = pTarget; }
  VCM::CMutex& GetMutex() override { return m_tMutex; }
  // The protocol engine brackets every access to a ring buffer with these.
  void LockForDataRead() override { m_tMutex.Lock(); }
  void UnlockForDataRead() override { m_tMutex.Unlock(); }
  void LockForDataWrite() override { m_tMutex.Lock(); }
  void UnlockForDataWrite() override { m_tMutex.Unlock(); }
  virtual void OnReconnectThroughProxy(const VCM::CString& strHost, unsigned short nPort);
  bool IsBeingRedirected() const { return m_bBeingRedirected; }

  bool IsSecured() const override { return false; }
  // The transport has no transport security: an empty text and 0.
  VCM::CString GetSecurityInfo(uint32_t& nInfo) const;
  virtual void BeginTLS() {}
  void OnClosedown() override {}

  void DisplayErrorMsg(const wchar_t* pszFormat, ...);
  void DisplayWarningMsg(const wchar_t* pszFormat, ...);
  void DisplayNtfMsg(const wchar_t* pszFormat, ...);
  void DisplayInfoMsg(const wchar_t* pszFormat, ...);

  bool IsConnected() const { return m_bConnected; }
  unsigned int GetEndedSessions() const override { return m_nEndedSessions; }
  // The proxy let go of the connection: a call still waiting on it ends as
  // though the session had, though the socket stays open for whoever still
  // holds the connection.
  void EndSessionForWaiters() { ++m_nEndedSessions; }
  bool IsConnecting() const { return m_bConnectPending; }
  // Takes an open, connected stream socket as this connection's socket:
  // for peers that are not reached through Connect, such as a socket pair.
  void AttachSocket(int nSocket);
  // How long a flush may go without writing a byte before it gives up.
  void SetWriteTimeout(int64_t nMs) { m_nWriteTimeoutMs = nMs; }
  int64_t GetWriteTimeout() const { return m_nWriteTimeoutMs; }

protected:
  // The socket calls, virtual so that tests can count and steer them.
  virtual int PollSocket(short nEvents, int nTimeoutMs);
  virtual ssize_t WriteSocket(const uint8_t* pData, size_t nSize);
  virtual ssize_t ReadSocket(uint8_t* pData, size_t nSize);
  // Hands one event to the application.
  virtual void RaiseEvent(TConnectionEvent nEvent);
  // A connect that was under way has failed; the proxy decides what follows.
  virtual void OnConnectFailed() {}
  // Bytes a poll has just read into the incoming buffer's free block:
  // commits them and dispatches what is complete.
  virtual void OnBytesRead(size_t nSize);
  // The next Connect goes to the registered server again.
  void ClearRedirect();
  const VCM::CString& GetRedirectHost() const { return m_strRedirectHost; }
  uint16_t GetRedirectPort() const { return m_nRedirectPort; }

  VCM::CRingBuffer& GetIncoming() { return m_tIncoming; }
  // The socket's descriptor; NO_SOCKET while there is none. Any other
  // value, 0 included, is a descriptor: a process started with its
  // standard input closed is given 0 for its first socket.
  static constexpr int32_t NO_SOCKET = -1;
  int GetSocket() const { return m_nSocket; }
  bool HasSocket() const { return m_nSocket != NO_SOCKET; }
  VCM::CRingBuffer& GetOutgoing() { return m_tOutgoing; }
  void ClearConnected() { m_bConnected = false; }
  // The error display of the proxy, or standard output without one.
  void ShowError(const wchar_t* pszFormat, ...);

private:
  void QueueHello();
  bool OpenSocket(bool bWait);
  bool ConnectSocket(const ::sockaddr_in& address, bool bWait);
  bool WaitForConnect();
  void CheckPendingConnect();
  void SetConnected();
  void CloseSocket();
  void PullBulkData();
  // One pass under the lock: true when nothing could be read, so that the
  // caller may wait for data.
  bool PollOnce(CEvent* pEvent, bool* pbDone);
  bool ReadOnce();
  void WaitForData(CEvent* pEvent, bool* pbDone, unsigned int nTimeout);
  bool WaitWritable(int64_t nIdleMs);

  // Read by a wait that runs without the lock.
  std::atomic<int32_t> m_nSocket;
  VCM::CMutex m_tMutex;
  CMsgTarget* m_pBulkTransfer;
  VCM::CRingBuffer m_tIncoming;
  VCM::CRingBuffer m_tOutgoing;
  VCM::CString m_strRedirectHost;
  uint16_t m_nRedirectPort;
  // Read by waiters without the lock.
  std::atomic<bool> m_bConnected;
  bool m_bBeingRedirected;
  std::atomic<bool> m_bConnectPending;
  std::atomic<unsigned int> m_nEndedSessions{0};
  VCM::CStopWatch m_tConnectWatch;
  int64_t m_nWriteTimeoutMs;
};

} // namespace VRM
} // namespace KOLVEX
