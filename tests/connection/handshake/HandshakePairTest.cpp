// The handshake on a socket pair whose other end the test plays: the
// details and their version gates, the identity rules, the challenge, the
// refusal, and the switch to compression.

#include "HandshakeFixture.h"

#include "VCMBinaryData.h"
#include "VCMDecodeError.h"
#include "VRMServerDisconnected.h"
#include "VRMServerInfo.h"

#include "kolvex/wire/WIRERingBuffer.h"

#include <clocale>
#include <cstring>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

std::string HexOfBytes(const uint8_t* pData, size_t nSize)
{
  std::string strHex;
  char szByte[3];
  for (size_t i = 0; i < nSize; ++i)
  {
    std::snprintf(szByte, sizeof(szByte), "%02x", pData[i]);
    strHex += szByte;
  }
  return strHex;
}

// The message of a frame, which the connection's buffer can read.
VCM::CBuffer MessageOf(const TBytes& frame)
{
  VCM::CBuffer msg;
  std::memcpy(msg.GetWritePtr(frame.size() - 2), frame.data() + 2, frame.size() - 2);
  return msg;
}

int CodeOf(const TBytes& frame)
{
  return frame.size() >= 10 ? frame[8] << 8 | frame[9] : -1;
}

struct TGateCase
{
  const char* pszName;
  TDetails details;
  bool bOmitTail;
  const wchar_t* pszVersion;
  bool bIdentityRead;
  uint32_t nBuild;
};

TDetails Version(uint16_t nYear, uint8_t nRevision, uint8_t nPatch, bool bIdentity, bool bBuild)
{
  TDetails details;
  details.nYear = nYear;
  details.nRevision = nRevision;
  details.nPatch = nPatch;
  details.bIdentity = bIdentity;
  details.bBuild = bBuild;
  return details;
}

using DetailsTest = HandshakePairTest;

// Each optional value is read only above its gate: the bytes a server sends
// beyond what its version carries are not taken for it.
TEST_F(DetailsTest, TheVersionGatesDecideWhatIsRead)
{
  const TGateCase cases[] = {
    {"2016/1a", Version(2016, 1, 1, true, true), false, L"2016/1a (1234)", true, 1234},
    {"2016/1", Version(2016, 1, 0, true, true), false, L"2016/1 (1234)", true, 1234},
    {"2005/1 with a build behind the identity", Version(2005, 1, 0, true, true), false, L"2005/1 (0)", true, 0},
    {"2004/1 with bytes behind the capabilities", Version(2004, 1, 0, true, false), false, L"2004/1 (0)", false, 0},
    {"2007/2", Version(2007, 2, 0, true, true), false, L"2007/2 (1234)", true, 1234},
    {"2016/1 without its tail", Version(2016, 1, 0, false, false), true, L"2016/1 (0)", false, 0},
  };
  for (const TGateCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    TearDown();
    MakeConnection();
    SetUp();
    m_tConnection->SetRegistered(false);
    EXPECT_TRUE(m_tConnection->WaitingForCapabilities());
    PeerSend(DetailsMessage(test.details));
    Poll();
    EXPECT_FALSE(m_tConnection->WaitingForCapabilities());
    EXPECT_EQ(m_tConnection->GetServerVersion().ToStdWstring(), test.pszVersion);
    EXPECT_EQ(m_tConnection->GetReceivedIdentity(), test.bIdentityRead ? IdentityFrom(0xA0) : VCM::CIdentity());
    EXPECT_EQ(m_tConnection->GetBuildNumber(), test.nBuild);
    EXPECT_TRUE(m_tProxy.AllTexts().empty());
    EXPECT_TRUE(m_tConnection->IsConnected());
  }
}

bool CountStores(VRM::CServerInfo&)
{
  return true;
}

struct TIdentityCase
{
  const char* pszName;
  bool bRegistered;
  VCM::CIdentity registered;
  TDetails details;
  VCM::CIdentity expected;
  int nStores;
};

// Whatever the registration holds stays unless it held none and the
// registration is stored; a mismatch is the local server's test.
TEST_F(DetailsTest, ARegistrationAdoptsTheFirstIdentityOnlyWhenStored)
{
  VRM::CServerInfo::SetStore(&CountStores);
  const TIdentityCase cases[] = {
    {"adopts", true, VCM::CIdentity(), Version(2016, 1, 0, true, true), IdentityFrom(0xA0), 1},
    {"keeps its own", true, IdentityFrom(0xA0), Version(2016, 1, 0, true, true), IdentityFrom(0xA0), 0},
    {"not stored", false, VCM::CIdentity(), Version(2016, 1, 0, true, true), VCM::CIdentity(), 0},
    {"too old to show one", true, VCM::CIdentity(), Version(2004, 1, 0, true, false), VCM::CIdentity(), 0},
  };
  for (const TIdentityCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    TearDown();
    MakeConnection();
    SetUp();
    m_tProxy.m_nSetServerInfo = 0;
    m_tProxy.m_tInfo.SetServerIdentity(test.registered);
    m_tConnection->SetRegistered(test.bRegistered);
    PeerSend(DetailsMessage(test.details));
    Poll();
    EXPECT_EQ(m_tProxy.m_tInfo.GetServerIdentity(), test.expected);
    EXPECT_EQ(m_tProxy.m_nSetServerInfo, test.nStores);
    EXPECT_TRUE(m_tConnection->IsConnected());
    EXPECT_TRUE(PeerFrames().empty());
  }
  VRM::CServerInfo::SetStore(nullptr);
}

struct TChallengeCase
{
  const char* pszName;
  const wchar_t* pszUser;
  const wchar_t* pszPassword;
  const char* pszLocale;
  const char* pszResponse;
};

class ChallengeTest : public HandshakePairTest
{
protected:
  void SetUp() override
  {
    HandshakePairTest::SetUp();
    PeerSend(DetailsMessage(TDetails()));
    Poll();
    PeerReceived();
  }

  VCM::CBuffer Challenge()
  {
    VCM::CBuffer reply = Message(0, 1);
    reply.Add(uint8_t{0});
    uint8_t aChallenge[16];
    for (uint8_t i = 0; i < 16; ++i)
      aChallenge[i] = i;
    reply.Add(VCM::CBinaryData(aChallenge, sizeof(aChallenge)), false);
    return reply;
  }
};

// The full UTF-8 bytes of both texts, in whatever locale; with no password
// the registration's digest stands in for the first round.
TEST_F(ChallengeTest, TheResponseHashesTheDigestAndTheChallenge)
{
  // SHA-1 of "alice" and "secret", as the registration stores it.
  const uint8_t aAliceDigest[20] = {0xbe, 0x2c, 0xe0, 0x75, 0x1d, 0x4a, 0x56, 0x70, 0x9c, 0x4b,
                                    0x7a, 0x4b, 0xa8, 0x1a, 0xcc, 0x6b, 0xf7, 0x54, 0x46, 0x5e};
  const TChallengeCase cases[] = {
    {"alice", L"alice", L"secret", "C.UTF-8", "470f2c525174bc352cd9df04494bf27ae4d60fcb"},
    {"non-ASCII in C.UTF-8", L"j\u00f6rg", L"p\u00e4ssw\u00f6rd", "C.UTF-8", "32cd71b011e8aa2eb7b112910e9a6f2e75eeffc1"},
    {"non-ASCII in C", L"j\u00f6rg", L"p\u00e4ssw\u00f6rd", "C", "32cd71b011e8aa2eb7b112910e9a6f2e75eeffc1"},
    {"stored digest", L"alice", L"", "C", "470f2c525174bc352cd9df04494bf27ae4d60fcb"},
  };
  VRM::CServerInfo::TDigest digest;
  std::copy(std::begin(aAliceDigest), std::end(aAliceDigest), digest.begin());
  m_tProxy.m_tInfo.SetPasswordDigest(digest);
  for (const TChallengeCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    ASSERT_NE(std::setlocale(LC_ALL, test.pszLocale), nullptr);
    ASSERT_TRUE(m_tConnection->AsyncAuthenticate(L"workstation", test.pszUser, test.pszPassword));
    Poll();
    std::vector<TBytes> frames = PeerFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(CodeOf(frames[0]), 9);
    PeerSend(Challenge());
    Poll();
    frames = PeerFrames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(CodeOf(frames[0]), 10);
    ASSERT_EQ(frames[0].size(), 14u + 20u);
    EXPECT_EQ(HexOfBytes(frames[0].data() + 14, 20), test.pszResponse);
    EXPECT_EQ(m_tConnection->GetAuthState(), 0);
  }
  std::setlocale(LC_ALL, "C");
  // Neither the password nor a digest was shown or sent anywhere else.
  EXPECT_TRUE(m_tProxy.AllTexts().empty());
}

TEST_F(ChallengeTest, AcceptedThenAuthenticatedGoesOnlineOnce)
{
  ASSERT_TRUE(m_tConnection->AsyncAuthenticate(L"workstation", L"alice", L"secret"));
  PeerSend(Challenge());
  Poll();
  VCM::CBuffer accepted = Message(0, 2);
  accepted.Add(uint8_t{0});
  PeerSend(accepted);
  Poll();
  EXPECT_EQ(m_tConnection->GetAuthState(), 1);
  PeerSend(accepted);
  Poll();
  EXPECT_EQ(m_tConnection->GetAuthState(), 1);
  PeerSend(Message(0, 14));
  Poll();
  EXPECT_TRUE(m_tConnection->IsAuthenticated());
  EXPECT_EQ(m_tProxy.m_aInfos, std::vector<VCM::CString>{L"Connected to server '127.0.0.1' (2016/1 1234)"});
  EXPECT_EQ(m_tProxy.m_nGoOnline, 1);
  // A late acceptance changes nothing once authenticated.
  PeerSend(accepted);
  Poll();
  EXPECT_EQ(m_tConnection->GetAuthState(), 2);
}

TEST_F(ChallengeTest, ARefusalShowsItsReasonAndGoesOfflineLeavingTheState)
{
  ASSERT_TRUE(m_tConnection->AsyncAuthenticate(L"workstation", L"alice", L"secret"));
  PeerSend(Challenge());
  VCM::CBuffer accepted = Message(0, 2);
  accepted.Add(uint8_t{0});
  PeerSend(accepted);
  Poll();
  ASSERT_EQ(m_tConnection->GetAuthState(), 1);
  VCM::CBuffer refused = Message(0, 13);
  refused.Add(VCM::CString(L"maintenance"));
  PeerSend(refused);
  Poll();
  EXPECT_EQ(Warnings(), std::vector<std::wstring>{L"Connection Refused: maintenance"});
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  EXPECT_EQ(m_tConnection->GetAuthState(), 1);
}

TEST_F(ChallengeTest, AnAcceptedCertificateWaitsForTheAuthenticatedMessage)
{
  m_tProxy.m_tInfo.SetAuthKind(1);
  ASSERT_TRUE(m_tConnection->AsyncAuthenticate(L"workstation", L"", L""));
  Poll();
  PeerFrames();
  VCM::CBuffer accepted = Message(0, 4);
  accepted.Add(uint8_t{0});
  PeerSend(accepted);
  Poll();
  EXPECT_EQ(m_tConnection->GetAuthState(), 1);
  EXPECT_FALSE(m_tConnection->IsAuthenticated());
  PeerSend(Message(0, 14));
  Poll();
  EXPECT_EQ(m_tConnection->GetAuthState(), 2);
  EXPECT_EQ(m_tProxy.m_nGoOnline, 1);
}

struct TKindCase
{
  const char* pszName;
  int32_t nKind;
  bool bSent;
  int nState;
  std::vector<int> aCodes;
};

TEST_F(ChallengeTest, EachKindSendsItsOwnRequestOrNone)
{
  const TKindCase cases[] = {
    {"password", 0, true, 0, {9}},
    {"certificate", 1, true, 0, {12}},
    {"windows domain", 2, false, 3, {}},
    {"unix password", 3, true, 0, {36}},
    {"unknown kind", 7, false, 0, {}},
  };
  m_tProxy.m_tInfo.SetClient(L"registered-host");
  m_tProxy.m_tInfo.SetUser(L"registered-user");
  for (const TKindCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    m_tProxy.m_tInfo.SetAuthKind(test.nKind);
    EXPECT_EQ(m_tConnection->AsyncAuthenticate(L"", L"", L""), test.bSent);
    EXPECT_EQ(m_tConnection->GetAuthState(), test.nState);
    Poll();
    std::vector<int> codes;
    for (const TBytes& frame : PeerFrames())
    {
      codes.push_back(CodeOf(frame));
      VCM::CBuffer msg = MessageOf(frame);
      VCM::CString strClient;
      msg.Get(strClient);
      // The registration's names stand in for the empty ones given.
      EXPECT_EQ(strClient, L"registered-host");
      if (test.nKind == 1)
      {
        EXPECT_EQ(msg.GetUnreadSize(), 0u) << "a certificate request carries the client name only";
      }
    }
    EXPECT_EQ(codes, test.aCodes);
  }
  EXPECT_TRUE(m_tProxy.AllTexts().empty());
}

// --- compression ------------------------------------------------------------------

struct TCompressionCase
{
  const char* pszName;
  TDetails details;
  bool bFreshPerFlush;
};

using CompressionPairTest = HandshakePairTest;

TEST_F(CompressionPairTest, SeventeenIsAnsweredPlainAndThenEverythingIsCompressed)
{
  const TCompressionCase cases[] = {
    {"2006/4a", Version(2006, 4, 1, true, false), true},
    {"2006/4b", Version(2006, 4, 2, true, false), false},
    {"2016/1", Version(2016, 1, 0, true, true), false},
  };
  for (const TCompressionCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    TearDown();
    MakeConnection();
    SetUp();
    m_tProxy.m_aInfos.clear();
    m_tConnection->SetRegistered(false);
    PeerSend(DetailsMessage(test.details));
    PeerSend(Message(0, 17));
    Poll();
    EXPECT_EQ(m_tProxy.m_aInfos, std::vector<VCM::CString>{L"Enabling data compression"});
    EXPECT_EQ(ToHex(PeerReceived()), "00 0c 00 00 00 00 00 00 00 14 00 00 00 00");
    EXPECT_TRUE(m_tConnection->GetIncoming().IsDecompressing());
    EXPECT_EQ(m_tConnection->GetOutgoing().CompressesFreshStreamPerFlush(), test.bFreshPerFlush);

    // The peer compresses too: an echo goes both ways through the streams.
    WIRE::CRingBuffer peerOut;
    peerOut.EnableCompression(test.bFreshPerFlush);
    WIRE::CRingBuffer peerIn;
    peerIn.EnableDecompression();
    for (uint32_t nValue = 1; nValue <= 3; ++nValue)
    {
      VCM::CBuffer echo = Message(0, 18);
      echo.Add(nValue);
      peerOut.WriteMsg(echo.GetData(), echo.GetSize());
      peerOut.FlushFilter();
      TBytes wire(peerOut.GetPtrForRead().data, peerOut.GetPtrForRead().data + peerOut.GetPtrForRead().size);
      peerOut.FinaliseRead(wire.size());
      PeerSend(wire);
      Poll();
      TBytes compressed = PeerReceived();
      WIRE::CRingBuffer::TBlock block = peerIn.GetPtrForWrite();
      ASSERT_GE(block.size, compressed.size());
      std::memcpy(block.data, compressed.data(), compressed.size());
      peerIn.FinaliseWrite(compressed.size());
      ASSERT_TRUE(peerIn.PeekMsg());
      TBytes answer(*peerIn.PeekMsg());
      peerIn.ReadMsg(answer.data(), answer.size());
      EXPECT_EQ(ToHex(answer), "00 00 00 00 00 00 00 15 00 00 00 00 00 00 00 0" + std::to_string(nValue));
    }
  }
}

struct TBrokenCase
{
  const char* pszName;
  bool bSecondSeventeen;
  const wchar_t* pszReason;
};

// What follows 17 must inflate, and 17 comes once: anything else takes the
// connection offline as a message that does not decode.
TEST_F(CompressionPairTest, BytesThatDoNotInflateOrASecondSeventeenTakeItOffline)
{
  const TBrokenCase cases[] = {
    {"garbage", false, L"compressed data does not inflate"},
    {"second 17", true, L"the server switched compression on a second time"},
  };
  for (const TBrokenCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    TearDown();
    MakeConnection();
    SetUp();
    m_tProxy.m_aErrors.clear();
    m_tProxy.m_nGoOffline = 0;
    PeerSend(DetailsMessage(TDetails()));
    PeerSend(Message(0, 17));
    Poll();
    if (test.bSecondSeventeen)
    {
      WIRE::CRingBuffer peerOut;
      peerOut.EnableCompression(false);
      VCM::CBuffer again = Message(0, 17);
      peerOut.WriteMsg(again.GetData(), again.GetSize());
      peerOut.FlushFilter();
      PeerSend(TBytes(peerOut.GetPtrForRead().data, peerOut.GetPtrForRead().data + peerOut.GetPtrForRead().size));
    }
    else
    {
      PeerSend(TBytes{0xff, 0xff, 0xff, 0xff, 0x12, 0x34});
    }
    EXPECT_THROW(Poll(), VCM::EDecodeError);
    ASSERT_EQ(m_tProxy.m_aErrors.size(), 1u);
    const std::wstring strError = m_tProxy.m_aErrors[0].ToStdWstring();
    EXPECT_EQ(strError.rfind(L"Handled exception during message dispatch (Invalid message from the server: ", 0), 0u)
      << strError;
    EXPECT_NE(strError.find(test.pszReason), std::wstring::npos) << strError;
    EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
    EXPECT_FALSE(m_tConnection->IsConnected());
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
