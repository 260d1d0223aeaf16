#include "VRMConnectBase.h"

#include "KVXValueGuard.h"
#include "VCMAutoMutex.h"
#include "VCMBuffer.h"
#include "VCMDebugTrace.h"
#include "VCMIdentity.h"
#include "VCMStopWatch.h"
#include "VRMClientSide.h"
#include "VRMEvent.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

namespace KOLVEX {
namespace VRM {

namespace {

const uint32_t TRACE_CONNECTION = 4;

bool WouldBlock(int nError)
{
  return nError == EAGAIN || nError == EWOULDBLOCK || nError == EINTR;
}

// The C library's multibyte form of a host name; a name that does not
// convert becomes empty, which no lookup finds.
std::string ToMultibyte(const VCM::CString& strHost)
{
  const wxCharBuffer buffer = strHost.mb_str(wxConvLibc);
  return buffer.data() != nullptr ? std::string(buffer.data()) : std::string();
}

void WriteToStdout(const char* pszPrefix, const wchar_t* pszFormat, va_list args)
{
  VCM::CString strText;
  strText.FormatV(pszFormat, args);
  std::printf("%s%s\n", pszPrefix, strText.ToUTF8String().c_str());
  std::fflush(stdout);
}

} // namespace

void SignalHandler(int) {}

CConnectBase::CConnectBase()
  : m_nSocket(NO_SOCKET), m_pBulkTransfer(nullptr), m_nRedirectPort(0), m_bConnected(false), m_bBeingRedirected(false),
    m_bConnectPending(false), m_nWriteTimeoutMs(DEFAULT_WRITE_TIMEOUT_MS)
{
  ClientSide().AddConnection(this);
}

CConnectBase::~CConnectBase()
{
  ClientSide().RemoveConnection(this);
  CloseSocket();
}

// --- connecting -----------------------------------------------------------------

bool CConnectBase::Connect(bool bWait)
{
  VCM::CAutoMutex lock(m_tMutex);
  std::signal(SIGPIPE, SignalHandler);
  // One hello per attempt, and no descriptor left behind by an earlier one.
  CloseSocket();
  m_bConnected = false;
  m_bConnectPending = false;
  m_tOutgoing.Reset();
  QueueHello();

  int32_t nKind = GetServerInfo().GetAuthKind();
  if (nKind == CServerInfo::AUTH_WINDOWS_DOMAIN)
  {
    ShowError(L"Windows domain authentication is not supported");
    return false;
  }
  if (nKind < CServerInfo::AUTH_PASSWORD || nKind > CServerInfo::AUTH_UNIX_PASSWORD)
    return false;
  return OpenSocket(bWait);
}

void CConnectBase::QueueHello()
{
  VCM::CBuffer hello;
  hello.Add(uint32_t{1});
  hello.Add(uint32_t{2});
  hello.Add(uint16_t{2016});
  hello.Add(uint16_t{1});
  hello.Add(uint16_t{0});
  hello.Add(uint32_t{2});
  IConnectionProxyBase* pProxy = GetProxy();
  hello.Add(pProxy != nullptr ? pProxy->GetIdentity() : VCM::CIdentity());
  hello.Add(m_strRedirectHost.empty() ? GetServerInfo().GetServer() : m_strRedirectHost);
  SendMsg(7, hello);
}

bool CConnectBase::OpenSocket(bool bWait)
{
  const CServerInfo& info = GetServerInfo();
  std::string strHost = ToMultibyte(m_strRedirectHost.empty() ? info.GetServer() : m_strRedirectHost);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* pFound = nullptr;
  if (strHost.empty() || getaddrinfo(strHost.c_str(), nullptr, &hints, &pFound) != 0 || pFound == nullptr)
  {
    // The registered name, also when a referral's host was looked up.
    ShowError(L"Unknown hostname - %s", info.GetServer().wc_str());
    return false;
  }
  sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(pFound->ai_addr);
  freeaddrinfo(pFound);
  address.sin_port = htons(m_nRedirectPort != 0 ? m_nRedirectPort : info.GetPort());

  int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (nSocket < 0)
  {
    ShowError(L"Unable to create socket (%d)", errno);
    return false;
  }
  m_nSocket = nSocket;
  // Asked before the connect, which settles the window the server may fill.
  // The system's buffer grows only as fast as its reader empties it: a long
  // list's reply then waited on the server's side, and each read that made
  // room made the server's system send more of it within the reading
  // thread's own time, about a fifth of the client's CPU for a list of
  // 10,000 records from the local server. The system caps the size at its
  // own limit; a refusal leaves the default, which still works.
  const int nReceiveBytes = RECEIVE_BUFFER_BYTES;
  ::setsockopt(m_nSocket, SOL_SOCKET, SO_RCVBUF, &nReceiveBytes, sizeof(nReceiveBytes));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  if (::bind(m_nSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
  {
    ShowError(L"Unable to bind socket (%d)", errno);
    return false;
  }
  // Non-blocking before the connect, so that the connect has a time limit.
  int nFlags = ::fcntl(m_nSocket, F_GETFL);
  if (nFlags < 0 || ::fcntl(m_nSocket, F_SETFL, nFlags | O_NONBLOCK) != 0)
  {
    ShowError(L"Unable to make socket non-blocking (%d)", errno);
    return false;
  }
  return ConnectSocket(address, bWait);
}

bool CConnectBase::ConnectSocket(const sockaddr_in& address, bool bWait)
{
  if (::connect(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
  {
    SetConnected();
    return true;
  }
  int nError = errno;
  if (nError != EINPROGRESS && nError != EINTR)
  {
    ShowError(L"Unable to connect (%d)", nError);
    return false;
  }
  if (!bWait)
  {
    // The GUI thread goes on; later polls see the socket come up or fail.
    m_bConnectPending = true;
    m_tConnectWatch.Start();
    return true;
  }
  return WaitForConnect();
}

namespace {

int SocketError(int nSocket)
{
  int nError = 0;
  socklen_t nLength = sizeof(nError);
  if (::getsockopt(nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength) != 0)
    return errno;
  return nError;
}

} // namespace

bool CConnectBase::WaitForConnect()
{
  VCM::CStopWatch watch;
  for (;;)
  {
    int64_t nLeft = CONNECT_TIMEOUT_MS - watch.Time();
    if (nLeft <= 0)
    {
      ShowError(L"Unable to connect (%d)", ETIMEDOUT);
      return false;
    }
    int nReady = PollSocket(POLLOUT, static_cast<int>(std::min<int64_t>(nLeft, WRITE_WAIT_SLICE_MS)));
    if (nReady < 0 && errno != EINTR)
    {
      ShowError(L"Unable to connect (%d)", errno);
      return false;
    }
    if (nReady > 0)
    {
      int nError = SocketError(m_nSocket);
      if (nError != 0)
      {
        ShowError(L"Unable to connect (%d)", nError);
        return false;
      }
      SetConnected();
      return true;
    }
  }
}

void CConnectBase::CheckPendingConnect()
{
  int nError = 0;
  if (PollSocket(POLLOUT, 0) > 0)
    nError = SocketError(m_nSocket);
  else if (m_tConnectWatch.Time() >= CONNECT_TIMEOUT_MS)
    nError = ETIMEDOUT;
  else
    return;
  if (nError == 0)
  {
    SetConnected();
    return;
  }
  ShowError(L"Unable to connect (%d)", nError);
  Disconnect();
  OnConnectFailed();
}

void CConnectBase::SetConnected()
{
  m_bConnectPending = false;
  m_bConnected = true;
  RaiseEvent(CONNECTION_EVENT_CONNECTED);
}

void CConnectBase::AttachSocket(int nSocket)
{
  CloseSocket();
  m_nSocket = nSocket;
  int nFlags = ::fcntl(m_nSocket, F_GETFL);
  if (nFlags >= 0)
    ::fcntl(m_nSocket, F_SETFL, nFlags | O_NONBLOCK);
  m_bConnectPending = false;
  m_bConnected = true;
}

void CConnectBase::Disconnect()
{
  VCM::CAutoMutex lock(m_tMutex);
  m_bConnected = false;
  m_bConnectPending = false;
  CloseSocket();
  m_tIncoming.Reset();
  m_tOutgoing.Reset();
}

void CConnectBase::CloseSocket()
{
  if (HasSocket())
  {
    ::close(m_nSocket);
    ++m_nEndedSessions;
  }
  m_nSocket = NO_SOCKET;
}

void CConnectBase::ClearRedirect()
{
  m_strRedirectHost.clear();
  m_nRedirectPort = 0;
}

void CConnectBase::OnReconnectThroughProxy(const VCM::CString& strHost, unsigned short nPort)
{
  m_strRedirectHost = strHost;
  m_nRedirectPort = nPort;
  Disconnect();
  TValueGuard tRedirected(m_bBeingRedirected, true);
  Connect(true);
}

// --- polling --------------------------------------------------------------------

namespace {

// Holds a connection's lock for one pass; the idle pass only tries for it.
class CPassLock
{
public:
  CPassLock(VCM::CMutex& tMutex, bool bTryOnly) : m_rMutex(tMutex), m_bHeld(bTryOnly ? tMutex.TryLock() : Take(tMutex))
  {
  }
  ~CPassLock() { Release(); }
  CPassLock(const CPassLock&) = delete;
  CPassLock& operator=(const CPassLock&) = delete;

  bool IsHeld() const { return m_bHeld; }
  void Release()
  {
    if (m_bHeld)
      m_rMutex.Unlock();
    m_bHeld = false;
  }

private:
  static bool Take(VCM::CMutex& tMutex)
  {
    tMutex.Lock();
    return true;
  }

  VCM::CMutex& m_rMutex;
  bool m_bHeld;
};

} // namespace

void CConnectBase::ProcessEvents(CEvent* pEvent, bool* pbDone, unsigned int nTimeout)
{
  // What the poll dispatches can take the proxy offline and with it the
  // last other reference to this connection.
  VRW::TObjectInvokeRef<CConnection> hold(this);
  CPassLock lock(m_tMutex, nTimeout == 0);
  if (!lock.IsHeld())
    return;
  bool bWait = PollOnce(pEvent, pbDone);
  // The wait runs without this pass's lock, so that another thread's call
  // gets its turn meanwhile.
  lock.Release();
  if (bWait)
    WaitForData(pEvent, pbDone, nTimeout);
}

void CConnectBase::ProcessEventsAndIdle()
{
  ProcessEvents(nullptr, nullptr, 5);
}

void CConnectBase::ProcessEventsNoLock(CEvent* pEvent, bool* pbDone, unsigned int nTimeout)
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  if (PollOnce(pEvent, pbDone))
    WaitForData(pEvent, pbDone, nTimeout);
}

bool CConnectBase::PollOnce(CEvent* pEvent, bool* pbDone)
{
  if (!HasSocket())
    throw EServerDisconnected();
  if (m_bConnectPending)
  {
    CheckPendingConnect();
    if (!m_bConnected)
      return false;
  }
  if (!m_bConnected)
  {
    Disconnect();
    return false;
  }
  if (!FlushWritesToPeer())
    return false;
  bool bNothingRead = ReadOnce();
  if (pEvent != nullptr && pbDone != nullptr && pEvent->Test())
    *pbDone = true;
  return bNothingRead;
}

bool CConnectBase::ReadOnce()
{
  m_tIncoming.CheckForShrink();
  WIRE::CRingBuffer::TBlock block = m_tIncoming.GetPtrForWrite();
  if (block.size == 0)
    return false;
  ssize_t nRead = ReadSocket(block.data, block.size);
  if (nRead > 0)
  {
    VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, __LINE__).Trace(L"Read %d bytes from server\n", int(nRead));
    OnBytesRead(static_cast<size_t>(nRead));
    RaiseEvent(CONNECTION_EVENT_DATA_RECEIVED);
    return false;
  }
  if (nRead < 0 && WouldBlock(errno))
    return true;
  // The server closed the connection, or the read failed: the next poll
  // reports the connection as lost.
  m_bConnected = false;
  CloseSocket();
  return false;
}

void CConnectBase::WaitForData(CEvent* pEvent, bool* pbDone, unsigned int nTimeout)
{
  // A caller further up that still holds the lock must not turn the event
  // loop: a handler there could wait for a worker that waits for this lock.
  if (!m_tMutex.IsHeldByThisThread())
    ClientSide().YieldForProcessEvents();
  // A wait may rest until data comes; the idle pass (time-out 0) never does.
  bool bWoken = pEvent != nullptr && pbDone != nullptr && pEvent->Test();
  if (nTimeout > 0 && !bWoken && HasSocket())
    PollSocket(POLLIN, static_cast<int>(nTimeout));
  else
    std::this_thread::yield();
  if (pEvent != nullptr && pbDone != nullptr && pEvent->Test())
    *pbDone = true;
}

void CConnectBase::OnBytesRead(size_t nSize)
{
  m_tIncoming.FinaliseWrite(nSize);
  DispatchQueuedMsgs();
}

// --- writing --------------------------------------------------------------------

bool CConnectBase::HasAdequateDataQueued() const
{
  return m_tOutgoing.GetState() > 1;
}

void CConnectBase::PullBulkData()
{
  while (m_pBulkTransfer != nullptr && !HasAdequateDataQueued())
  {
    if (!m_pBulkTransfer->OnQueueData())
      break;
  }
  // Compressed bytes held back by the stream go out with this flush.
  m_tOutgoing.FlushFilter();
}

bool CConnectBase::FlushWritesToPeer()
{
  VCM::CAutoMutex lock(m_tMutex);
  if (!HasSocket() || m_bConnectPending)
    return false;
  PullBulkData();
  VCM::CStopWatch idle;
  for (;;)
  {
    WIRE::CRingBuffer::TConstBlock block = m_tOutgoing.GetPtrForRead();
    if (block.size == 0)
    {
      m_tOutgoing.CheckForShrink();
      RaiseEvent(CONNECTION_EVENT_DATA_SENT);
      return true;
    }
    ssize_t nWritten = WriteSocket(block.data, block.size);
    if (nWritten > 0)
    {
      VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, __LINE__).Trace(L"Written %d bytes\n", int(nWritten));
      m_tOutgoing.FinaliseRead(static_cast<size_t>(nWritten));
      PullBulkData();
      idle.Start();
      continue;
    }
    if (nWritten < 0 && WouldBlock(errno))
    {
      if (!WaitWritable(idle.Time()))
        return false;
      continue;
    }
    Disconnect();
    m_tOutgoing.CheckForShrink();
    return false;
  }
}

bool CConnectBase::WaitWritable(int64_t nIdleMs)
{
  if (nIdleMs >= m_nWriteTimeoutMs)
  {
    ShowError(L"Timed out sending data to the server");
    Disconnect();
    return false;
  }
  int64_t nWait = std::min<int64_t>(m_nWriteTimeoutMs - nIdleMs, WRITE_WAIT_SLICE_MS);
  PollSocket(POLLOUT, static_cast<int>(nWait));
  return true;
}

// --- socket calls and events -------------------------------------------------------

int CConnectBase::PollSocket(short nEvents, int nTimeoutMs)
{
  pollfd entry{};
  entry.fd = m_nSocket;
  entry.events = nEvents;
  return ::poll(&entry, 1, nTimeoutMs);
}

ssize_t CConnectBase::WriteSocket(const uint8_t* pData, size_t nSize)
{
  return ::send(m_nSocket, pData, nSize, MSG_NOSIGNAL);
}

ssize_t CConnectBase::ReadSocket(uint8_t* pData, size_t nSize)
{
  return ::read(m_nSocket, pData, nSize);
}

void CConnectBase::RaiseEvent(TConnectionEvent nEvent)
{
  CConnectionEvent event(this, nEvent, 0);
  ClientSide().HandleConnectionEvent(event);
}

VCM::CString CConnectBase::GetSecurityInfo(uint32_t& nInfo) const
{
  nInfo = 0;
  return VCM::CString();
}

// --- displays -------------------------------------------------------------------------

void CConnectBase::ShowError(const wchar_t* pszFormat, ...)
{
  VCM::CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  IConnectionProxyBase* pProxy = GetProxy();
  if (pProxy != nullptr)
    pProxy->DoDisplayErrorMsg(L"%s", strText.wc_str());
  else
    DisplayErrorMsg(L"%s", strText.wc_str());
}

void CConnectBase::DisplayErrorMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  WriteToStdout("[Error]: ", pszFormat, args);
  va_end(args);
}

void CConnectBase::DisplayWarningMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  WriteToStdout("[Warning]: ", pszFormat, args);
  va_end(args);
}

void CConnectBase::DisplayNtfMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  WriteToStdout("", pszFormat, args);
  va_end(args);
}

void CConnectBase::DisplayInfoMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  WriteToStdout("", pszFormat, args);
  va_end(args);
}

} // namespace VRM
} // namespace KOLVEX
