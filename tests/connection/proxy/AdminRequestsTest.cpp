// The server-wide requests on the connection object: against the local
// server's administration methods, and against a server played on a thread
// where a reply's status or timing is the test's.

#include "ConnectionProxyFixture.h"

#include "KVXArrayIndexOutOfRange.h"
#include "VCMBinaryData.h"
#include "VRMConnectionImpl.h"
#include "VRMEvent.h"
#include "VRMListener.h"
#include "VRMMethodCallTimeout.h"
#include "VRMTEvent.h"
#include "VROCustomActionEnum.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

const TKVXPluginRequest PLUGIN_START = static_cast<TKVXPluginRequest>(1);

VRM::CConnectionImpl& Impl(const TConnection& connection)
{
  return *static_cast<VRM::CConnectionImpl*>(connection.GetObject());
}

// As the server's frame log writes it.
std::string BodyHex(const VCM::CBuffer& msg)
{
  std::string strHex = ToHex(TBytes(msg.GetData() + WIRE::CMessage::kHeaderSize, msg.GetData() + msg.GetSize()));
  strHex.erase(std::remove(strHex.begin(), strHex.end(), ' '), strHex.end());
  return strHex;
}

// Method 5's payload: the texts, the three option bytes and the two
// tables' words as given.
VCM::CBuffer RepositoryPayload(const wchar_t* pszName, const wchar_t* pszProject, std::vector<uint8_t> aOptions,
                               const wchar_t* pszFormat, std::vector<uint32_t> aTables)
{
  VCM::CBuffer payload;
  payload.Add(VCM::CString(pszName));
  payload.Add(VCM::CString(pszProject));
  for (uint8_t nOption : aOptions)
    payload.Add(nOption);
  payload.Add(VCM::CString(pszFormat));
  for (uint32_t nValue : aTables)
    payload.Add(nValue);
  return payload;
}

class CRecordingListener : public VRM::CListener
{
public:
  void OnComplete(const VCM::CString& strText, bool bHandled, bool bSuccess) override
  {
    aCalls.push_back({strText.ToStdWstring(), bHandled, bSuccess});
  }
  struct TCall
  {
    std::wstring strText;
    bool bHandled;
    bool bSuccess;
    bool operator==(const TCall& other) const
    {
      return strText == other.strText && bHandled == other.bHandled && bSuccess == other.bSuccess;
    }
  };
  std::vector<TCall> aCalls;
};

class AdminRequestsTest : public ConnectionProxyTest
{
protected:
  // A proxy logged in to the server on that port.
  TProxyRef Online(uint16_t nPort, TConnection& connection)
  {
    TProxyRef proxy = MakeProxy(Registration(nPort), false);
    EXPECT_TRUE(proxy->Connect());
    connection = proxy->GetConnectionOnline();
    EXPECT_TRUE(connection.IsOk());
    return proxy;
  }

  // The body of the frames of that code the server logged as received.
  std::vector<std::string> ReceivedBodies(const std::string& strName, int nCode)
  {
    std::vector<std::string> bodies;
    std::istringstream log(m_tDir.Read(strName + ".log"));
    const std::string strCode = " code=" + std::to_string(nCode) + " ";
    for (std::string strLine; std::getline(log, strLine);)
    {
      size_t nHex = strLine.find(" hex=");
      if (strLine.rfind("recv ", 0) == 0 && strLine.find(strCode) != std::string::npos && nHex != std::string::npos)
        bodies.push_back(strLine.substr(nHex + 5 + 2 * (2 + WIRE::CMessage::kHeaderSize)));
    }
    return bodies;
  }
};

struct TAdminCall
{
  const char* pszName;
  uint16_t nCode;
  std::function<unsigned char(VRM::CConnectionImpl&)> fnCall;
  bool bNoTimeout;
};

const std::vector<TAdminCall>& AdminCalls()
{
  static const std::vector<TAdminCall> s_aCalls = {
    {"TruncateLog", 13, [](VRM::CConnectionImpl& c) { return c.TruncateLog(); }, false},
    {"BeginBackup", 14, [](VRM::CConnectionImpl& c) { return c.BeginBackup(); }, false},
    {"EndBackup", 15, [](VRM::CConnectionImpl& c) { return c.EndBackup(); }, false},
    {"MakeSnapshots", 18, [](VRM::CConnectionImpl& c) { return c.MakeSnapshots(); }, true},
    {"WriteDBStats", 41, [](VRM::CConnectionImpl& c) { return c.WriteDBStats(); }, true},
    {"ClearDBStats", 42, [](VRM::CConnectionImpl& c) { return c.ClearDBStats(); }, true},
    {"SetPluginRequest", 40, [](VRM::CConnectionImpl& c) { return c.SetPluginRequest(1, PLUGIN_START); }, false},
  };
  return s_aCalls;
}

TEST_F(AdminRequestsTest, TheLocalServerAnswersEveryMaintenanceRequestAndRefusesAUserWithoutTheRight)
{
  auto pAdmin = StartServer("admin", {"--seed-demo"});
  auto pNobody = StartServer("nobody", {"--seed-demo", "--user-rights", "none"});
  TConnection admin, nobody;
  TProxyRef adminProxy = Online(pAdmin->Port(), admin);
  TProxyRef nobodyProxy = Online(pNobody->Port(), nobody);
  ASSERT_TRUE(admin.IsOk() && nobody.IsOk());
  for (const TAdminCall& call : AdminCalls())
  {
    SCOPED_TRACE(call.pszName);
    EXPECT_EQ(call.fnCall(Impl(admin)), 0);
    EXPECT_EQ(call.fnCall(Impl(nobody)), 4);
    EXPECT_EQ(ReceivedCount("admin", call.nCode), 1);
  }
  EXPECT_EQ(Impl(admin).SetPluginRequest(7, PLUGIN_START), 1) << "an unknown plug-in: the server's status as it is";
  EXPECT_EQ(ReceivedBodies("admin", 40).back(), "000000070001");
  EXPECT_EQ(Impl(admin).EndBackup(), 1) << "no backup runs any more";
}

// The flag of the statistics and snapshot calls is the one that lifts the
// minute's time-out: the server here takes longer than a minute of the
// fake clock to answer each call.
TEST_F(AdminRequestsTest, OnlySnapshotsAndStatisticsWaitPastAMinute)
{
  CFakeClock clock;
  CPeerServer peer;
  for (const TAdminCall& call : AdminCalls())
  {
    peer.On(call.nCode, [](CPeerServer& server, const VCM::CBuffer& request) {
      CFakeClock::Advance(VRM::CMsgTarget::DEFAULT_METHOD_CALL_TIMEOUT_MS + 1000);
      // Long enough for a caller that gives up to see the minute gone first.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      server.Send(CPeerServer::ReplyTo(request, 0));
    });
  }
  TConnection connection;
  TProxyRef proxy = Online(peer.Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  for (const TAdminCall& call : AdminCalls())
  {
    SCOPED_TRACE(call.pszName);
    if (call.bNoTimeout)
      EXPECT_EQ(call.fnCall(Impl(connection)), 0);
    else
      EXPECT_THROW(call.fnCall(Impl(connection)), VRM::EMethodCallTimeout);
  }
}

TEST_F(AdminRequestsTest, DeletingARepositoryShowsWhatTheStatusSays)
{
  CPeerServer peer;
  uint8_t nStatus = 0;
  peer.On(6, [&](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, nStatus)); });
  TConnection connection;
  TProxyRef proxy = Online(peer.Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  struct TCase
  {
    uint8_t nStatus;
    int nKind;
    const wchar_t* pszText;
  };
  const TCase cases[] = {
    {0, TEST::CFakeFrame::LOG_INFO, L"Repository 'Main' has been deleted"},
    {4, TEST::CFakeFrame::LOG_WARNING, L"Failed to delete repository 'Main'.  You must enable the 'Repos Admin' policy."},
    {9, TEST::CFakeFrame::LOG_WARNING,
     L"Failed to delete repository 'Main'.  Please consult the event log for more details."},
  };
  for (const TCase& test : cases)
  {
    nStatus = test.nStatus;
    const std::vector<std::wstring> before = LogTexts(test.nKind);
    EXPECT_EQ(Impl(connection).DeleteRepository(3, L"Main"), test.nStatus);
    std::vector<std::wstring> after = LogTexts(test.nKind);
    ASSERT_EQ(after.size(), before.size() + 1) << int(test.nStatus);
    EXPECT_EQ(after.back(), test.pszText);
  }
  VCM::CBuffer expected;
  expected.Add(uint32_t{3});
  expected.Add(VCM::CString(L"Main"));
  EXPECT_EQ(BodyHex(peer.ReceivedWithCode(6).back()), BodyHex(expected));
}

TEST_F(AdminRequestsTest, AddingARepositorySendsTheTablesByTheUserListsCount)
{
  CPeerServer peer;
  peer.On(5, [](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, 7)); });
  peer.On(13, [](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, 0)); });
  TConnection connection;
  TProxyRef proxy = Online(peer.Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  VCM::CArray<unsigned int> users(0), permissions(0), none(0), shortPermissions(0);
  users.Add(0);
  users.Add(9);
  permissions.Add(0xFFFFFFFF);
  permissions.Add(0x4);
  shortPermissions.Add(7);
  EXPECT_EQ(Impl(connection).AddRepository(L"Main", L"Proj", true, true, false, L"M-$n", users, permissions, none,
                                           none),
            7) << "the status as the server gave it";
  const VCM::CBuffer expected =
    RepositoryPayload(L"Main", L"Proj", {1, 1, 0}, L"M-$n", {2, 0, 0xFFFFFFFF, 9, 0x4, 0});
  ASSERT_EQ(peer.ReceivedWithCode(5).size(), 1u);
  EXPECT_EQ(BodyHex(peer.ReceivedWithCode(5)[0]), BodyHex(expected));

  EXPECT_THROW(Impl(connection).AddRepository(L"Main", L"Proj", true, true, false, L"M-$n", users, shortPermissions,
                                              none, none),
               EArrayIndexOutOfRange);
  // A call behind it shows that nothing went before it.
  EXPECT_EQ(Impl(connection).TruncateLog(), 0);
  EXPECT_EQ(peer.ReceivedWithCode(5).size(), 1u);
}

TEST_F(AdminRequestsTest, TheShortFormGrantsEveryoneEverything)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TConnection connection;
  TProxyRef proxy = Online(pServer->Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  EXPECT_EQ(Impl(connection).AddRepository(L"Main", L""), 0);
  const VCM::CBuffer expected =
    RepositoryPayload(L"Main", L"", {1, 1, 1}, L"Main/$n", {1, 0, 0xFFFFFFFF, 1, 0, 0xFFFFFFFF});
  ASSERT_EQ(ReceivedBodies("server", 5).size(), 1u);
  EXPECT_EQ(ReceivedBodies("server", 5)[0], BodyHex(expected));
  EXPECT_EQ(Impl(connection).AddRepository(L"Main", L""), 1) << "the name is taken";
}

TEST_F(AdminRequestsTest, RepositoryViewsComeFromTheAnnouncementBeforeTheReply)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TConnection connection;
  TProxyRef proxy = Online(pServer->Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  VRO::CReposView* pView = nullptr;
  ASSERT_TRUE(Impl(connection).CreateReposViewOnline(1, L"demo", pView));
  ASSERT_NE(pView, nullptr);
  EXPECT_TRUE(pView->IsKindOf(wxCLASSINFO(VRO::CReposView)));
  EXPECT_EQ(connection->ObjectFromHandle(pView->GetHandle()).GetObject(), pView) << "the handle map owns it";

  VRO::CReposView* const pBefore = pView;
  EXPECT_FALSE(Impl(connection).CreateReposViewOnline(99, L"none", pView));
  EXPECT_EQ(pView, pBefore) << "the out-argument is left alone";

  uint32_t nCall = Impl(connection).BeginAsyncCreateReposView(1, L"demo");
  ASSERT_TRUE(PollUntil([&] { return connection->AsyncMethodCallFinished(nCall); }));
  VCM::CBuffer reply;
  connection->GetAsyncMethodCallResult(nCall, reply);
  VCM::CBuffer kept = reply;
  VRO::CReposView* pAsync = Impl(connection).CompleteAsyncCreateReposView(reply);
  ASSERT_NE(pAsync, nullptr);
  EXPECT_NE(pAsync, pView) << "a view of its own";
  EXPECT_EQ(connection->ObjectFromHandle(pAsync->GetHandle()).GetObject(), pAsync);

  proxy->GoOffline();
  kept.RewindRead();
  EXPECT_EQ(Impl(connection).CompleteAsyncCreateReposView(kept), nullptr) << "no online connection";
}

// The played server announces two views and another kind of object before
// it answers, the view of the reply not last; the repository id asked for
// chooses the handle of the reply.
const uint16_t VIEW = 0x0142, OTHER_VIEW = 0x0143, USER_LIST = 0x0144, NEVER_ANNOUNCED = 0x0145;

TEST_F(AdminRequestsTest, TheViewIsTheObjectAnnouncedUnderTheHandleOfTheReply)
{
  CPeerServer peer;
  peer.On(4, [](CPeerServer& server, const VCM::CBuffer& request) {
    for (std::pair<uint16_t, uint8_t> object : {std::make_pair(VIEW, uint8_t{1}), std::make_pair(OTHER_VIEW, uint8_t{1}),
                                                std::make_pair(USER_LIST, uint8_t{4})})
    {
      VCM::CBuffer announce = Message(0, 6);
      announce.Add(object.first);
      announce.Add(object.second);
      server.Send(announce);
    }
    VCM::CBuffer copy = request;
    copy.RewindRead();
    uint32_t nReposID = 0;
    copy.Get(nReposID);
    const uint16_t aHandles[] = {VIEW, USER_LIST, NEVER_ANNOUNCED};
    VCM::CBuffer reply = CPeerServer::ReplyTo(request, 0);
    reply.Add(aHandles[nReposID % 3]);
    server.Send(reply);
  });
  TConnection connection;
  TProxyRef proxy = Online(peer.Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  struct TCase
  {
    const char* pszName;
    unsigned int nReposID;
    bool bFound;
  };
  const TCase cases[] = {{"the view", 0, true}, {"a user list", 1, false}, {"a handle nobody announced", 2, false}};
  for (const TCase& test : cases)
  {
    SCOPED_TRACE(test.pszName);
    VRO::CReposView* const pUntouched = reinterpret_cast<VRO::CReposView*>(&peer);
    VRO::CReposView* pView = pUntouched;
    EXPECT_EQ(Impl(connection).CreateReposViewOnline(test.nReposID, L"Main", pView), test.bFound);
    if (!test.bFound)
    {
      EXPECT_EQ(pView, pUntouched);
      continue;
    }
    ASSERT_NE(pView, pUntouched);
    EXPECT_EQ(pView->GetHandle(), VIEW);
    EXPECT_EQ(connection->ObjectFromHandle(VIEW).GetObject(), pView);
  }
}

TEST_F(AdminRequestsTest, ACustomActionCarriesTheChangeOnlyFromTheServersThatKnowIt)
{
  struct TCase
  {
    uint16_t nYear;
    uint8_t nRevision;
    unsigned char nResult;
    int nRequests;
    const char* pszBody;
  };
  const TCase cases[] = {
    {2005, 4, 1, 0, ""},
    {2006, 2, 0, 1, "000000050000000100000002"},
    {2016, 1, 0, 1, "00000005000000010000000200000003"},
  };
  for (const TCase& test : cases)
  {
    SCOPED_TRACE(test.nYear * 10 + test.nRevision);
    TDetails details;
    details.nYear = test.nYear;
    details.nRevision = test.nRevision;
    CPeerServer peer(details);
    peer.On(32, [](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, 0)); });
    peer.On(13, [](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, 0)); });
    TConnection connection;
    TProxyRef proxy = Online(peer.Port(), connection);
    ASSERT_TRUE(connection.IsOk());
    CRecordingListener listener;
    EXPECT_EQ(Impl(connection).PerformCustomAction(5, 1, 2, 3, &listener), test.nResult);
    EXPECT_EQ(Impl(connection).GetPendingListener(), test.nRequests == 0 ? nullptr : &listener);
    EXPECT_EQ(Impl(connection).TruncateLog(), 0);
    const std::vector<VCM::CBuffer> requests = peer.ReceivedWithCode(32);
    ASSERT_EQ(int(requests.size()), test.nRequests);
    if (!requests.empty())
    {
      EXPECT_EQ(BodyHex(requests[0]), test.pszBody);
    }
    Impl(connection).OnCloseListener();
  }
}

VCM::CBuffer Completion(const wchar_t* pszText, const wchar_t* pszAction, bool bHandled, bool bSuccess)
{
  VCM::CBuffer msg = Message(0, 22);
  msg.Add(VCM::CString(pszText));
  msg.Add(VCM::CString(pszAction));
  msg.Add(bHandled);
  msg.Add(bSuccess);
  return msg;
}

TEST_F(AdminRequestsTest, TheCompletionShowsItsTextsAndTellsTheLatestListenerOnce)
{
  CPeerServer peer;
  peer.On(32, [](CPeerServer& server, const VCM::CBuffer& request) { server.Send(CPeerServer::ReplyTo(request, 0)); });
  TConnection connection;
  TProxyRef proxy = Online(peer.Port(), connection);
  ASSERT_TRUE(connection.IsOk());
  struct TCase
  {
    bool bHandled, bSuccess;
    std::vector<std::wstring> infos, warnings;
    std::wstring strHeard;
  };
  const TCase cases[] = {
    {true, true, {L"Custom Action 'Build' completed successfully", L"Custom Action returned this message - 'done'"},
     {}, L"done"},
    {true, false, {L"Custom Action returned this message - 'done'"}, {L"Custom Action 'Build' failed"}, L"done"},
    {false, false, {}, {L"Custom Action 'Build' was not handled"}, L"Custom Action 'Build' was not handled"},
  };
  for (const TCase& test : cases)
  {
    SCOPED_TRACE(std::to_string(test.bHandled) + std::to_string(test.bSuccess));
    const size_t nInfos = LogTexts(TEST::CFakeFrame::LOG_INFO).size();
    const size_t nWarnings = LogTexts(TEST::CFakeFrame::LOG_WARNING).size();
    CRecordingListener first, second;
    ASSERT_EQ(Impl(connection).PerformCustomAction(5, 0, 0, 0, &first), 0);
    ASSERT_EQ(Impl(connection).PerformCustomAction(5, 0, 0, 0, &second), 0);
    peer.Send(Completion(L"done", L"Build", test.bHandled, test.bSuccess));
    ASSERT_TRUE(PollUntil([&] { return !second.aCalls.empty(); }));
    const std::vector<std::wstring> infos = LogTexts(TEST::CFakeFrame::LOG_INFO);
    const std::vector<std::wstring> warnings = LogTexts(TEST::CFakeFrame::LOG_WARNING);
    EXPECT_EQ(std::vector<std::wstring>(infos.begin() + long(nInfos), infos.end()), test.infos);
    EXPECT_EQ(std::vector<std::wstring>(warnings.begin() + long(nWarnings), warnings.end()), test.warnings);
    EXPECT_TRUE(first.aCalls.empty()) << "the listener replaced is never called";
    EXPECT_EQ(second.aCalls, (std::vector<CRecordingListener::TCall>{{test.strHeard, test.bHandled, test.bSuccess}}));
    EXPECT_EQ(Impl(connection).GetPendingListener(), nullptr);
  }

  // Without a listener the texts still show.
  const size_t nWarnings = LogTexts(TEST::CFakeFrame::LOG_WARNING).size();
  peer.Send(Completion(L"", L"Deploy", true, false));
  ASSERT_TRUE(PollUntil([&] { return LogTexts(TEST::CFakeFrame::LOG_WARNING).size() > nWarnings; }));
  EXPECT_EQ(LogTexts(TEST::CFakeFrame::LOG_WARNING).back(), L"Custom Action 'Deploy' failed");
}

// The first wait for events subscribes the client; with nothing to hear
// yet, a wake-up ends it.
void SubscribeByWaiting(const TConnection& connection, VRM::TEvent& event)
{
  VRM::CEvent wake;
  std::thread waker([&wake] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    wake.Signal();
  });
  EXPECT_FALSE(connection->WaitForEvent(&event, &wake));
  waker.join();
}

// Client A performs, client B (subscribed by its wait for events) hears of
// it as event 13, answers, and A's listener hears B's answer.
TEST_F(AdminRequestsTest, ACustomActionTravelsFromOneClientToAnotherAndBack)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TConnection a, b;
  TProxyRef proxyA = Online(pServer->Port(), a);
  TProxyRef proxyB = Online(pServer->Port(), b);
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  VRO::CCustomActionEnum* pActions = a->GetCustomActionEnum(0, 0, false);
  ASSERT_NE(pActions, nullptr);
  VRO::TCustomAction action;
  action.bAction = true;
  action.strName = L"Build";
  action.strValue = L"make";
  ASSERT_EQ(pActions->Add(action), 0);

  // B subscribes by waiting; nothing happens yet, so a wake-up ends the wait.
  VRM::TEvent event;
  SubscribeByWaiting(b, event);
  CRecordingListener listener;
  ASSERT_EQ(Impl(a).PerformCustomAction(action.nID, 1, 0, 0, &listener), 0);
  bool bGot = false;
  for (int i = 0; i < 5 && !bGot; ++i)
    bGot = b->WaitForEvent(&event, nullptr);
  ASSERT_TRUE(bGot);
  uint16_t nType = 0, nRelay = 0;
  ASSERT_TRUE(event.GetU16(0, nType));
  EXPECT_EQ(nType, 13);
  for (uint16_t nKey : {1, 2, 7, 13, 3, 6, 14})
    EXPECT_TRUE(event.Has(nKey)) << "key " << nKey;
  VCM::CString strName;
  EXPECT_TRUE(event.GetString(13, strName));
  EXPECT_EQ(strName, VCM::CString(L"Build"));
  ASSERT_TRUE(event.GetU16(14, nRelay));
  b->CustomActionReply(L"built", nRelay, true, true);
  Impl(b).FlushWritesToPeer();

  ASSERT_TRUE(PollUntil([&] { return !listener.aCalls.empty(); }));
  EXPECT_EQ(listener.aCalls, (std::vector<CRecordingListener::TCall>{{L"built", true, true}}));
  const std::vector<std::wstring> infos = LogTexts(TEST::CFakeFrame::LOG_INFO);
  EXPECT_NE(std::find(infos.begin(), infos.end(), L"Custom Action 'Build' completed successfully"), infos.end());
}

TEST_F(AdminRequestsTest, NotificationsReachTheOtherClientUntilItSwitchesThemOff)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TConnection a, b;
  TProxyRef proxyA = Online(pServer->Port(), a);
  TProxyRef proxyB = Online(pServer->Port(), b);
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  auto notificationsOf = [&](VRM::CConnectionProxy* pProxy) {
    int nCount = 0;
    for (const TEST::CFakeFrame::TNotification& note : m_tFrame.GetNotifications())
      nCount += note.pProxy == pProxy && note.nFirstKey == 1 ? 1 : 0;
    return nCount;
  };
  ASSERT_EQ(Impl(a).AddRepository(L"First", L""), 0);
  ASSERT_TRUE(PollUntil([&] { return notificationsOf(proxyB.GetObject()) == 1; }));
  EXPECT_EQ(notificationsOf(proxyA.GetObject()), 0) << "the client that made the change hears nothing";
  for (const TEST::CFakeFrame::TNotification& note : m_tFrame.GetNotifications())
  {
    if (note.pProxy == proxyB.GetObject() && note.nFirstKey == 1)
    {
      EXPECT_EQ(note.nBits, 0x1u) << "added";
      EXPECT_EQ(note.nSecondKey, 2u) << "the new repository's id, after the demo's";
    }
  }

  b->EnableNotifications(false);
  EXPECT_EQ(Impl(b).TruncateLog(), 0) << "the switch has reached the server";
  const int nRepos = Impl(b).GetUserRepos().GetCount();
  ASSERT_EQ(Impl(a).AddRepository(L"Second", L""), 0);
  ASSERT_TRUE(PollUntil([&] { return Impl(b).GetUserRepos().GetCount() > nRepos; })) << "B still hears of the table";
  EXPECT_EQ(Impl(b).TruncateLog(), 0) << "whatever the server sent B before this reply has come";
  EXPECT_EQ(notificationsOf(proxyB.GetObject()), 1);
}

// A deleted stream reaches a client that waits for events as event 5 with
// the repository, the stream and the time, after the event-log row's 12.
TEST_F(AdminRequestsTest, ADeletedStreamIsAnEventOfTheRepositoryAndTheStream)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TConnection a, b;
  TProxyRef proxyA = Online(pServer->Port(), a);
  TProxyRef proxyB = Online(pServer->Port(), b);
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  VRM::TEvent event;
  SubscribeByWaiting(b, event);
  VRO::CReposView* pView = nullptr;
  ASSERT_TRUE(Impl(a).CreateReposViewOnline(1, L"demo", pView));
  ASSERT_NE(pView->GetStreamEnum(), nullptr);
  ASSERT_EQ(pView->GetStreamEnum()->DeleteStream(7), 0) << "demo_old";
  std::vector<uint16_t> aTypes;
  for (int i = 0; i < 5 && std::find(aTypes.begin(), aTypes.end(), 5) == aTypes.end(); ++i)
  {
    uint16_t nType = 0;
    if (b->WaitForEvent(&event, nullptr) && event.GetU16(0, nType))
      aTypes.push_back(nType);
  }
  EXPECT_EQ(aTypes, (std::vector<uint16_t>{12, 5}));
  VCM::CString strRepository, strStream;
  EXPECT_TRUE(event.GetString(1, strRepository));
  EXPECT_TRUE(event.GetString(2, strStream));
  EXPECT_EQ(strRepository, VCM::CString(L"demo"));
  EXPECT_EQ(strStream, VCM::CString(L"demo_old"));
  EXPECT_TRUE(event.Has(6)) << "the time";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
