#include "HandshakeFixture.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace TEST {

void CHandshakeProxy::DoDisplayInfoMsg(const wchar_t* pszFormat, ...)
{
  VCM::CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  m_aInfos.push_back(strText);
}

// As the connection proxy answers: from the connection's version, with
// the revision compared only when asked for.
bool CHandshakeProxy::IsServerVersionAtLeast(int nMajor, int nMinor, bool)
{
  if (m_pConnection == nullptr)
    return false;
  unsigned short nYear = 0;
  unsigned char nMinorHas = 0, nPatch = 0;
  m_pConnection->GetServerVersion(nYear, nMinorHas, nPatch);
  return nYear != nMajor ? nYear > nMajor : nMinorHas >= nMinor;
}

bool CHandshakeProxy::IsServerVersionAtLeast(int nMajor, int nMinor, int nRevision, bool bConnect)
{
  if (m_pConnection == nullptr)
    return false;
  unsigned short nYear = 0;
  unsigned char nMinorHas = 0, nPatch = 0;
  m_pConnection->GetServerVersion(nYear, nMinorHas, nPatch);
  if (nYear != nMajor || nMinorHas != nMinor)
    return IsServerVersionAtLeast(nMajor, nMinor, bConnect);
  return nPatch >= nRevision;
}

std::vector<std::wstring> CHandshakeProxy::AllTexts() const
{
  std::vector<std::wstring> texts;
  for (const auto* pList : {&m_aInfos, &m_aWarnings, &m_aErrors})
  {
    for (const VCM::CString& strText : *pList)
      texts.push_back(strText.ToStdWstring());
  }
  return texts;
}

int CHandshakeConnection::PollSocket(short nEvents, int nTimeoutMs)
{
  ++m_nPolls;
  CFakeClock::Advance(m_nFakeMsPerPoll);
  return VRM::CConnectBase::PollSocket(nEvents, nTimeoutMs);
}

VCM::CIdentity IdentityFrom(uint8_t nSeed)
{
  VCM::CIdentity::TBytes bytes;
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(nSeed + i);
  return VCM::CIdentity(bytes);
}

VCM::CBuffer DetailsMessage(const TDetails& details)
{
  VCM::CBuffer msg = Message(0, 0);
  msg.Add(uint32_t{2});
  msg.Add(details.nYear);
  msg.Add(details.nRevision);
  msg.Add(details.nPatch);
  msg.Add(VCM::CString(L"kolvex local server"));
  msg.Add(uint32_t{1});
  msg.Add(uint32_t{0});
  msg.Add(details.nCapabilities);
  if (details.bIdentity)
    msg.Add(IdentityFrom(details.nIdentitySeed));
  if (details.bBuild)
    msg.Add(details.nBuild);
  return msg;
}

HandshakeTest::HandshakeTest()
{
  m_tProxy.m_tInfo.SetServer(L"127.0.0.1");
  MakeConnection();
}

HandshakeTest::~HandshakeTest()
{
  m_tConnection = THandshakeRef();
}

void HandshakeTest::MakeConnection()
{
  m_tConnection = THandshakeRef(new CHandshakeConnection(&m_tProxy));
  m_tProxy.m_pConnection = m_tConnection.GetObject();
  // Slow enough in fake time that an answer on its way is never timed out,
  // fast enough that a budget of 15 s runs out in a moment of real time.
  m_tConnection->m_nFakeMsPerPoll = 20;
}

std::unique_ptr<SRV::TEST::CServerProcess> HandshakeTest::StartServer(const std::string& strName,
                                                                      std::vector<std::string> args,
                                                                      const std::string& strStdin)
{
  m_tDir.Write(strName + ".log", "");
  args.insert(args.begin(), {"--data", m_tDir.File(strName + "-data"), "--port", "0", "--log",
                             m_tDir.File(strName + ".log")});
  auto pServer =
    std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.File(strName + "-stderr.txt"), strStdin, 0, m_tServerStart);
  EXPECT_NE(pServer->Port(), 0) << m_tDir.Read(strName + "-stderr.txt");
  return pServer;
}

std::unique_ptr<SRV::TEST::CServerProcess> HandshakeTest::StartScript(const std::string& strName,
                                                                      const std::string& strScript,
                                                                      std::vector<std::string> args)
{
  m_tDir.Write(strName + ".txt", strScript);
  args.insert(args.end(), {"--script", m_tDir.File(strName + ".txt")});
  return StartServer(strName, args);
}

void HandshakeTest::Register(uint16_t nPort, int32_t nKind, const wchar_t* pszUser)
{
  m_tProxy.m_tInfo.SetServer(L"127.0.0.1");
  m_tProxy.m_tInfo.SetPort(nPort);
  m_tProxy.m_tInfo.SetAuthKind(nKind);
  m_tProxy.m_tInfo.SetUser(pszUser);
  m_tProxy.m_tInfo.SetClient(L"workstation");
}

// The log shows a secret value (a password, a challenge) as <masked:N>;
// here it reads as N zero bytes, so the frame keeps its length and layout.
std::string HandshakeTest::Unmasked(const std::string& strHex)
{
  // Scanned by hand: <regex> costs every program that links the fixture
  // seconds of compile time.
  static const std::string MASK = "<masked:";
  std::string strOut;
  size_t nAt = 0;
  for (size_t nMask = strHex.find(MASK); nMask != std::string::npos; nMask = strHex.find(MASK, nAt))
  {
    const size_t nDigits = nMask + MASK.size();
    size_t nEnd = nDigits;
    while (nEnd < strHex.size() && strHex[nEnd] >= '0' && strHex[nEnd] <= '9')
      ++nEnd;
    if (nEnd == nDigits || nEnd >= strHex.size() || strHex[nEnd] != '>')
    {
      // Not a mask: kept as it stands.
      strOut.append(strHex, nAt, nDigits - nAt);
      nAt = nDigits;
      continue;
    }
    strOut.append(strHex, nAt, nMask - nAt);
    strOut.append(2 * std::stoul(strHex.substr(nDigits, nEnd - nDigits)), '0');
    nAt = nEnd + 1;
  }
  return strOut.append(strHex, nAt, std::string::npos);
}

std::vector<std::pair<int, std::string>> HandshakeTest::LogFrames(const std::string& strName,
                                                                  const char* pszDirection)
{
  std::vector<std::pair<int, std::string>> frames;
  std::istringstream log(Log(strName));
  const std::string strPrefix = std::string(pszDirection) + " ";
  for (std::string strLine; std::getline(log, strLine);)
  {
    if (strLine.rfind(strPrefix, 0) != 0)
      continue;
    size_t nCode = strLine.find(" code=");
    size_t nHex = strLine.find(" hex=");
    if (nCode == std::string::npos || nHex == std::string::npos)
      continue;
    int nValue = strLine[nCode + 6] == '-' ? -1 : std::stoi(strLine.substr(nCode + 6));
    frames.emplace_back(nValue, Unmasked(strLine.substr(nHex + 5)));
  }
  return frames;
}

std::vector<std::pair<int, std::string>> HandshakeTest::Received(const std::string& strName)
{
  return LogFrames(strName, "recv");
}

bool HandshakeTest::ReceivedCode(const std::string& strName, int nCode)
{
  for (const auto& frame : Received(strName))
  {
    if (frame.first == nCode)
      return true;
  }
  return false;
}

bool HandshakeTest::PollUntilLogged(const std::string& strName, const std::string& strText)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline)
  {
    if (Log(strName).find(strText) != std::string::npos)
      return true;
    if (m_tConnection->IsConnected())
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool HandshakeTest::PollUntil(const std::function<bool()>& fnDone)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fnDone())
  {
    if (std::chrono::steady_clock::now() > deadline || !m_tConnection->IsConnected())
      return false;
    m_tConnection->ProcessEvents(nullptr, nullptr, 5);
  }
  return true;
}

std::vector<std::wstring> HandshakeTest::Errors() const
{
  std::vector<std::wstring> texts;
  for (const VCM::CString& strText : m_tProxy.m_aErrors)
    texts.push_back(strText.ToStdWstring());
  return texts;
}

std::vector<std::wstring> HandshakeTest::Warnings() const
{
  std::vector<std::wstring> texts;
  for (const VCM::CString& strText : m_tProxy.m_aWarnings)
    texts.push_back(strText.ToStdWstring());
  return texts;
}

void HandshakePairTest::SetUp()
{
  int aSockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets), 0);
  m_nPeer = aSockets[1];
  ::fcntl(m_nPeer, F_SETFL, ::fcntl(m_nPeer, F_GETFL) | O_NONBLOCK);
  m_tConnection->AttachSocket(aSockets[0]);
}

void HandshakePairTest::TearDown()
{
  m_tConnection = THandshakeRef();
  if (m_nPeer >= 0)
    ::close(m_nPeer);
}



} // namespace TEST
} // namespace KOLVEX
