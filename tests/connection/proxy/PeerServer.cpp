#include "PeerServer.h"

#include "VCMBinaryData.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace KOLVEX {
namespace TEST {

namespace {

const uint16_t MSG_HELLO = 7;
const uint16_t MSG_PASSWORD_REQUEST = 9;
const uint16_t MSG_PASSWORD_RESPONSE = 10;
const uint16_t MSG_REPLY_BIT = 0x8000;

} // namespace

int ListenOnLoopback(int nBacklog, uint16_t& nPort)
{
  int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(nSocket, nBacklog);
  socklen_t nLength = sizeof(address);
  ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength);
  nPort = ntohs(address.sin_port);
  return nSocket;
}

CPeerServer::CPeerServer(const TDetails& details) : m_tDetails(details)
{
  m_nListen = ListenOnLoopback(4, m_nPort);
  m_thread = std::thread([this] { Run(); });
}

CPeerServer::~CPeerServer()
{
  m_bStop = true;
  m_thread.join();
  Close();
  ::close(m_nListen);
}

void CPeerServer::On(uint16_t nCode, THandler fnHandler)
{
  m_mapHandlers[nCode] = fnHandler;
}

void CPeerServer::Run()
{
  while (!m_bStop)
  {
    pollfd entry{m_nListen, POLLIN, 0};
    if (::poll(&entry, 1, 10) <= 0)
      continue;
    int nSocket = ::accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (nSocket < 0)
      continue;
    ++m_nAccepted;
    {
      std::lock_guard<std::mutex> lock(m_sendLock);
      m_nClient = nSocket;
    }
    Serve(nSocket);
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (m_nClient == nSocket)
    {
      ::close(m_nClient);
      m_nClient = -1;
    }
  }
}

void CPeerServer::Serve(int nSocket)
{
  std::vector<uint8_t> aPending;
  while (!m_bStop)
  {
    pollfd entry{nSocket, POLLIN, 0};
    if (::poll(&entry, 1, 10) <= 0)
      continue;
    uint8_t aBlock[4096];
    ssize_t nRead = ::read(nSocket, aBlock, sizeof(aBlock));
    if (nRead <= 0)
      return;
    aPending.insert(aPending.end(), aBlock, aBlock + nRead);
    while (aPending.size() >= 2)
    {
      size_t nLength = (size_t(aPending[0]) << 8) | aPending[1];
      if (aPending.size() < nLength + 2)
        break;
      VCM::CBuffer msg;
      std::memcpy(msg.GetWritePtr(nLength), aPending.data() + 2, nLength);
      aPending.erase(aPending.begin(), aPending.begin() + long(nLength + 2));
      {
        std::lock_guard<std::mutex> lock(m_lock);
        m_aReceived.push_back(msg);
      }
      Handle(msg);
    }
  }
}

void CPeerServer::Handle(const VCM::CBuffer& msg)
{
  const uint16_t nCode = msg.GetMsgCode();
  auto it = m_mapHandlers.find(nCode);
  if (it != m_mapHandlers.end())
  {
    it->second(*this, msg);
    return;
  }
  if (msg.GetHandle() == 0 && nCode == MSG_HELLO)
  {
    Send(DetailsMessage(m_tDetails));
    return;
  }
  if (msg.GetHandle() == 0 && nCode == MSG_PASSWORD_REQUEST)
  {
    VCM::CBuffer challenge = Message(0, 1);
    challenge.Add(uint8_t{0});
    const uint8_t aBytes[16] = {};
    challenge.Add(VCM::CBinaryData(aBytes, sizeof(aBytes)), false);
    Send(challenge);
    return;
  }
  if (msg.GetHandle() == 0 && nCode == MSG_PASSWORD_RESPONSE)
  {
    VCM::CBuffer accepted = Message(0, 2);
    accepted.Add(uint8_t{0});
    Send(accepted);
    Send(Message(0, 14));
    for (const VCM::CBuffer& after : m_aAfterLogin)
      Send(after);
  }
}

void CPeerServer::Send(const VCM::CBuffer& msg)
{
  std::lock_guard<std::mutex> lock(m_sendLock);
  if (m_nClient < 0)
    return;
  // A client that has gone is no failure of the test: a late reply to a
  // call it gave up on may find it gone.
  const TBytes frame = FrameOf(msg);
  size_t nSent = 0;
  while (nSent < frame.size())
  {
    ssize_t nWritten = ::send(m_nClient, frame.data() + nSent, frame.size() - nSent, MSG_NOSIGNAL);
    if (nWritten <= 0)
      return;
    nSent += static_cast<size_t>(nWritten);
  }
}

VCM::CBuffer CPeerServer::ReplyTo(const VCM::CBuffer& request, uint8_t nStatus)
{
  VCM::CBuffer reply = Message(request.GetHandle(), request.GetMsgCode() | MSG_REPLY_BIT, request.GetCallerID());
  reply.Add(nStatus);
  return reply;
}

void CPeerServer::Close()
{
  std::lock_guard<std::mutex> lock(m_sendLock);
  if (m_nClient >= 0)
  {
    ::shutdown(m_nClient, SHUT_RDWR);
    ::close(m_nClient);
  }
  m_nClient = -1;
}

std::vector<VCM::CBuffer> CPeerServer::Received() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_aReceived;
}

std::vector<VCM::CBuffer> CPeerServer::ReceivedWithCode(uint16_t nCode) const
{
  std::vector<VCM::CBuffer> aFound;
  for (const VCM::CBuffer& msg : Received())
  {
    if (msg.GetHandle() == 0 && msg.GetMsgCode() == nCode)
      aFound.push_back(msg);
  }
  return aFound;
}

} // namespace TEST
} // namespace KOLVEX
