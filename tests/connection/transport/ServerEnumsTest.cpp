// The server lists the connection hands out, on a socket pair whose other
// end plays the server and answers method calls as they arrive: version
// gates, caching and its end when the server releases or replaces a
// handle, refresh, the global table changes, the user access words and the
// user's repositories, the my-issues filter and the user's issue types.

#include "AllocationProbe.h"
#include "TempHome.h"
#include "TransportFixture.h"
#include "VCEExpressionCondition.h"
#include "VCEExpressionDBField.h"
#include "VCEExpressionInteger.h"
#include "VDBIterator.h"
#include "VRMConnectDB.h"
#include "VROCustomActionEnum.h"
#include "VROEventEnum.h"
#include "VROIssueActionEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueFormCtrlEnum.h"
#include "VROIssueFormEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueTemplateEnum.h"
#include "VROIssueRecordCodec.h"
#include "VROIssueTypeEnum.h"
#include "VROMIMEEnum.h"
#include "VROOptionsConfig.h"
#include "VROPluginEnum.h"
#include "VROPolicySetEnum.h"
#include "VROReposView.h"
#include "VROScriptEnum.h"
#include "VROStreamEnum.h"
#include "VROUserIssueTypeEnum.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace KOLVEX;
using namespace KOLVEX::TEST;

namespace {

// Plays the server for the lists a connection hands out, on the same thread as the client. A hook
// on the client's poll runs Serve, which records the frames sent and calls the answer registered
// for their handle and method, so a getter that waits for its reply gets it within that wait.
// Tests first register answers, then call getters, and count requests with Sent. Derived fixtures
// add the permission tables, the repository table and the local issue types, the last two on a
// connection database of their own.
const uint16_t REPLY_BIT = 0x8000;

// One frame from the client, with the head fields taken out for matching. The buffer holds
// everything after the length field, so arguments can still be read from it.
struct TFrame
{
  uint16_t nHandle;
  uint16_t nCode;
  uint32_t nCaller;
  VCM::CBuffer msg;
};

struct TRepos
{
  uint32_t nID;
  const wchar_t* pszName;
  uint32_t nFlags;
};

class ServerEnumsTest : public CSocketPairTest
{
protected:
  void SetUp() override
  {
    CSocketPairTest::SetUp();
    // The proxy holds a reference to the connection as the online one; without it, updating the
    // local issue types is refused.
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    // A synchronous getter does not return before its reply arrives, and no other thread could
    // send it. Answering from the poll hook is what keeps such a call from waiting for ever.
    m_tConnection->m_fnOnPoll = [this](short) { Serve(); };
  }
  void TearDown() override
  {
    // The hook captures this fixture, so it goes first. The proxy's repositories and its reference
    // are then dropped, so that they do not hold on to the connection when the base class takes it
    // down.
    m_tConnection->m_fnOnPoll = nullptr;
    m_tProxy.m_aRepos.clear();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    CSocketPairTest::TearDown();
  }

  // Reads what the client sent and answers what the test has set up.
  void Serve()
  {
    TBytes bytes = ReadAvailable(m_nPeer);
    // A read may end in the middle of a frame, so bytes are gathered across calls. Only whole
    // frames are counted in nUsed and removed below; the rest waits for the next read.
    m_aPending.insert(m_aPending.end(), bytes.begin(), bytes.end());
    size_t nUsed = 0;
    for (const TBytes& raw : SplitFrames(m_aPending))
    {
      nUsed += raw.size();
      TFrame frame;
      // The two length bytes are left out, because a message buffer begins with the check sum.
      std::copy(raw.begin() + 2, raw.end(), frame.msg.GetWritePtr(raw.size() - 2));
      frame.nHandle = frame.msg.GetHandle();
      frame.nCode = frame.msg.GetMsgCode();
      frame.nCaller = frame.msg.GetCallerID();
      m_aReceived.push_back(frame);
      // Frames without a registered answer are just recorded. A synchronous call of that kind
      // would keep waiting, so a test has to offer its answers before it calls the getter.
      auto answer = m_aAnswers.find(Key(frame.nHandle, frame.nCode));
      if (answer != m_aAnswers.end())
        answer->second(m_aReceived.back());
    }
    m_aPending.erase(m_aPending.begin(), m_aPending.begin() + static_cast<long>(nUsed));
  }
  // The handle fills the upper 16 bits and the code the lower ones: method 22 on handle 0 gives
  // 22, a fetch on handle 301 gives 0x012D0000.
  static uint32_t Key(uint16_t nHandle, uint16_t nCode) { return uint32_t(nHandle) << 16 | nCode; }

  int Sent(uint16_t nHandle, uint16_t nCode)
  {
    // Frames written since the last poll may still be in the socket, so they are read first. The
    // count covers the whole test, not the time since the last question.
    Serve();
    int n = 0;
    for (const TFrame& frame : m_aReceived)
      n += frame.nHandle == nHandle && frame.nCode == nCode ? 1 : 0;
    return n;
  }

  void Reply(const TFrame& call, const std::function<void(VCM::CBuffer&)>& fnFill)
  {
    // The client matches a reply by its caller id. The code is that of the call with the top bit
    // set, so method 22 is answered as 0x8016.
    VCM::CBuffer reply = Message(call.nHandle, call.nCode | REPLY_BIT, call.nCaller);
    fnFill(reply);
    PeerSend(reply);
  }
  void ReplyStatus(const TFrame& call, uint8_t nStatus)
  {
    Reply(call, [nStatus](VCM::CBuffer& reply) { reply.Add(nStatus); });
  }

  void Create(uint16_t nHandle, uint8_t nType)
  {
    VCM::CBuffer create = Message(0, 6);
    create.Add(nHandle);
    create.Add(nType);
    PeerSend(create);
  }
  void Release(uint16_t nHandle)
  {
    VCM::CBuffer release = Message(0, 7);
    release.Add(nHandle);
    PeerSend(release);
  }

  // Method nMethod on handle 0 makes a new object of the type on a fresh
  // handle, announced before the reply, as the server does.
  void OfferEnum(uint16_t nMethod, uint8_t nType, uint8_t nStatus = 0)
  {
    m_aAnswers[Key(0, nMethod)] = [this, nMethod, nType, nStatus](const TFrame& call) {
      // The handle is drawn when the call arrives, so two calls to the same method get two
      // objects. With a failing status no object is made, but a handle number is still used up and
      // sent.
      uint16_t nHandle = m_nNextHandle++;
      if (nStatus == 0)
        Create(nHandle, nType);
      Reply(call, [&](VCM::CBuffer& reply) {
        reply.Add(nStatus);
        reply.Add(nHandle);
      });
      // Stored for failed calls too, so the entry tells which handle was named in the reply, not
      // that an object is there.
      m_aHandles[nMethod] = nHandle;
    };
  }
  // A fetch on the handle answers with the records and then 1.
  void OfferRecords(uint16_t nHandle, const std::vector<std::function<void(VCM::CBuffer&)>>& aRecords)
  {
    // The records are copied into the answer, so each later fetch gets the same list again. Every
    // record is a message of code 0 on the list's own handle, and code 1 ends the list; without
    // that end the client would go on waiting.
    m_aAnswers[Key(nHandle, 0)] = [this, nHandle, aRecords](const TFrame&) {
      for (const auto& fnRecord : aRecords)
      {
        VCM::CBuffer record = Message(nHandle, 0);
        fnRecord(record);
        PeerSend(record);
      }
      PeerSend(Message(nHandle, 1));
    };
  }
  void OfferNoRecords(uint16_t nHandle) { OfferRecords(nHandle, {}); }

  // Only queued at the peer: the client knows the user after its next poll.
  void SendUserID(uint32_t nUser) { PeerSend(UserAccessMessage(nUser, 0, 0x100)); }
  // The user enumeration on handle 4000 with one user and the groups.
  void SendUsers(uint32_t nUser, const std::vector<uint32_t>& aGroups)
  {
    // Handle 4000 is far from those OfferEnum gives out from 100 on, so the two do not meet.
    Create(4000, 4);
    VCM::CBuffer announce = Message(0, 8);
    announce.Add(static_cast<uint16_t>(4000));
    PeerSend(announce);
    // The groups are preceded by their count. Polling at the end puts the list in place; the
    // record itself is sent when the client asks for the contents.
    OfferRecords(4000, {[nUser, aGroups](VCM::CBuffer& record) {
                   record.Add(nUser);
                   record.Add(VCM::CString(L"ann"));
                   record.Add(VCM::CString(L""));
                   record.Add(static_cast<uint16_t>(aGroups.size()));
                   for (uint32_t nGroup : aGroups)
                     record.Add(nGroup);
                   record.Add(static_cast<uint32_t>(0));
                 }});
    Poll();
  }
  // The count is a parameter of its own so that a test can announce more records than it sends.
  void SendRepos(const std::vector<TRepos>& aRepos, uint16_t nCount)
  {
    VCM::CBuffer msg = Message(0, 11);
    msg.Add(nCount);
    for (const TRepos& repos : aRepos)
    {
      msg.Add(repos.nID);
      msg.Add(VCM::CString(repos.pszName));
      msg.Add(repos.nFlags);
    }
    PeerSend(msg);
  }
  void SendRepos(const std::vector<TRepos>& aRepos) { SendRepos(aRepos, static_cast<uint16_t>(aRepos.size())); }

  std::vector<TFrame> m_aReceived;
  // Answers stay registered until they are replaced, and offering a method again overwrites the
  // former answer. An answer must not replace itself while it runs.
  std::map<uint32_t, std::function<void(const TFrame&)>> m_aAnswers;
  // The handle the last call of each method was given.
  std::map<uint16_t, uint16_t> m_aHandles;
  // A test may read this before a call to learn which handle the next offered object will get.
  uint16_t m_nNextHandle = 100;

private:
  TBytes m_aPending;
};

// One cached getter: its method, the object type the server makes for it
// and the oldest server that has it.
struct TGetter
{
  const char* pszName;
  uint16_t nMethod;
  uint8_t nType;
  // Year 0 marks a getter without a version limit.
  int nYear;
  int nRevision;
  std::function<VRM::CMsgTarget*(VRM::CConnectionImpl&)> fnGet;
};

std::vector<TGetter> CachedGetters()
{
  // The plug-in list and the user's local issue types are left out because they do not follow this
  // pattern: the first is asked for on each call, the second comes from the local database. Tests
  // look entries up by name, so the names must stay in step with theirs.
  return {
    {"events", 1, 24, 0, 0, [](VRM::CConnectionImpl& c) { return c.GetEventEnum(); }},
    {"policy sets", 3, 26, 0, 0, [](VRM::CConnectionImpl& c) { return c.GetPolicySetEnum(); }},
    {"scripts", 16, 30, 0, 0, [](VRM::CConnectionImpl& c) { return c.GetScriptEnum(); }},
    {"connections", 17, 6, 0, 0, [](VRM::CConnectionImpl& c) { return c.GetConnectionEnum().GetObject(); }},
    {"issue types", 22, 15, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueTypeEnum(); }},
    {"issue states", 23, 16, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueStateEnum(); }},
    {"issue actions", 24, 17, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueActionEnum(); }},
    {"issue forms", 25, 19, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueFormEnum(); }},
    {"issue form controls", 26, 20, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueFormCtrlEnum(); }},
    {"issue fields", 27, 18, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueFieldEnum(); }},
    {"issue templates", 28, 14, 2005, 4, [](VRM::CConnectionImpl& c) { return c.GetIssueTemplateEnum(); }},
    {"file types", 29, 28, 2006, 2, [](VRM::CConnectionImpl& c) { return c.GetMIMEEnum(); }},
    {"custom actions", 31, 40, 2006, 2, [](VRM::CConnectionImpl& c) { return c.GetCustomActionEnum(1, 2, false); }},
  };
}

TEST_F(ServerEnumsTest, EachGetterAsksOnceFromItsVersionOnAndNeverBelowIt)
{
  for (const TGetter& getter : CachedGetters())
  {
    SCOPED_TRACE(getter.pszName);
    OfferEnum(getter.nMethod, getter.nType);
    if (getter.nYear != 0)
    {
      m_tProxy.m_nYear = getter.nYear;
      // One revision below the limit, for example 2005/3 for the issue lists. The answer is
      // already on offer, so a null result comes from the version check and not from a missing
      // reply.
      m_tProxy.m_nRevision = getter.nRevision - 1;
      EXPECT_EQ(getter.fnGet(*m_tConnection.GetObject()), nullptr);
      EXPECT_EQ(Sent(0, getter.nMethod), 0);
    }
    // Getters without a limit are tried at 2004/0, gated ones exactly at their limit, which shows
    // that the limit itself is included.
    m_tProxy.m_nYear = getter.nYear != 0 ? getter.nYear : 2004;
    m_tProxy.m_nRevision = getter.nRevision;
    VRM::CMsgTarget* pFirst = getter.fnGet(*m_tConnection.GetObject());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetHandle(), m_aHandles[getter.nMethod]);
    EXPECT_EQ(getter.fnGet(*m_tConnection.GetObject()), pFirst);
    EXPECT_EQ(Sent(0, getter.nMethod), 1);
    if (getter.nYear != 0)
    {
      // A server seen older again hands out nothing, cached or not.
      m_tProxy.m_nRevision = getter.nRevision - 1;
      EXPECT_EQ(getter.fnGet(*m_tConnection.GetObject()), nullptr);
      EXPECT_EQ(Sent(0, getter.nMethod), 1);
    }
    m_tProxy.m_nYear = 2016;
  }
}

TEST_F(ServerEnumsTest, AFailedOrMismatchedAnswerIsNotCachedAndTheNextCallAsksAgain)
{
  // Status 4 is a refusal, and the handle sent with it has no object behind it.
  OfferEnum(22, 15, 4);
  EXPECT_EQ(m_tConnection->GetIssueTypeEnum(), nullptr);
  // The server answers with a handle of another class.
  OfferEnum(22, 16);
  EXPECT_EQ(m_tConnection->GetIssueTypeEnum(), nullptr);
  OfferEnum(22, 15);
  EXPECT_NE(m_tConnection->GetIssueTypeEnum(), nullptr);
  EXPECT_EQ(Sent(0, 22), 3);
}

TEST_F(ServerEnumsTest, PlugInsAreAskedForOnEveryCallAndComeAsNewObjects)
{
  OfferEnum(39, 51);
  VRO::CPluginEnum* pFirst = m_tConnection->GetPluginEnum();
  VRO::CPluginEnum* pSecond = m_tConnection->GetPluginEnum();
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_NE(pFirst, pSecond);
  EXPECT_EQ(Sent(0, 39), 2);
}

TEST_F(ServerEnumsTest, TheConnectionEnumerationIsACountedReferenceToTheCachedObject)
{
  OfferEnum(17, 6);
  VRW::TObjectInvokeRef<VRO::CConnectionEnum> first = m_tConnection->GetConnectionEnum();
  ASSERT_TRUE(first.IsOk());
  EXPECT_TRUE(m_tConnection->GetConnectionEnum() == first);
  // Held by the caller, it outlives the server's release.
  Release(first->GetHandle());
  Poll();
  EXPECT_EQ(first->GetHandle(), m_aHandles[17]);
  VRW::TObjectInvokeRef<VRO::CConnectionEnum> second = m_tConnection->GetConnectionEnum();
  EXPECT_TRUE(second.IsOk());
  EXPECT_FALSE(second == first);
}

TEST_F(ServerEnumsTest, CustomActionsTakeTheDetailsOfEveryCall)
{
  OfferEnum(31, 40);
  VRO::CCustomActionEnum* pActions = m_tConnection->GetCustomActionEnum(7, 8, true);
  ASSERT_NE(pActions, nullptr);
  EXPECT_TRUE(pActions->GetDetailsFlag());
  EXPECT_EQ(pActions->GetDetailsFirst(), 7u);
  EXPECT_EQ(pActions->GetDetailsSecond(), 8u);
  // The same object comes back, but its details are overwritten by the second call. Code that
  // keeps the pointer sees the details of the latest caller.
  EXPECT_EQ(m_tConnection->GetCustomActionEnum(9, 10, false), pActions);
  EXPECT_FALSE(pActions->GetDetailsFlag());
  EXPECT_EQ(pActions->GetDetailsFirst(), 9u);
  EXPECT_EQ(pActions->GetDetailsSecond(), 10u);
  EXPECT_EQ(Sent(0, 31), 1);
}

// A release (7) or a new object on the handle (6) ends the cache entry: the
// next getter asks again and hands out a live object, and the old one is
// gone without being touched again (ASan watches).
TEST_F(ServerEnumsTest, AReleasedOrReplacedHandleEndsTheCacheEntry)
{
  // Both rounds use one connection. The second starts with the lists the first left in the cache,
  // which is why requests are counted relative to nCalls and not from zero.
  for (bool bReplace : {false, true})
  {
    for (const TGetter& getter : CachedGetters())
    {
      SCOPED_TRACE(std::string(getter.pszName) + (bReplace ? " replaced" : " released"));
      OfferEnum(getter.nMethod, getter.nType);
      VRM::CMsgTarget* pOld = getter.fnGet(*m_tConnection.GetObject());
      ASSERT_NE(pOld, nullptr);
      // Saved while the old object still lives. Later the handles are compared, not the pointers:
      // the old object is destroyed, and a new one could be placed at the same address.
      uint16_t nOldHandle = pOld->GetHandle();
      int nCalls = Sent(0, getter.nMethod);
      // The replacement is of the very same type, so the entry has to end because the object
      // changed, even though its class would still fit.
      if (bReplace)
        Create(nOldHandle, getter.nType);
      else
        Release(nOldHandle);
      Poll();
      VRM::CMsgTarget* pNew = getter.fnGet(*m_tConnection.GetObject());
      ASSERT_NE(pNew, nullptr);
      // Asserted: an old object kept would wait for ever on its fetch below.
      ASSERT_EQ(Sent(0, getter.nMethod), nCalls + 1);
      ASSERT_NE(pNew->GetHandle(), nOldHandle);
      // The pointer handed out must also be the one the map holds for its handle; otherwise
      // records for that handle would go to another object.
      EXPECT_TRUE(VRM::CMsgTarget::IsMsgTargetPresentInMap(pNew, m_tConnection.GetObject()));
      EXPECT_EQ(m_tConnection->ObjectFromHandle(pNew->GetHandle()).GetObject(), pNew);
    }
  }
  // The new objects still fetch.
  OfferNoRecords(m_aHandles[22]);
  EXPECT_EQ(m_tConnection->GetIssueTypeEnum()->GetCount(), 0);
  EXPECT_EQ(Sent(m_aHandles[22], 0), 1);
}

TEST_F(ServerEnumsTest, RefreshFetchesTheServerListsAgainButNotScriptsOrTheUsersIssueTypes)
{
  // Declared before the database, so it is destroyed after it. The database must exist here
  // because the user's own issue types come back null without one.
  CTempHome home;
  VRM::CConnectDB db{VCM::CFilePath()};
  m_tProxy.m_tInfo.SetConnectionID(3);
  SendUserID(9);
  SendUsers(9, {});
  Create(4001, 5);
  VCM::CBuffer groups = Message(0, 9);
  // Message 9 announces the group list, as message 8 does the user list. These two come unasked
  // from the server and so are not among the cached getters.
  groups.Add(static_cast<uint16_t>(4001));
  PeerSend(groups);
  OfferNoRecords(4001);
  Poll();

  struct TList
  {
    const char* pszName;
    std::function<int()> fnCount;
    bool bRefreshed;
  };
  std::vector<TList> aLists = {
    {"users", [this] { return m_tConnection->GetUserEnum()->GetCount(); }, true},
    {"groups", [this] { return m_tConnection->GetGroupEnum()->GetCount(); }, true},
  };
  // This round fetches the list objects and gives each an empty answer. Their contents are
  // requested later, by the first GetCount.
  for (const TGetter& getter : CachedGetters())
  {
    OfferEnum(getter.nMethod, getter.nType);
    VRM::CMsgTarget* pTarget = getter.fnGet(*m_tConnection.GetObject());
    ASSERT_NE(pTarget, nullptr) << getter.pszName;
    OfferNoRecords(pTarget->GetHandle());
  }
  aLists.push_back({"events", [this] { return m_tConnection->GetEventEnum()->GetCount(); }, true});
  aLists.push_back({"policy sets", [this] { return m_tConnection->GetPolicySetEnum()->GetCount(); }, true});
  aLists.push_back({"scripts", [this] { return m_tConnection->GetScriptEnum()->GetCount(); }, false});
  aLists.push_back({"connections", [this] { return m_tConnection->GetConnectionEnum()->GetCount(); }, true});
  aLists.push_back({"issue types", [this] { return m_tConnection->GetIssueTypeEnum()->GetCount(); }, true});
  aLists.push_back({"issue states", [this] { return m_tConnection->GetIssueStateEnum()->GetCount(); }, true});
  aLists.push_back({"issue actions", [this] { return m_tConnection->GetIssueActionEnum()->GetCount(); }, true});
  aLists.push_back({"issue forms", [this] { return m_tConnection->GetIssueFormEnum()->GetCount(); }, true});
  aLists.push_back(
    {"issue form controls", [this] { return m_tConnection->GetIssueFormCtrlEnum()->GetCount(); }, true});
  aLists.push_back({"issue fields", [this] { return m_tConnection->GetIssueFieldEnum()->GetCount(); }, true});
  aLists.push_back({"issue templates", [this] { return m_tConnection->GetIssueTemplateEnum()->GetCount(); }, true});
  aLists.push_back({"file types", [this] { return m_tConnection->GetMIMEEnum()->GetCount(); }, true});
  aLists.push_back(
    {"custom actions", [this] { return m_tConnection->GetCustomActionEnum(1, 2, false)->GetCount(); }, true});
  // Brings each list to exactly one fetch, the starting point that is checked before Refresh.
  for (const TList& list : aLists)
    list.fnCount();

  ASSERT_NE(m_tConnection->GetUserIssueTypeEnum(), nullptr);
  VRO::TUserIssueType local;
  local.nID = 5;
  local.strName = L"Bug";
  // The entry exists only locally. If Refresh dropped or reloaded this list from the server, the
  // count of 1 at the end would not hold.
  ASSERT_TRUE(m_tConnection->GetUserIssueTypeEnum()->AddType(local));

  // Finds the handle on which a list is fetched. A name that matches nothing gives 0, the
  // connection's own handle, so the expected single fetch would not be found and the mismatch
  // would show.
  auto handleOf = [this](const TList& list) -> uint16_t {
    std::string strName = list.pszName;
    if (strName == "users")
      return 4000;
    if (strName == "groups")
      return 4001;
    for (const TGetter& getter : CachedGetters())
    {
      if (strName == getter.pszName)
        return m_aHandles[getter.nMethod];
    }
    return 0;
  };
  for (const TList& list : aLists)
    EXPECT_EQ(Sent(handleOf(list), 0), 1) << list.pszName;

  m_tConnection->Refresh();
  for (const TList& list : aLists)
  {
    SCOPED_TRACE(list.pszName);
    list.fnCount();
    // A second fetch appears only for lists that Refresh marked as out of date; the script list
    // still answers from its first one.
    EXPECT_EQ(Sent(handleOf(list), 0), list.bRefreshed ? 2 : 1);
  }
  EXPECT_EQ(m_tConnection->GetUserIssueTypeEnum()->GetCount(), 1);
}

// --- the global tables --------------------------------------------------------------------

class PermissionsTest : public ServerEnumsTest
{
protected:
  void SetUp() override
  {
    ServerEnumsTest::SetUp();
    // Methods 33 and 34 carry the two tables in the same form, a count followed by pairs of user
    // and permission, so one answer serves both.
    for (uint16_t nMethod : {33, 34})
    {
      m_aAnswers[Key(0, nMethod)] = [this](const TFrame& call) {
        ++m_nTableCalls;
        // Reading moves the buffer's position and the recorded frame is constant, so the values
        // are taken from a copy.
        VCM::CBuffer args = call.msg;
        uint32_t nCount = 0;
        args.Get(nCount);
        m_aSentTable.clear();
        for (uint32_t i = 0; i < nCount; ++i)
        {
          uint32_t nUser = 0, nPermission = 0;
          args.Get(nUser);
          args.Get(nPermission);
          m_aSentTable.emplace_back(nUser, nPermission);
        }
        // The status is looked up when the call arrives, so a test can change m_nStatus between
        // two calls without registering the answer again.
        ReplyStatus(call, m_nStatus);
      };
    }
  }
  void TearDown() override
  {
    // The hook holds a pointer to an object of this connection, so it is cleared while the
    // connection still exists.
    m_tConnection->m_fnCreateReposView = nullptr;
    ServerEnumsTest::TearDown();
  }

  // The two vectors may differ in length; that is how the inconsistent case is made.
  unsigned char Set(bool bStreams, const std::vector<unsigned int>& aUsers,
                    const std::vector<unsigned int>& aPermissions)
  {
    VCM::CArray<unsigned int> users(0), permissions(0);
    for (unsigned int n : aUsers)
      users.Add(n);
    for (unsigned int n : aPermissions)
      permissions.Add(n);
    return bStreams ? m_tConnection->SetStreamPermissions(users, permissions)
                    : m_tConnection->SetFilePermissions(users, permissions);
  }
  std::vector<std::pair<unsigned int, unsigned int>> Table(bool bStreams)
  {
    const VCM::CArray<unsigned int>& users =
      bStreams ? m_tConnection->GetStreamAccessUsers() : m_tConnection->GetAccessUsers();
    const VCM::CArray<unsigned int>& permissions =
      bStreams ? m_tConnection->GetStreamAccessPermissions() : m_tConnection->GetAccessPermissions();
    std::vector<std::pair<unsigned int, unsigned int>> table;
    // Stops at the shorter of the two lists, so a table with unequal halves can be read as well.
    for (int i = 0; i < users.GetCount() && i < permissions.GetCount(); ++i)
      table.emplace_back(users[i], permissions[i]);
    return table;
  }

  uint8_t m_nStatus = 0;
  int m_nTableCalls = 0;
  // Holds the pairs of the latest call only.
  std::vector<std::pair<uint32_t, uint32_t>> m_aSentTable;
};

TEST_F(PermissionsTest, InconsistentListsAndOldServersAreRefusedWithoutSending)
{
  struct TRow
  {
    bool bStreams;
    int nRevision;
    size_t nUsers;
    const wchar_t* pszWarning;
  };
  // Three users against two permissions fail at 2006/2, where the version is recent enough; two
  // against two fail at 2006/1 because of the version. So each row has one reason for refusal, and
  // its warning must name that one.
  const TRow aRows[] = {
    {true, 2, 3, L"Failed to update global stream permissions. Inconsistent users and permissions."},
    {false, 2, 3, L"Failed to update global file permissions. Inconsistent users and permissions."},
    {true, 1, 2, L"You must upgrade the server for global stream permissions"},
    {false, 1, 2, L"You must upgrade the server for global file permissions"},
  };
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(VCM::CString(row.pszWarning).ToStdString());
    m_tProxy.m_aWarnings.clear();
    m_tProxy.m_nYear = 2006;
    m_tProxy.m_nRevision = row.nRevision;
    std::vector<unsigned int> aUsers(row.nUsers, 9);
    EXPECT_EQ(Set(row.bStreams, aUsers, {0x4, 0x8}), 1);
    EXPECT_EQ(m_tProxy.m_aWarnings, std::vector<VCM::CString>{row.pszWarning});
  }
  // The refusal with 1 comes from the client alone: neither method was called, and both stored
  // tables are still empty.
  EXPECT_EQ(Sent(0, 33) + Sent(0, 34), 0);
  EXPECT_TRUE(Table(false).empty());
  EXPECT_TRUE(Table(true).empty());
}

TEST_F(PermissionsTest, AcceptedTablesAreCopiedAndEveryOnlineViewFetchesItsStreamsAgain)
{
  // Two repositories, one of them online with a fetched stream list.
  Create(300, 1);
  Create(301, 10);
  Poll();
  VRO::CReposView* pView = wxDynamicCast(m_tConnection->ObjectFromHandle(300).GetObject(), VRO::CReposView);
  VRO::CStreamEnum* pStreams = wxDynamicCast(m_tConnection->ObjectFromHandle(301).GetObject(), VRO::CStreamEnum);
  ASSERT_NE(pView, nullptr);
  ASSERT_NE(pStreams, nullptr);
  // The stream list is tied to the view directly, in place of the request the client would
  // otherwise make.
  pView->SetStreamEnum(pStreams);
  // Only repository 1 gets a view, so the second one stays offline and the update has to cope with
  // a repository that has none.
  m_tConnection->m_fnCreateReposView = [pView](unsigned int nReposID) {
    return nReposID == 1 ? pView : nullptr;
  };
  VDB::TUserReposRecord online, offline;
  online.ReposID = 1;
  offline.ReposID = 2;
  m_tProxy.m_aRepos.push_back(new VRO::CReposViewProxy(&m_tProxy, online));
  m_tProxy.m_aRepos.push_back(new VRO::CReposViewProxy(&m_tProxy, offline));
  m_tProxy.m_aRepos[0]->GoOnline();
  OfferNoRecords(301);
  // The first fetch, which the counter below starts from. Without it the list would not be marked
  // as requested and the loop could not see that mark go away.
  pStreams->GetCount();

  int nFetches = 1;
  for (bool bStreams : {true, false})
  {
    SCOPED_TRACE(bStreams ? "streams" : "files");
    // A refused table changes nothing: the status is passed on, the stored table stays empty, and
    // the stream list keeps what it has fetched.
    m_nStatus = 4;
    EXPECT_EQ(Set(bStreams, {0, 9}, {0x4, 0x8}), 4);
    EXPECT_TRUE(Table(bStreams).empty());
    EXPECT_TRUE(pStreams->IsRequested());

    m_nStatus = 0;
    EXPECT_EQ(Set(bStreams, {0, 9}, {0x4, 0x8}), 0);
    EXPECT_EQ(m_aSentTable, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x4}, {9, 0x8}}));
    EXPECT_EQ(Table(bStreams), (std::vector<std::pair<unsigned int, unsigned int>>{{0, 0x4}, {9, 0x8}}));
    // Once the server accepts, the client clears the mark because the visible streams may depend
    // on permissions. The next GetCount then fetches again: the counter goes to 2 for the stream
    // table and 3 for the file table.
    EXPECT_FALSE(pStreams->IsRequested());
    pStreams->GetCount();
    EXPECT_EQ(Sent(301, 0), ++nFetches);
  }
  // Two tables, each sent once with a refusal and once with success.
  EXPECT_EQ(m_nTableCalls, 4);
  EXPECT_TRUE(m_tProxy.m_aWarnings.empty());
}

TEST_F(PermissionsTest, TheTablesPassedInMayBeTheConnectionsOwn)
{
  Set(false, {0, 9}, {0x4, 0x8});
  VCM::CArray<unsigned int> users = m_tConnection->GetAccessUsers();
  // The source and the destination of the copy are the same lists here. Emptying the destination
  // before copying would lose the entries, so the expected table is the unchanged one.
  EXPECT_EQ(m_tConnection->SetFilePermissions(m_tConnection->GetAccessUsers(), m_tConnection->GetAccessPermissions()),
            0);
  EXPECT_EQ(Table(false), (std::vector<std::pair<unsigned int, unsigned int>>{{0, 0x4}, {9, 0x8}}));
}

// --- after login ----------------------------------------------------------------------------------

class UserReposTest : public ServerEnumsTest
{
protected:
  void SetUp() override
  {
    ServerEnumsTest::SetUp();
    m_pDB.reset(new VRM::CConnectDB(VCM::CFilePath()));
    // Creating the object also makes it the database the rest of the client finds through GetDB.
    // The check stops the test when that failed, before rows are written.
    ASSERT_EQ(VRM::CConnectDB::GetDB(), m_pDB.get()) << m_pDB->GetOpenError().ToStdString();
    m_tProxy.m_tInfo.SetConnectionID(3);
    // Another registration's row, which no message of this one touches.
    VDB::CIterator<VDB::TUserReposRecord> rows(m_pDB->GetUserReposTable(), 0, nullptr);
    VDB::TUserReposRecord other;
    other.ConnectionID = 4;
    other.ReposID = 1;
    other.ReposName = L"theirs";
    rows.Add(&other, true);
  }
  void TearDown() override
  {
    // Closed here and not left to the destructor, so that the database is gone before the
    // connection is taken down and before the temporary home is removed.
    m_pDB.reset();
    ServerEnumsTest::TearDown();
  }

  std::vector<std::wstring> Rows()
  {
    std::vector<std::wstring> rows;
    VDB::CIterator<VDB::TUserReposRecord> it(m_pDB->GetUserReposTable(), 0, nullptr);
    VDB::TUserReposRecord record;
    for (bool bFound = it.GetFirst(&record, false); bFound; bFound = it.GetNext(&record, false))
    {
      VCM::CString strRow;
      // Gives connection/repository, name and flags, as in "3/2 dev 2". The tests compare whole
      // lists and so also rely on the order the table returns.
      strRow.DoFormatUnicode(L"%u/%u %s %u", record.ConnectionID, record.ReposID, record.ReposName.wc_str(),
                             record.ReposFlags);
      rows.push_back(strRow.ToStdWstring());
    }
    return rows;
  }
  // SQLite counts here all rows inserted, changed or deleted since the database was opened. An
  // equal number before and after proves that nothing was written, even where the contents would
  // look the same.
  int TotalChanges() { return sqlite3_total_changes(m_pDB->GetHandle()); }

  CTempHome m_tHome;
  std::unique_ptr<VRM::CConnectDB> m_pDB;
};

TEST_F(UserReposTest, TheTableFollowsTheServersListAndTheProxyHearsOnlyOfChanges)
{
  SendRepos({{1, L"Main", 0}, {2, L"dev", 2}});
  Poll();
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3/1 Main 0", L"3/2 dev 2", L"4/1 theirs 0"}));
  EXPECT_EQ(m_tProxy.m_nReposChanges, 1);

  // The same list again, then in another order: nothing to write.
  int nChanges = TotalChanges();
  for (const std::vector<TRepos>& aSame :
       {std::vector<TRepos>{{1, L"Main", 0}, {2, L"dev", 2}}, std::vector<TRepos>{{2, L"dev", 2}, {1, L"Main", 0}}})
  {
    SendRepos(aSame);
    Poll();
    EXPECT_EQ(TotalChanges(), nChanges);
    EXPECT_EQ(m_tProxy.m_nReposChanges, 1);
  }

  // Repository 2 is missing from the new list, so its row goes and the proxy hears of it once.
  SendRepos({{1, L"Main", 0}});
  Poll();
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3/1 Main 0", L"4/1 theirs 0"}));
  EXPECT_EQ(m_tProxy.m_nReposChanges, 2);

  // The same id with another name and other flags changes the row it has; the id decides what
  // counts as the same repository.
  SendRepos({{1, L"Trunk", 2}});
  Poll();
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3/1 Trunk 2", L"4/1 theirs 0"}));
  EXPECT_EQ(m_tProxy.m_nReposChanges, 3);
  EXPECT_TRUE(m_tProxy.m_aWarnings.empty());
}

TEST_F(UserReposTest, BelowIssueServersEachRepositoryLosesItsIssueFlagWithAWarning)
{
  m_tProxy.m_nYear = 2005;
  m_tProxy.m_nRevision = 3;
  // The issue flag is the bit with value 2: 3 becomes 1 and 2 becomes 0. At 2005/3 it is taken out
  // before the rows are stored, with one warning for each repository that had it.
  SendRepos({{1, L"Main", 3}, {2, L"dev", 2}});
  Poll();
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3/1 Main 1", L"3/2 dev 0", L"4/1 theirs 0"}));
  EXPECT_EQ(m_tProxy.m_aWarnings, (std::vector<VCM::CString>(2, L"You must upgrade the server for issue support")));
}

TEST_F(UserReposTest, ADuplicateNewRepositoryCommitsNothingAndLeavesTheConnectionOnline)
{
  SendRepos({{1, L"Main", 0}});
  Poll();
  // Repository 2 is new to the table and comes twice. The second insertion clashes with the first,
  // and the failure undoes the whole update, not just that row.
  SendRepos({{2, L"dev", 0}, {2, L"dev", 0}});
  Poll();
  ASSERT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  EXPECT_EQ(m_tProxy.m_aWarnings[0].ToStdWstring().rfind(L"Handled exception when synchronising repository table (", 0),
            0u);
  // The row of repository 1 was deleted inside the transaction that failed.
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"3/1 Main 0", L"4/1 theirs 0"}));
  // Only the first list counted as a change. The failure is a warning about the local table and
  // does not end the session with the server.
  EXPECT_EQ(m_tProxy.m_nReposChanges, 1);
  EXPECT_EQ(m_tProxy.m_nGoOffline, 0);
  EXPECT_TRUE(m_tConnection->IsConnected());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UserReposTest, UnregisteredTheListIsKeptInMemoryOnceEach)
{
  m_tConnection->SetRegistered(false);
  // Sent twice to show that the list in memory is replaced. If it were added to, four entries
  // would be found below.
  for (int i = 0; i < 2; ++i)
  {
    SendRepos({{1, L"Main", 0}, {2, L"dev", 2}});
    Poll();
  }
  const VCM::CArray<VDB::TUserReposRecord>& repos = m_tConnection->GetUserRepos();
  ASSERT_EQ(repos.GetCount(), 2);
  EXPECT_EQ(repos[0].ReposName, VCM::CString(L"Main"));
  EXPECT_EQ(repos[1].ReposID, 2u);
  // The message carries only id, name and flags; the connection id is filled in by the client from
  // its own registration.
  EXPECT_EQ(repos[1].ConnectionID, 3u);
  // Here an identical second list is reported as well, whereas the stored table reports only real
  // changes.
  EXPECT_EQ(m_tProxy.m_nReposChanges, 2);
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"4/1 theirs 0"});
}

// A count the message cannot hold: read record by record, it ends in a
// decode error with both lists as they were.
TEST_F(UserReposTest, ACountBeyondTheMessageKeepsTheOldListsAndGoesOffline)
{
  for (bool bRegistered : {true, false})
  {
    SCOPED_TRACE(bRegistered ? "registered" : "unregistered");
    // A round ends offline, so the next one needs a new connection. The proxy lives on through
    // this, and its counters are reset by hand.
    TearDown();
    SetUp();
    m_tProxy.m_nGoOffline = 0;
    m_tProxy.m_aErrors.clear();
    m_tProxy.m_nReposChanges = 0;
    m_tConnection->SetRegistered(bRegistered);
    SendRepos({{1, L"Main", 0}});
    Poll();
    std::vector<std::wstring> aRowsBefore = Rows();
    // Announces 65535 records and sends one. The one that is there reads well, and the failure
    // comes when the next is looked for.
    SendRepos({{2, L"dev", 0}}, 65535);
    {
      // Lives only as long as this block, so it sees the allocations of the faulty message and not
      // those of the setup.
      WIRE::TEST::CAllocationProbe probe;
      EXPECT_THROW(Poll(), EBaseException);
      // 65,535 records would take megabytes.
      EXPECT_LT(probe.LargestRequest(), size_t(256 * 1024));
    }
    EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind(L"Handled exception during message dispatch (", 0), 0u);
    // A registered connection keeps its list in the table, so the one in memory is empty; an
    // unregistered one still has the single entry from before.
    EXPECT_EQ(m_tConnection->GetUserRepos().GetCount(), bRegistered ? 0 : 1);
    EXPECT_EQ(Rows(), aRowsBefore);
    // Repository 1 and the other connection's row. In the unregistered round the first of them is
    // left in the database from the registered round, as that round's list goes to memory only.
    EXPECT_EQ(aRowsBefore.size(), 2u);
    EXPECT_EQ(m_tProxy.m_nReposChanges, 1);
  }
}

// --- the user's own issues -------------------------------------------------------------------

TEST_F(ServerEnumsTest, MyIssuesAreTheUsersAndWithGroupsTheGroupsTooFirstGroupInnermost)
{
  CTempHome home;
  // No user is known yet, so there is nothing to filter by and the text is empty.
  EXPECT_EQ(m_tConnection->GetMyIssuesFilter(true), VCM::CString());
  SendUserID(9);
  SendUsers(9, {5, 7});
  const VCM::CString strUser = L"(field:0x40000:1 = 9)";
  const VCM::CString strGroups = L"(((field:0x40000:1 = 9) OR (field:0x40000:1 = 5)) OR (field:0x40000:1 = 7))";
  EXPECT_EQ(m_tConnection->GetMyIssuesFilter(false), strUser);
  EXPECT_EQ(m_tConnection->GetMyIssuesFilter(true), strGroups);

  // The tree: each group joins the expression so far on the left.
  std::unique_ptr<VCE::CExpression> pFilter = m_tConnection->MakeMyIssuesFilter(true);
  ASSERT_NE(pFilter, nullptr);
  // Gives the number a leaf compares the owner field with, or -1 if the node is null, is not a
  // plain equality, or has another field or type. One check of the result thus covers the shape of
  // the whole leaf.
  auto ownerOf = [](const VCE::CExpression* pNode) -> int64_t {
    const VCE::CExpressionCondition* pCondition = pNode != nullptr ? pNode->AsCondition() : nullptr;
    if (pCondition == nullptr || pCondition->GetOperator() != VCE::CExpressionCondition::OPERATOR_EQUAL ||
        pCondition->GetPropBag() != nullptr)
      return -1;
    auto pField = dynamic_cast<const VCE::CExpressionDBField*>(pCondition->GetLeft());
    auto pValue = dynamic_cast<const VCE::CExpressionInteger*>(pCondition->GetRight());
    if (pField == nullptr || pValue == nullptr || pField->GetField() != 0x40000 || pField->GetType() != 1)
      return -1;
    return pValue->GetValue();
  };
  const VCE::CExpressionCondition* pOuter = pFilter->AsCondition();
  ASSERT_NE(pOuter, nullptr);
  // The outer OR has group 7 on its right and the inner OR on its left; that one has group 5 on
  // the right and user 9 on the left. The order follows the user's group list.
  EXPECT_EQ(pOuter->GetOperator(), VCE::CExpressionCondition::OPERATOR_OR);
  EXPECT_EQ(ownerOf(pOuter->GetRight()), 7);
  const VCE::CExpressionCondition* pInner = pOuter->GetLeft()->AsCondition();
  ASSERT_NE(pInner, nullptr);
  EXPECT_EQ(pInner->GetOperator(), VCE::CExpressionCondition::OPERATOR_OR);
  EXPECT_EQ(ownerOf(pInner->GetRight()), 5);
  EXPECT_EQ(ownerOf(pInner->GetLeft()), 9);
  VRO::COptionsConfig().SetShowGroupsInMyIssues(true);
  // With the option set, the groups are included even though the argument says false. Either one
  // is enough.
  EXPECT_EQ(m_tConnection->GetMyIssuesFilter(false), strGroups);
  // A user the list does not hold has no issues of its own.
  SendUserID(10);
  Poll();
  EXPECT_EQ(m_tConnection->GetMyIssuesFilter(true), VCM::CString());
}

class UserIssueTypesTest : public ServerEnumsTest
{
protected:
  void SetUp() override
  {
    ServerEnumsTest::SetUp();
    m_pDB.reset(new VRM::CConnectDB(VCM::CFilePath()));
    ASSERT_EQ(VRM::CConnectDB::GetDB(), m_pDB.get());
    m_tProxy.m_tInfo.SetConnectionID(3);
  }
  void TearDown() override
  {
    m_pDB.reset();
    ServerEnumsTest::TearDown();
  }

  static VRO::TUserIssueType Type(uint32_t nID, const wchar_t* pszName)
  {
    VRO::TUserIssueType type;
    type.nID = nID;
    type.strName = pszName;
    return type;
  }
  // The server's issue types, as records of a fresh issue type list.
  void ServerTypes(const std::vector<std::pair<uint32_t, const wchar_t*>>& aTypes)
  {
    // The handle is read from m_nNextHandle before the list is requested. No other offered object
    // may be requested in between, or the records would wait on the wrong handle.
    OfferEnum(22, 15);
    std::vector<std::function<void(VCM::CBuffer&)>> aRecords;
    for (const auto& type : aTypes)
    {
      aRecords.push_back([type](VCM::CBuffer& record) {
        VRO::TIssueType server;
        server.nId = type.first;
        server.strName = type.second;
        VRO::CIssueRecordCodec::Add(record, server);
      });
    }
    // The handle the list will be given.
    OfferRecords(m_nNextHandle, aRecords);
  }
  static std::set<std::wstring> Types(const VRO::CUserIssueTypeEnum& types)
  {
    std::set<std::wstring> names;
    VRO::TUserIssueType type;
    unsigned int nPosition = 0;
    // The names are gathered in a set, as in "2 Task", so the order in which the list is walked
    // does not matter.
    for (bool bFound = types.GetFirst(type, nPosition); bFound; bFound = types.GetNext(type, nPosition))
      names.insert(std::to_wstring(type.nID) + L" " + type.strName.ToStdWstring());
    return names;
  }

  CTempHome m_tHome;
  std::unique_ptr<VRM::CConnectDB> m_pDB;
};

TEST_F(UserIssueTypesTest, TheLocalTableTakesTheServersTypesAndAFailedDeleteIsReported)
{
  VRO::CUserIssueTypeEnum* pLocal = m_tConnection->GetUserIssueTypeEnum();
  ASSERT_NE(pLocal, nullptr);
  ASSERT_TRUE(pLocal->AddType(Type(2, L"Job")));
  ASSERT_TRUE(pLocal->AddType(Type(3, L"Old")));
  ASSERT_TRUE(pLocal->AddType(Type(4, L"Gone")));
  // Row 4 goes behind the connection's back: deleting it again fails.
  VRO::CUserIssueTypeEnum other(m_tConnection.GetObject());
  ASSERT_TRUE(other.Initialise());
  ASSERT_TRUE(other.DeleteType(4));

  ServerTypes({{1, L"Bug"}, {2, L"Task"}});
  // Type 1 is added, 2 renamed from Job to Task and 3 deleted. Deleting 4 fails, which makes the
  // result false but does not stop or undo the other changes.
  EXPECT_FALSE(m_tConnection->UpdateUserIssueTypeTbl());
  // Type 4 stays in the list in memory because its deletion failed, although its row is gone. The
  // fresh object below reads the database and so does not show it.
  std::set<std::wstring> expected = {L"1 Bug", L"2 Task", L"4 Gone"};
  EXPECT_EQ(Types(*pLocal), expected);
  VRO::CUserIssueTypeEnum stored(m_tConnection.GetObject());
  ASSERT_TRUE(stored.Initialise());
  EXPECT_EQ(Types(stored), (std::set<std::wstring>{L"1 Bug", L"2 Task"}));
}

TEST_F(UserIssueTypesTest, TheLocalTableTakesTheServersTypes)
{
  VRO::CUserIssueTypeEnum* pLocal = m_tConnection->GetUserIssueTypeEnum();
  ASSERT_NE(pLocal, nullptr);
  ASSERT_TRUE(pLocal->AddType(Type(2, L"Job")));
  ASSERT_TRUE(pLocal->AddType(Type(3, L"Old")));
  ServerTypes({{1, L"Bug"}, {2, L"Task"}});
  EXPECT_TRUE(m_tConnection->UpdateUserIssueTypeTbl());
  EXPECT_EQ(Types(*pLocal), (std::set<std::wstring>{L"1 Bug", L"2 Task"}));
  // Another connection's types are its own.
  m_tProxy.m_tInfo.SetConnectionID(4);
  VRO::CUserIssueTypeEnum other(m_tConnection.GetObject());
  ASSERT_TRUE(other.Initialise());
  EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(UserIssueTypesTest, WithoutIssueTypesOrAnOnlineConnectionNothingChanges)
{
  VRO::CUserIssueTypeEnum* pLocal = m_tConnection->GetUserIssueTypeEnum();
  ASSERT_NE(pLocal, nullptr);
  ASSERT_TRUE(pLocal->AddType(Type(3, L"Old")));
  // 2005/3 lies just below the first version with issue types. Having no server list must not be
  // taken for an empty one, which would delete the local types.
  m_tProxy.m_nYear = 2005;
  m_tProxy.m_nRevision = 3;
  EXPECT_FALSE(m_tConnection->UpdateUserIssueTypeTbl());
  m_tProxy.m_nYear = 2016;
  // The version is high enough again; now the proxy has no online connection. The final count of
  // zero shows that the server was not asked in either case.
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  EXPECT_FALSE(m_tConnection->UpdateUserIssueTypeTbl());
  EXPECT_EQ(Types(*pLocal), std::set<std::wstring>{L"3 Old"});
  EXPECT_EQ(Sent(0, 22), 0);
}

TEST_F(UserIssueTypesTest, WithoutAConnectionDatabaseThereIsNoLocalList)
{
  m_pDB.reset();
  EXPECT_EQ(m_tConnection->GetUserIssueTypeEnum(), nullptr);
  m_pDB.reset(new VRM::CConnectDB(VCM::CFilePath()));
  // The missing list is not remembered: as soon as a database exists again, the getter makes one.
  EXPECT_NE(m_tConnection->GetUserIssueTypeEnum(), nullptr);
}

} // namespace
