/*
 * Searches this machine for running servers on a joinable thread. Entry tries the ports gathered
 * by the constructor one after another; each Probe connects on loopback, sends a hello and reads
 * frames until the details give the server's name. Servers that answer go into m_pFound, which the
 * thread and its readers share under m_tLock, so partial results can be read while the search goes
 * on. m_bStop reaches down into the socket waits, and the destructor sets it before joining the
 * thread.
 */
#include "VRMServerFinder.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VCMIdentity.h"
#include "VCMString.h"
#include "VROOptionsConfig.h"
#include "VRMServerInfo.h"

#include <wx/time.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace KOLVEX {
namespace VRM {

namespace {

const uint16_t MSG_DETAILS = 0;
const uint16_t MSG_HELLO = 7;
const int WAIT_SLICE_MS = 50;

CServerFinder::TClock g_pfnClock = nullptr;

typedef std::chrono::steady_clock TSteady;

// One socket of one probe, closed whatever way the probe ends.
class CProbeSocket
{
public:
  // The socket is non-blocking, so connect, send and recv return at once and the waiting is left
  // to Wait, which can be stopped. A socket that could not be made is kept as a negative
  // descriptor, which Connect answers with false.
  CProbeSocket(const std::atomic<bool>& bStop, TSteady::time_point tDeadline)
    : m_nFd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)), m_bStop(bStop), m_tDeadline(tDeadline)
  {
  }
  ~CProbeSocket()
  {
    if (m_nFd >= 0)
      ::close(m_nFd);
  }
  CProbeSocket(const CProbeSocket&) = delete;
  CProbeSocket& operator=(const CProbeSocket&) = delete;

  bool Connect(int nPort)
  {
    if (m_nFd < 0)
      return false;
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_nFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0)
      return true;
    // EINPROGRESS means the connect goes on in the background. A writable socket only says that it
    // has ended; SO_ERROR tells whether it succeeded.
    if (errno != EINPROGRESS || !Wait(POLLOUT))
      return false;
    int nError = 0;
    socklen_t nLength = sizeof(nError);
    return ::getsockopt(m_nFd, SOL_SOCKET, SO_ERROR, &nError, &nLength) == 0 && nError == 0;
  }

  bool Send(const uint8_t* pData, size_t nSize)
  {
    while (nSize > 0)
    {
      if (!Wait(POLLOUT))
        return false;
      // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
      // default ends the process. After a short send the loop goes on with the rest.
      const ssize_t nSent = ::send(m_nFd, pData, nSize, MSG_NOSIGNAL);
      if (nSent <= 0)
        return false;
      pData += nSent;
      nSize -= static_cast<size_t>(nSent);
    }
    return true;
  }

  bool Receive(uint8_t* pData, size_t nSize)
  {
    while (nSize > 0)
    {
      if (!Wait(POLLIN))
        return false;
      const ssize_t nRead = ::recv(m_nFd, pData, nSize, 0);
      if (nRead <= 0)
        return false;
      pData += nRead;
      nSize -= static_cast<size_t>(nRead);
    }
    return true;
  }

private:
  // In slices, so that ending the search is not held up by a silent peer.
  bool Wait(short nEvents)
  {
    // The deadline is shared by all waits of a probe, not renewed for each. With 120 ms left and a
    // silent peer the polls last about 50, 50 and 20 ms, then the wait fails; a stop is noticed
    // after about one slice at the latest.
    while (!m_bStop)
    {
      const auto nLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_tDeadline - TSteady::now()).count();
      if (nLeft <= 0)
        return false;
      pollfd fd = {m_nFd, nEvents, 0};
      const int nReady = ::poll(&fd, 1, static_cast<int>(std::min<long long>(nLeft, WAIT_SLICE_MS)));
      // An error or hang-up also wakes the poll; without the requested event it counts as a
      // failure.
      if (nReady > 0)
        return (fd.revents & nEvents) != 0;
      if (nReady < 0 && errno != EINTR)
        return false;
    }
    return false;
  }

  int m_nFd;
  const std::atomic<bool>& m_bStop;
  TSteady::time_point m_tDeadline;
};

// The hello of a client that names no identity and asks for nothing.
bool SendHello(CProbeSocket& socket)
{
  VCM::CBuffer hello;
  hello.SetMsgCode(MSG_HELLO);
  hello.SetHandle(0);
  hello.SetCallerID(0);
  hello.Add(uint32_t{1});
  hello.Add(uint32_t{2});
  hello.Add(uint16_t{2016});
  hello.Add(uint16_t{1});
  hello.Add(uint16_t{0});
  hello.Add(uint32_t{2});
  hello.Add(VCM::CIdentity());
  hello.Add(VCM::CString(L"127.0.0.1"));
  const size_t nSize = hello.GetSize();
  // The length goes ahead of the message in two bytes, high byte first: 300 is sent as 1, 44.
  const uint8_t aLength[2] = {static_cast<uint8_t>(nSize >> 8), static_cast<uint8_t>(nSize & 0xff)};
  return socket.Send(aLength, sizeof(aLength)) && socket.Send(hello.GetData(), nSize);
}

// Frames before the details are skipped; the details give the name.
bool ReadDetails(CProbeSocket& socket, wxString& strName)
{
  for (;;)
  {
    uint8_t aLength[2];
    if (!socket.Receive(aLength, sizeof(aLength)))
      return false;
    const size_t nLength = (static_cast<size_t>(aLength[0]) << 8) | aLength[1];
    if (nLength < 8)
      return false;
    VCM::CBuffer msg;
    if (!socket.Receive(msg.GetWritePtr(nLength), nLength))
      return false;
    // The frame has been read whole by now, so skipping it leaves the stream at the next length.
    if (msg.GetMsgCode() != MSG_DETAILS || msg.GetHandle() != 0)
      continue;
    uint32_t nPlatform = 0;
    uint16_t nYear = 0;
    uint8_t nRevision = 0, nPatch = 0;
    VCM::CString strText;
    msg.Get(nPlatform);
    msg.Get(nYear);
    msg.Get(nRevision);
    msg.Get(nPatch);
    msg.Get(strText);
    strName = strText;
    return true;
  }
}

} // namespace

CServerFinder::CServerFinder()
  : wxThread(wxTHREAD_JOINABLE), m_aPorts(SearchedPorts()), m_pFound(new VCM::CArray<TServerInfo>()),
    m_bStop(false), m_bStarted(false)
{
}

// A server registered on this machine is looked for on its own port too:
// a local server started on a port of its choosing (the demo's) is found
// without the options naming it.
VCM::CArray<int> CServerFinder::SearchedPorts()
{
  VCM::CArray<int> aPorts = VRO::COptionsConfig().GetFinderPorts();
  CServerInfo info;
  for (bool bFound = info.GetFirst(); bFound; bFound = info.GetNext())
  {
    const VCM::CString& strServer = info.GetServer();
    const bool bLoopback = strServer == L"127.0.0.1" || strServer.CmpNoCase(L"localhost") == 0;
    const int nPort = static_cast<int>(info.GetPort());
    // A port already in the list is not added again, so a registration never causes a second probe
    // of it.
    if (bLoopback && nPort > 0 && aPorts.FindIdx(nPort) < 0)
      aPorts.Add(nPort);
  }
  return aPorts;
}

CServerFinder::~CServerFinder()
{
  // Set before the wait, or the join would last until the remaining ports were probed. The list is
  // deleted only after the thread can no longer add to it.
  m_bStop = true;
  if (m_bStarted || IsAlive())
    Wait();
  delete m_pFound;
}

int CServerFinder::GetCount() const
{
  wxMutexLocker lock(m_tLock);
  return m_pFound->GetCount();
}

CServerFinder::TServerInfo CServerFinder::GetServer(int nIndex) const
{
  wxMutexLocker lock(m_tLock);
  return m_pFound->GetAt(nIndex);
}

time_t CServerFinder::Now()
{
  return g_pfnClock != nullptr ? g_pfnClock() : static_cast<time_t>(wxGetUTCTime());
}

void CServerFinder::SetClock(TClock pfnClock)
{
  g_pfnClock = pfnClock;
}

bool CServerFinder::Probe(int nPort, const std::atomic<bool>& bStop, TServerInfo& server)
{
  CProbeSocket socket(bStop, TSteady::now() + std::chrono::milliseconds(PROBE_TIMEOUT_MS));
  wxString strName;
  try
  {
    if (!socket.Connect(nPort) || !SendHello(socket) || !ReadDetails(socket, strName))
      return false;
  }
  catch (const EBaseException&)
  {
    // Details that do not decode are not of a server of ours.
    return false;
  }
  // Filled only after the whole exchange succeeded, so a failed probe leaves the caller's entry
  // untouched.
  server.m_strName = strName;
  server.m_strHost = L"127.0.0.1";
  server.m_nPort = nPort;
  return true;
}

wxThread::ExitCode CServerFinder::Entry()
{
  m_bStarted = true;
  for (int i = 0; i < m_aPorts.GetCount() && !m_bStop; ++i)
  {
    TServerInfo server;
    if (!Probe(m_aPorts[i], m_bStop, server))
      continue;
    // Locked for the append alone, so readers are not held up while a port is probed.
    wxMutexLocker lock(m_tLock);
    m_pFound->Add(server);
  }
  return nullptr;
}

} // namespace VRM
} // namespace KOLVEX
