// Routing of received messages: remote objects, put-aside messages, the
// enumerations, broken frames and the connection's own messages.

#include "TransportFixture.h"

#include "VCMBinaryData.h"
#include "VRMServerDisconnected.h"
#include "VRMTEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

// Feeds the client's connection hand-made frames from the peer end of a socket pair and checks
// where each one ends up. Handle 0 addresses the connection itself, whose messages make, release
// and announce objects, carry inner frames or inform the proxy; other handles lead to a target in
// the handle map. The tests queue bytes with PeerSend, and the client takes them in when it is
// polled. Two recording targets make a method call inside their handler, and a write hook lets the
// peer answer during that call, which shows how messages arriving in a wait are treated.
VCM::CBuffer CreateObject(uint16_t nHandle, uint8_t nType)
{
  VCM::CBuffer msg = Message(0, 6);
  msg.Add(nHandle);
  msg.Add(nType);
  return msg;
}

VCM::CBuffer WithHandle(uint16_t nCode, uint16_t nHandle)
{
  VCM::CBuffer msg = Message(0, nCode);
  msg.Add(nHandle);
  return msg;
}

// Plays the peer for the client's writes: each call of code 60 the client
// sends is answered by fnAnswer with the call's caller id.
std::function<void(const uint8_t*, size_t)> OnEachCall60(const std::function<void(uint32_t)>& fnAnswer)
{
  // Each write is split by itself and no bytes are kept for the next one, so the hook relies on
  // the client writing whole frames.
  return [fnAnswer](const uint8_t* pData, size_t nSize) {
    for (const TBytes& frame : SplitFrames(TBytes(pData, pData + nSize)))
    {
      // Bytes 0 and 1 are the length, 2 to 5 the check sum, 6 and 7 the handle, 8 and 9 the code.
      // Only the low byte of the code is compared, which is enough for the small codes used here.
      if (frame[9] != 60)
        continue;
      // The caller id is big-endian in bytes 10 to 13: 00 00 00 64 gives 100. The casts come
      // before the shifts so that a high first byte does not overflow an int.
      fnAnswer(uint32_t(frame[10]) << 24 | uint32_t(frame[11]) << 16 | uint32_t(frame[12]) << 8 | frame[13]);
    }
  };
}

class DispatchTest : public CSocketPairTest
{
protected:
  std::string ClassOf(uint16_t nHandle)
  {
    // The reference is held while the class name is read. An empty result means that no object is
    // on the handle, which the tests use as the expected value for refused type codes.
    VRW::TObjectInvokeRef<VRM::CMsgTarget> object = m_tConnection->ObjectFromHandle(nHandle);
    return object.IsOk() ? std::string(wxString(object->GetClassInfo()->GetClassName()).ToUTF8()) : "";
  }
};

TEST_F(DispatchTest, MessageSixCreatesReplacesAndSevenReleases)
{
  PeerSend(CreateObject(12, 24));
  Poll();
  EXPECT_EQ(ClassOf(12), "CEventEnum");
  // Type 2 has no class: the handle stays empty, and the connection carries on, as the next
  // messages show.
  PeerSend(CreateObject(13, 2));
  Poll();
  EXPECT_EQ(ClassOf(13), "");
  // Handle 12 is still taken by the event list. A second message 6 on it needs no release first;
  // the new object takes the old one's place.
  PeerSend(CreateObject(12, 4));
  Poll();
  EXPECT_EQ(ClassOf(12), "CUserEnum");
  PeerSend(WithHandle(7, 12));
  Poll();
  EXPECT_FALSE(m_tConnection->ObjectFromHandle(12).IsOk());
  EXPECT_TRUE(m_tConnection->IsConnected());
}

TEST_F(DispatchTest, EveryTypeCodeMakesItsClassAndNoOtherDoes)
{
  const std::map<int, const char*> classes = {
    {0, "CFileEnum"}, {1, "CReposView"}, {4, "CUserEnum"}, {5, "CGroupEnum"}, {6, "CConnectionEnum"},
    {7, "CChangeEnum"}, {8, "CChangeItemEnum"}, {9, "CFileRevnEnum"}, {10, "CStreamEnum"}, {11, "CSubmitState"},
    {13, "CIssueEnum"}, {14, "CIssueTemplateEnum"}, {15, "CIssueTypeEnum"}, {16, "CIssueStateEnum"},
    {17, "CIssueActionEnum"}, {18, "CIssueFieldEnum"}, {19, "CIssueFormEnum"}, {20, "CIssueFormCtrlEnum"},
    {21, "CIssueHistoryEnum"}, {22, "CIssueViewEnum"}, {23, "CIssuePermissionEnum"}, {24, "CEventEnum"},
    {26, "CPolicySetEnum"}, {27, "CUpdateState"}, {28, "CMIMEEnum"}, {30, "CScriptEnum"}, {31, "CMergeState"},
    {33, "CReportEnum"}, {34, "CXMLGenerator"}, {35, "CReportTemplateEnum"}, {36, "CIssueFilePendingEnum"},
    {37, "CChangeItemSyncEnum"}, {38, "CUnshelveState"}, {39, "CAnnotateState"}, {40, "CCustomActionEnum"},
    {41, "CQuickMergeState"}, {42, "CFileHashEnum"}, {43, "CFileHistoryEnum"}, {44, "CComponentEnum"},
    {45, "CSyncProxy"}, {46, "CSlowMergeState"}, {47, "CMergePathEnum"}, {48, "CMergePathChangeEnum"},
    {49, "CStreamDataEnum"}, {50, "CStreamDataHistoryEnum"}, {51, "CPluginEnum"}, {52, "CTaskPluginXRefEnum"},
    {53, "CStreamDataStatsEnum"}, {54, "CFolderPermissionsEnum"}, {55, "CFileSearchEnum"}};
  // Codes 0 to 55 without 2, 3, 12, 25, 29 and 32 make 50. The count guards the table itself: a
  // code entered twice would be dropped silently by the map.
  ASSERT_EQ(classes.size(), 50u);
  for (int nType = 0; nType < 256; ++nType)
  {
    // Each type gets a handle of its own, 1000 to 1255, so an object left from an earlier round
    // cannot pass for the result of this one.
    uint16_t nHandle = static_cast<uint16_t>(1000 + nType);
    PeerSend(CreateObject(nHandle, static_cast<uint8_t>(nType)));
    Poll();
    auto it = classes.find(nType);
    EXPECT_EQ(ClassOf(nHandle), it != classes.end() ? it->second : "") << "type " << nType;
  }
}

TEST_F(DispatchTest, EnumerationsAreHeldOnlyForTheRightClassAndForgottenOnRelease)
{
  // Type 1 makes a CReposView. Announcing it as the user list with message 8 must leave the getter
  // null instead of handing out an object of the wrong class.
  PeerSend(CreateObject(20, 1));
  PeerSend(WithHandle(8, 20));
  Poll();
  EXPECT_EQ(m_tConnection->GetUserEnum(), nullptr);

  PeerSend(CreateObject(21, 4));
  PeerSend(WithHandle(8, 21));
  PeerSend(CreateObject(22, 5));
  PeerSend(WithHandle(9, 22));
  Poll();
  ASSERT_NE(m_tConnection->GetUserEnum(), nullptr);
  ASSERT_NE(m_tConnection->GetGroupEnum(), nullptr);
  EXPECT_TRUE(m_tConnection->GetUserEnum()->IsKindOf(wxClassInfo::FindClass("CUserEnum")));

  // The two ways to lose a list: handle 21 is released, while handle 22 gets a new object of type
  // 0 and so no longer holds a group list.
  PeerSend(WithHandle(7, 21));
  PeerSend(CreateObject(22, 0));
  Poll();
  EXPECT_EQ(m_tConnection->GetUserEnum(), nullptr);
  EXPECT_EQ(m_tConnection->GetGroupEnum(), nullptr);
}

// Records its messages; the handler of code 50 makes a method call whose
// reply the peer sends as soon as the request is out, together with the
// messages the test lines up behind it.
class CBusyTarget : public VRM::CMsgTarget
{
public:
  CBusyTarget(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle, std::vector<std::string>* pLog)
    : VRM::CMsgTarget(pProxy, nHandle), m_pLog(pLog)
  {
  }
  void OnRxMsg(VCM::CBuffer& msg) override
  {
    // Replies go to the base class and stay out of the log, so the log shows just the messages
    // that were dispatched to the handler as requests.
    if ((msg.GetMsgCode() & REPLY_BIT) != 0)
    {
      VRM::CMsgTarget::OnRxMsg(msg);
      return;
    }
    std::string strName = std::to_string(GetHandle()) + ":" + std::to_string(msg.GetMsgCode());
    m_pLog->push_back(strName);
    if (msg.GetMsgCode() != 50)
      return;
    VCM::CBuffer arguments;
    // Returns once the reply has come in. Messages for other targets may be handled before that,
    // so their log entries can fall between this target's entry and its "done".
    MethodCall(60, arguments, true);
    m_pLog->push_back(strName + " done");
  }

private:
  // Belongs to the test and is shared by its targets, so that one list shows the order across
  // handles.
  std::vector<std::string>* m_pLog;
};

TEST_F(DispatchTest, ABusyTargetGetsItsNextMessageAfterItsHandlerReturns)
{
  std::vector<std::string> log;
  m_tConnection->SetObjectHandleMap(3, new CBusyTarget(&m_tProxy, 3, &log));
  m_tConnection->SetObjectHandleMap(4, new CBusyTarget(&m_tProxy, 4, &log));
  // The hook runs while target 3 is inside its handler for code 50. Message 51 is therefore put
  // aside, 70 goes to the idle target 4 at once, and the reply ends the wait although 51 arrived
  // before it.
  m_tConnection->m_fnOnWrite = OnEachCall60([&](uint32_t nCallerID) {
    PeerSend(Message(3, 51));
    PeerSend(Message(4, 70));
    PeerSend(Message(3, 60 | 0x8000, nCallerID));
    PeerSend(Message(3, 52));
  });
  PeerSend(Message(3, 50));
  for (int i = 0; i < 5; ++i)
    Poll();
  // 51 came first on the wire but is logged after "3:50 done". It still precedes 52, so the order
  // of messages for one target is kept.
  EXPECT_EQ(log, (std::vector<std::string>{"3:50", "4:70", "3:50 done", "3:51", "3:52"}));
  EXPECT_TRUE(m_tConnection->IsConnected());
}

// Reads a value of its message, makes a method call, whose wait takes in
// the messages that came meanwhile, and only then reads the rest.
class CReadAcrossACallTarget : public VRM::CMsgTarget
{
public:
  CReadAcrossACallTarget(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle, std::vector<uint32_t>* pRead)
    : VRM::CMsgTarget(pProxy, nHandle), m_pRead(pRead)
  {
  }
  void OnRxMsg(VCM::CBuffer& msg) override
  {
    if ((msg.GetMsgCode() & REPLY_BIT) != 0)
    {
      VRM::CMsgTarget::OnRxMsg(msg);
      return;
    }
    uint32_t nValue = 0;
    msg.Get(nValue);
    m_pRead->push_back(nValue);
    if (msg.GetMsgCode() != 50)
      return;
    VCM::CBuffer arguments;
    MethodCall(60, arguments, true);
    // The second value is read only after the wait. If the wait had reused this buffer, the value
    // and the unread size below would come from the other message.
    msg.Get(nValue);
    m_pRead->push_back(nValue);
    m_pRead->push_back(static_cast<uint32_t>(msg.GetUnreadSize()));
  }

private:
  std::vector<uint32_t>* m_pRead;
};

// A message still being read while a call's wait takes in others stays as
// it came: the messages the wait takes in never go into the buffer the
// handler above is reading.
TEST_F(DispatchTest, AMessageReadAcrossACallsWaitIsNotOverwrittenByWhatTheWaitTakesIn)
{
  std::vector<uint32_t> read;
  m_tConnection->SetObjectHandleMap(3, new CReadAcrossACallTarget(&m_tProxy, 3, &read));
  m_tConnection->SetObjectHandleMap(4, new CReadAcrossACallTarget(&m_tProxy, 4, &read));
  m_tConnection->m_fnOnWrite = OnEachCall60([&](uint32_t nCallerID) {
    VCM::CBuffer other = Message(4, 70);
    other.Add(static_cast<uint32_t>(7));
    // Longer than the message being read, so that it would cover it whole.
    other.Add(VCM::CString(wxString(L'x', 3000)));
    PeerSend(other);
    PeerSend(Message(3, 60 | 0x8000, nCallerID));
  });
  VCM::CBuffer first = Message(3, 50);
  first.Add(static_cast<uint32_t>(11));
  first.Add(static_cast<uint32_t>(22));
  PeerSend(first);
  for (int i = 0; i < 5; ++i)
    Poll();
  // 11 is read before the call, 7 by target 4 during the wait, 22 after it; 0 says that nothing of
  // the first message is left over.
  EXPECT_EQ(read, (std::vector<uint32_t>{11, 7, 22, 0}));
  EXPECT_TRUE(m_tConnection->IsConnected());
}

TEST_F(DispatchTest, FramesHandedOverByMessageTwentyEightAreDispatchedInOrder)
{
  std::vector<std::string> log;
  m_tConnection->SetObjectHandleMap(5, new CBusyTarget(&m_tProxy, 5, &log));
  // The inner frames keep their own length fields and stand back to back, just as they would on
  // the socket.
  TBytes inner = FrameOf(Message(5, 71));
  TBytes second = FrameOf(Message(5, 72));
  inner.insert(inner.end(), second.begin(), second.end());
  VCM::CBuffer msg = Message(0, 28);
  msg.Add(VCM::CBinaryData(inner.data(), inner.size()), false);
  PeerSend(msg);
  Poll();
  EXPECT_EQ(log, (std::vector<std::string>{"5:71", "5:72"}));
}

TEST_F(DispatchTest, MessageTwentyEightWithABrokenFrameDisconnects)
{
  // The first declares 12 bytes and has 10. The second declares 7, too few for check sum, handle
  // and code. The third begins with a complete frame for handle 5, code 71, and then declares 5
  // bytes with 4 present; the empty log below shows that even the good frame is not dispatched.
  const char* cases[] = {"00 0c 00 00 00 00 00 05 00 47 00 00", "00 07 00 00 00 00 00 05 00 47",
                         "00 0c 00 00 00 00 00 05 00 47 00 00 00 00 00 05 00 10 00 00"};
  for (const char* pszInner : cases)
  {
    SCOPED_TRACE(pszInner);
    // Each case ends with a closed connection, so the next needs a new socket pair. The proxy
    // outlives this, which is why its errors are cleared by hand.
    TearDown();
    m_tProxy.m_aErrors.clear();
    SetUp();
    std::vector<std::string> log;
    m_tConnection->SetObjectHandleMap(5, new CBusyTarget(&m_tProxy, 5, &log));
    TBytes inner = Hex(pszInner);
    VCM::CBuffer msg = Message(0, 28);
    msg.Add(VCM::CBinaryData(inner.data(), inner.size()), false);
    PeerSend(msg);
    EXPECT_THROW(Poll(), VRM::EServerDisconnected);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(m_tConnection->IsConnected());
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors()[0], L"Message with illegal size received");
  }
}

TEST_F(DispatchTest, AShortFrameTakesTheConnectionOfflineOnce)
{
  // The frame is complete, with 7 bytes declared and 7 sent, but check sum, handle and code alone
  // take 8.
  PeerSend(Hex("00 07 00 00 00 00 00 00 00"));
  EXPECT_THROW(Poll(), VRM::EServerDisconnected);
  EXPECT_EQ(Errors(), (std::vector<std::wstring>{L"Message with illegal size received",
                                                 L"Handled exception during message dispatch (Connection to server lost)"}));
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  EXPECT_FALSE(m_tConnection->IsConnected());
  // The peer sees the socket closed.
  char c;
  EXPECT_EQ(::read(m_nPeer, &c, 1), 0);
}

TEST_F(DispatchTest, ValuesThatRunShortTakeTheConnectionOffline)
{
  // A well-formed frame of message 6 whose values stop early: the handle 12 is there, the type
  // byte after it is not. The length would be 15 with it and is 14 here.
  PeerSend(Hex("00 0e 00 00 00 00 00 00 00 06 00 00 00 00 00 0c"));
  EXPECT_THROW(Poll(), EBaseException);
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind(L"Handled exception during message dispatch (", 0), 0u);
}

TEST_F(DispatchTest, ALostLastReferenceInGoOfflineDoesNotEndTheDispatch)
{
  // The proxy's callback drops the test's own reference while the refusal is still being
  // dispatched, with one more message waiting behind it.
  m_tProxy.m_fnOnGoOffline = [this] { m_tConnection = TConnectionRef(); };
  PeerSend(CreateObject(21, 4));
  PeerSend(WithHandle(8, 21));
  VCM::CBuffer refused = Message(0, 13);
  refused.Add(VCM::CString(L"busy"));
  PeerSend(refused);
  PeerSend(CreateObject(22, 4));
  // Taken beforehand because m_tConnection is emptied during the call. The pointer must not be
  // used after ProcessEvents, when the connection may be gone.
  CTestConnection* pConnection = m_tConnection.GetObject();
  pConnection->ProcessEvents(nullptr, nullptr, 0);
  EXPECT_FALSE(m_tConnection.IsOk());
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  ASSERT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  EXPECT_EQ(m_tProxy.m_aWarnings[0], L"Connection Refused: busy");
}

TEST_F(DispatchTest, ConnectionMessagesReachTheirReceivers)
{
  VCM::CBuffer notification = Message(0, 16);
  notification.Add(uint32_t{1});
  notification.Add(uint32_t{2});
  notification.Add(uint32_t{3});
  PeerSend(notification);
  PeerSend(Message(0, 3));
  PeerSend(Message(0, 5));
  VCM::CBuffer event = Message(0, 19);
  VCM::CProperties properties;
  properties.SetInt(1, 42);
  event.Add(properties);
  PeerSend(event);
  Poll();
  ASSERT_EQ(m_tProxy.m_aNotifications.size(), 1u);
  EXPECT_EQ(m_tProxy.m_aNotifications[0], (std::array<unsigned int, 3>{1, 2, 3}));
  EXPECT_EQ(m_tConnection->GetQueuedEvents(), 1);
  EXPECT_TRUE(m_tConnection->IsConnected());
  // None of these messages is answered; compare the echo, message 18, which does produce a frame.
  EXPECT_TRUE(PeerReceived().empty());
}

TEST_F(DispatchTest, AMessageForAnUnknownHandleDisconnects)
{
  PeerSend(Message(77, 1));
  // Unlike a broken frame, this closes the connection without an exception leaving Poll.
  Poll();
  EXPECT_FALSE(m_tConnection->IsConnected());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
