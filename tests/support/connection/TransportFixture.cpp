#include "TransportFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace KOLVEX {
namespace TEST {

void CTransportProxy::DoDisplayWarningMsg(const wchar_t* pszFormat, ...)
{
  VCM::CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  m_aWarnings.push_back(strText);
}

void CTransportProxy::GoOffline()
{
  ++m_nGoOffline;
  if (m_fnOnGoOffline)
    m_fnOnGoOffline();
}

bool CTransportProxy::IsServerVersionAtLeast(int nMajor, int nMinor, bool)
{
  return m_nYear != 0 && (m_nYear > nMajor || (m_nYear == nMajor && m_nRevision >= nMinor));
}

bool CTransportProxy::GetFirstRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition)
{
  nPosition = 0;
  return GetNextRepos(pView, nPosition);
}

bool CTransportProxy::GetNextRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition)
{
  if (nPosition >= m_aRepos.size())
    return false;
  pView = m_aRepos[nPosition++].GetObject();
  return true;
}

bool CTestConnection::CreateReposViewOnline(unsigned int nReposID, const VCM::CString& strName,
                                            VRO::CReposView*& pView)
{
  if (!m_fnCreateReposView)
    return VRM::CConnectionImpl::CreateReposViewOnline(nReposID, strName, pView);
  pView = m_fnCreateReposView(nReposID);
  return pView != nullptr;
}

int CTestConnection::PollSocket(short nEvents, int nTimeoutMs)
{
  ++m_nPolls;
  m_nBlockedSincePoll = 0;
  if (m_fnOnPoll)
  {
    m_fnOnPoll(nEvents);
    // Time is the test's: the real wait would only slow it down.
    nTimeoutMs = 0;
  }
  return VRM::CConnectionImpl::PollSocket(nEvents, nTimeoutMs);
}

ssize_t CTestConnection::WriteSocket(const uint8_t* pData, size_t nSize)
{
  ssize_t nWritten = VRM::CConnectionImpl::WriteSocket(pData, nSize);
  int nError = errno;
  if (nWritten > 0)
  {
    ++m_nWrites;
    if (m_fnOnWrite)
      m_fnOnWrite(pData, static_cast<size_t>(nWritten));
  }
  else if (nWritten < 0 && nError == EAGAIN)
  {
    ++m_nWritesBlocked;
    m_nMostBlockedInARow = std::max(m_nMostBlockedInARow, ++m_nBlockedSincePoll);
  }
  errno = nError;
  return nWritten;
}

TBytes FrameOf(const VCM::CBuffer& msg)
{
  TBytes frame(msg.GetSize() + 2);
  frame[0] = static_cast<uint8_t>(msg.GetSize() >> 8);
  frame[1] = static_cast<uint8_t>(msg.GetSize());
  std::memcpy(frame.data() + 2, msg.GetData(), msg.GetSize());
  return frame;
}

VCM::CBuffer Message(uint16_t nHandle, uint16_t nCode, uint32_t nCallerID)
{
  VCM::CBuffer msg;
  msg.SetHandle(nHandle);
  msg.SetMsgCode(nCode);
  msg.SetCallerID(nCallerID);
  return msg;
}

VCM::CBuffer UserAccessMessage(uint32_t nUser, uint32_t nUserAccess, uint32_t nConnectionAccess)
{
  VCM::CBuffer msg = Message(0, 10);
  msg.Add(nUser);
  msg.Add(nUserAccess);
  msg.Add(nConnectionAccess);
  return msg;
}

TBytes Hex(const std::string& strHex)
{
  TBytes bytes;
  std::string strDigits;
  for (char c : strHex)
  {
    if (c != ' ')
      strDigits += c;
  }
  for (size_t i = 0; i + 1 < strDigits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(strDigits.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string ToHex(const TBytes& bytes)
{
  std::string strHex;
  char szByte[4];
  for (size_t i = 0; i < bytes.size(); ++i)
  {
    std::snprintf(szByte, sizeof(szByte), i == 0 ? "%02x" : " %02x", bytes[i]);
    strHex += szByte;
  }
  return strHex;
}

std::vector<TBytes> SplitFrames(const TBytes& bytes)
{
  std::vector<TBytes> frames;
  size_t nOffset = 0;
  while (bytes.size() - nOffset >= 2)
  {
    size_t nLength = size_t(bytes[nOffset]) << 8 | bytes[nOffset + 1];
    if (bytes.size() - nOffset - 2 < nLength)
      break;
    frames.emplace_back(bytes.begin() + nOffset, bytes.begin() + nOffset + 2 + nLength);
    nOffset += 2 + nLength;
  }
  return frames;
}

void CSocketPairTest::SetUp()
{
  int aSockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets), 0);
  m_nPeer = aSockets[1];
  ::fcntl(m_nPeer, F_SETFL, ::fcntl(m_nPeer, F_GETFL) | O_NONBLOCK);
  m_tProxy.m_tInfo.SetServer(L"127.0.0.1");
  m_tConnection = TConnectionRef(new CTestConnection(&m_tProxy));
  m_tConnection->AttachSocket(aSockets[0]);
}

void CSocketPairTest::TearDown()
{
  m_tConnection = TConnectionRef();
  if (m_nPeer >= 0)
    ::close(m_nPeer);
}

TBytes ReadAvailable(int nSocket)
{
  TBytes received;
  uint8_t aBlock[65536];
  for (;;)
  {
    ssize_t nRead = ::read(nSocket, aBlock, sizeof(aBlock));
    if (nRead <= 0)
      break;
    received.insert(received.end(), aBlock, aBlock + nRead);
  }
  return received;
}

void WriteAll(int nSocket, const TBytes& bytes)
{
  size_t nSent = 0;
  while (nSent < bytes.size())
  {
    ssize_t nWritten = ::write(nSocket, bytes.data() + nSent, bytes.size() - nSent);
    ASSERT_GT(nWritten, 0);
    nSent += static_cast<size_t>(nWritten);
  }
}

TBytes CSocketPairTest::PeerReceived()
{
  return ReadAvailable(m_nPeer);
}

void CSocketPairTest::PeerSend(const TBytes& bytes)
{
  WriteAll(m_nPeer, bytes);
}

std::vector<std::wstring> CSocketPairTest::Errors() const
{
  std::vector<std::wstring> errors;
  for (const VCM::CString& strError : m_tProxy.m_aErrors)
    errors.push_back(strError.ToStdWstring());
  return errors;
}

} // namespace TEST
} // namespace KOLVEX
