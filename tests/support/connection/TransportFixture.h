#pragma once
// What the transport tests share: a proxy that answers the server version
// and records what it is told, a connection whose socket calls can be
// watched and steered, and a fixture that puts the connection on one end of
// a socket pair whose other end the test plays as the server.

#include "FakeClientSide.h"
#include "FakeClock.h"
#include "FakeProxy.h"
#include "VCMBuffer.h"
#include "VRMConnectionImpl.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

typedef std::vector<uint8_t> TBytes;

class CTransportProxy : public CFakeProxy
{
public:
  VRM::CServerInfo m_tInfo;
  // The version the proxy knows; year 0: not known yet.
  int m_nYear = 2016;
  int m_nRevision = 1;
  std::vector<VCM::CString> m_aWarnings;
  std::vector<std::array<unsigned int, 3>> m_aNotifications;
  int m_nGoOffline = 0;
  std::function<void()> m_fnOnGoOffline;
  // The live connection enumerations pump while they fetch; none unless set.
  VRW::TObjectInvokeRef<VRM::CConnection> m_tOnline;

  // Runs each time the live connection is asked for, before it is handed
  // out: a test connects again there, as the application's proxy does once
  // its connection is lost.
  std::function<void()> m_fnOnAskedOnline;

  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override
  {
    if (m_fnOnAskedOnline)
      m_fnOnAskedOnline();
    return m_tOnline;
  }

  VRM::CServerInfo& GetServerInfo() override { return m_tInfo; }
  void DoDisplayWarningMsg(const wchar_t* pszFormat, ...) override;
  void GoOffline() override;
  bool IsServerVersionAtLeast(int nMajor, int nMinor, bool) override;
  void OnNotification(unsigned int nKey1, unsigned int nBits, unsigned int nKey2) override
  {
    m_aNotifications.push_back({nKey1, nBits, nKey2});
  }

  // What the connection passes on after login.
  std::vector<unsigned int> m_aUserAccess;
  std::vector<unsigned int> m_aConnectionAccess;
  int m_nReposChanges = 0;
  void SetUserAccess(unsigned int nAccess) override { m_aUserAccess.push_back(nAccess); }
  void SetConnectionAccess(unsigned int nAccess) override { m_aConnectionAccess.push_back(nAccess); }
  void NtfReposChange() override { ++m_nReposChanges; }

  // The repository views, walked as the connection proxy walks its own.
  std::vector<VRW::TObjectInvokeRef<VRO::CReposViewProxy>> m_aRepos;
  bool GetFirstRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) override;
  bool GetNextRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) override;
};

class CTestConnection : public VRM::CConnectionImpl
{
public:
  using VRM::CConnectionImpl::CConnectionImpl;
  using VRM::CConnectBase::GetIncoming;
  using VRM::CConnectBase::GetOutgoing;
  using VRM::CConnectBase::GetSocket;
  using VRM::CConnectBase::HasSocket;

  // Called before each poll of the socket with the events asked for.
  std::function<void(short)> m_fnOnPoll;
  // Called with the bytes of each successful write.
  std::function<void(const uint8_t*, size_t)> m_fnOnWrite;
  // Opens a repository's view in place of the server; none unless set.
  std::function<VRO::CReposView*(unsigned int)> m_fnCreateReposView;
  int m_nPolls = 0;
  int m_nWrites = 0;
  int m_nWritesBlocked = 0;
  // The most writes that would block between two polls.
  int m_nMostBlockedInARow = 0;

  bool CreateReposViewOnline(unsigned int nReposID, const VCM::CString& strName, VRO::CReposView*& pView) override;

protected:
  int PollSocket(short nEvents, int nTimeoutMs) override;
  ssize_t WriteSocket(const uint8_t* pData, size_t nSize) override;

private:
  int m_nBlockedSincePoll = 0;
};

typedef VRW::TObjectInvokeRef<CTestConnection> TConnectionRef;

// The frame of a message: its length field, then the message.
TBytes FrameOf(const VCM::CBuffer& msg);
// A message of the connection (handle 0) or of a target, with its values.
VCM::CBuffer Message(uint16_t nHandle, uint16_t nCode, uint32_t nCallerID = 0);
// Message 10: the user id and the two access words.
VCM::CBuffer UserAccessMessage(uint32_t nUser, uint32_t nUserAccess, uint32_t nConnectionAccess);
TBytes Hex(const std::string& strHex);
std::string ToHex(const TBytes& bytes);
// The whole frames in the bytes, each with its length field.
std::vector<TBytes> SplitFrames(const TBytes& bytes);
// The peer's end of a socket pair: what it has received so far, without
// waiting, and a send of every byte.
TBytes ReadAvailable(int nSocket);
void WriteAll(int nSocket, const TBytes& bytes);

class CSocketPairTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // What the peer has received so far, without waiting.
  TBytes PeerReceived();
  std::vector<TBytes> PeerFrames() { return SplitFrames(PeerReceived()); }
  void PeerSend(const TBytes& bytes);
  void PeerSend(const VCM::CBuffer& msg) { PeerSend(FrameOf(msg)); }
  // Polls once; a poll that loses the connection throws.
  void Poll() { m_tConnection->ProcessEvents(nullptr, nullptr, 0); }
  std::vector<std::wstring> Errors() const;

  TEST::CFakeClientSide m_tApp;
  CTransportProxy m_tProxy;
  TConnectionRef m_tConnection;
  int m_nPeer = -1;
};

} // namespace TEST
} // namespace KOLVEX
