// A server enumeration against the local server in scripted mode: the
// script announces a group enumeration, answers its fetch as each row says
// and waits; the client's cursor, counts, end states and holders are
// checked against what arrived and against the server's frame log.

#include "FakeConnection.h"
#include "HandshakeFixture.h"

#include "VRMServerDisconnected.h"
#include "VROGroupEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROObjectRef.h"
#include "kolvex/wire/WIREWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using SRV::TEST::CServerProcess;

const uint16_t GROUPS = 500;

class EnumServerTest : public HandshakeTest
{
protected:
  ~EnumServerTest() override { m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(); }

  // A scripted server that announces the group enumeration, waits for its
  // fetch and then plays the steps; the client is connected and holds the
  // object once this returns.
  VRO::CGroupEnum* Start(const std::string& strSteps)
  {
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    MakeConnection();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_pServer = StartScript("script", "wait-for 7\nsend-details\nsend 0 6 u16:500 u8:5\nwait-for 0\n" + strSteps +
                                        "expect-eof 20000\n");
    Register(m_pServer->Port(), 0, L"ann");
    if (!m_tConnection->Connect(true) ||
        !PollUntil([this] { return m_tConnection->ObjectFromHandle(GROUPS).IsOk(); }))
      return nullptr;
    return wxDynamicCast(m_tConnection->ObjectFromHandle(GROUPS).GetObject(), VRO::CGroupEnum);
  }

  int ReceivedCount(uint16_t nHandle, int nCode)
  {
    int nCount = 0;
    for (const auto& frame : Received("script"))
    {
      // The frame: its length, the check sum, then the handle.
      TBytes bytes = Hex(frame.second);
      nCount += frame.first == nCode && bytes.size() >= 8 && (bytes[6] << 8 | bytes[7]) == nHandle ? 1 : 0;
    }
    return nCount;
  }

  static std::vector<std::wstring> Names(VRO::CGroupEnum& groups, bool bBackwards)
  {
    std::vector<std::wstring> names;
    VRO::TGroup group;
    unsigned int nPosition = 0;
    bool bFound = bBackwards ? groups.GetLast(group, nPosition) : groups.GetFirst(group, nPosition);
    while (bFound)
    {
      names.push_back(group.strName.ToStdWstring());
      bFound = bBackwards ? groups.GetPrevious(group, nPosition) : groups.GetNext(group, nPosition);
    }
    return names;
  }

  // The local server with its demo data, "ann" logged in with every right.
  bool LogIn()
  {
    m_pServer = StartServer("server", {"--seed-demo", "--add-user", "ann"}, "pw\n");
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetRegistered(false);
    Register(m_pServer->Port(), UNIX_LOGIN, L"ann");
    m_tProxy.m_tInfo.SetPassword(L"pw");
    return m_tConnection->Connect(true) && m_tConnection->Authenticate(L"workstation", L"ann", L"pw") &&
           PollUntil([this] { return m_tConnection->GetGroupEnum() != nullptr; });
  }
  int ServerReceived(uint16_t nHandle, int nCode)
  {
    int nCount = 0;
    for (const auto& frame : Received("server"))
    {
      TBytes bytes = Hex(frame.second);
      nCount += frame.first == nCode && bytes.size() >= 8 && (bytes[6] << 8 | bytes[7]) == nHandle ? 1 : 0;
    }
    return nCount;
  }
  void Settle()
  {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
  }

  static const int32_t UNIX_LOGIN = 3;
  std::unique_ptr<CServerProcess> m_pServer;
};

// The script's answer to the nth synchronous call from now.
std::string Answer(uint16_t nHandle, uint16_t nMethod, uint32_t nCaller, const std::string& strValues)
{
  return "send " + std::to_string(nHandle) + " " + std::to_string(nMethod | VRM::CMsgTarget::REPLY_BIT) +
         " caller=" + std::to_string(nCaller) + " " + strValues + "\n";
}

// The group enumeration with its sort counted, put on the handle by the test.
class CCountingGroups : public VRO::CGroupEnum
{
public:
  using VRO::CGroupEnum::CGroupEnum;
  int m_nSorts = 0;

protected:
  void Sort(VCM::CChunkedArray<VRO::TGroup>&) override { ++m_nSorts; }
};

// One group record of the script: id, name, no description, no members.
std::string Group(uint32_t nID, const std::string& strName)
{
  return "send 500 0 u32:" + std::to_string(nID) + " str:" + strName + " str:\"\" u16:0\n";
}

struct TStreamRow
{
  const char* pszName;
  std::string strSteps;
  std::function<void(VRO::CGroupEnum&)> fnCheck;
};

TEST_F(EnumServerTest, TheRecordStreamAndItsEndsAsTheServerSendsThem)
{
  const TStreamRow aRows[] = {
    {"an end and no records", "send 500 1\n",
     [](VRO::CGroupEnum& groups) {
       VRO::TGroup group;
       unsigned int nPosition = 7;
       EXPECT_FALSE(groups.GetFirst(group, nPosition));
       EXPECT_FALSE(groups.GetLast(group, nPosition));
       EXPECT_EQ(nPosition, 0xFFFFFFFFu);
       EXPECT_EQ(groups.GetCount(), 0);
       EXPECT_TRUE(groups.IsComplete());
       EXPECT_FALSE(groups.HasError());
     }},
    {"walking back", Group(1, "a") + Group(2, "b") + Group(3, "c") + "send 500 1\n",
     [](VRO::CGroupEnum& groups) {
       EXPECT_EQ(Names(groups, true), (std::vector<std::wstring>{L"c", L"b", L"a"}));
       VRO::TGroup group;
       unsigned int nPosition = 0;
       ASSERT_TRUE(groups.GetLast(group, nPosition));
       while (groups.GetPrevious(group, nPosition))
       {
       }
       EXPECT_EQ(nPosition, VRO::CGroupEnum::BEFORE_FIRST);
       EXPECT_EQ(group.strName, VCM::CString(L"a"));
     }},
    {"next at the count", Group(1, "a") + Group(2, "b") + "send 500 1\n",
     [](VRO::CGroupEnum& groups) {
       VRO::TGroup group;
       group.strName = L"kept";
       unsigned int nPosition = 2;
       EXPECT_FALSE(groups.GetNext(group, nPosition));
       EXPECT_EQ(nPosition, 2u);
       EXPECT_EQ(group.strName, VCM::CString(L"kept"));
       EXPECT_EQ(Names(groups, false), (std::vector<std::wstring>{L"a", L"b"}));
     }},
    {"two records with one ID", Group(5, "first") + Group(5, "second") + "send 500 1\n",
     [](VRO::CGroupEnum& groups) {
       VRO::TGroup group;
       ASSERT_TRUE(groups.GetByID(5, group));
       EXPECT_EQ(group.strName, VCM::CString(L"first"));
       EXPECT_FALSE(groups.GetByID(6, group));
       EXPECT_EQ(groups.GetCount(), 2);
     }},
    {"an error text, then the failed end", Group(1, "a") + "send 500 200 str:\"no list today\"\nsend 500 2\n",
     [](VRO::CGroupEnum& groups) {
       VRO::TGroup group;
       unsigned int nPosition = 0;
       EXPECT_FALSE(groups.GetFirst(group, nPosition));
       EXPECT_TRUE(groups.HasError());
       EXPECT_EQ(groups.GetError(), VCM::CString(L"no list today"));
       EXPECT_EQ(groups.GetCount(), 0);
       // What came before the failure is still there from an explicit position.
       nPosition = 0;
       EXPECT_TRUE(groups.GetNext(group, nPosition));
     }},
    {"the failed end alone", "send 500 2\n",
     [](VRO::CGroupEnum& groups) {
       VRO::TGroup group;
       unsigned int nPosition = 0;
       EXPECT_FALSE(groups.GetFirst(group, nPosition));
       EXPECT_FALSE(groups.HasError());
       EXPECT_TRUE(groups.IsComplete());
     }},
  };
  for (const TStreamRow& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    VRO::CGroupEnum* pGroups = Start(row.strSteps);
    ASSERT_NE(pGroups, nullptr) << Log("script");
    row.fnCheck(*pGroups);
    // One fetch, whatever was asked.
    EXPECT_EQ(ReceivedCount(GROUPS, 0), 1);
  }
}

// Copies of a holder count once each; only the last one gone sends the
// release, and assigning a holder to itself sends nothing.
TEST_F(EnumServerTest, TheLastHolderReleasesOnceAndSelfAssignmentSendsNothing)
{
  VRO::CGroupEnum* pGroups = Start("send 500 1\nwait-for 200\n");
  ASSERT_NE(pGroups, nullptr) << Log("script");
  EXPECT_EQ(pGroups->GetCount(), 0);
  {
    VRO::TObjectRef<VRO::CGroupEnum> first(pGroups);
    {
      VRO::TObjectRef<VRO::CGroupEnum> second(first);
      VRO::TObjectRef<VRO::CGroupEnum>& alias = second;
      second = alias;
      first = second;
      EXPECT_EQ(pGroups->GetEnumBaseRefCount(), 2);
    }
    EXPECT_EQ(pGroups->GetEnumBaseRefCount(), 1);
    // Whatever was queued so far reaches the server.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until)
      m_tConnection->ProcessEvents(nullptr, nullptr, 5);
    EXPECT_EQ(ReceivedCount(GROUPS, 200), 0);
  }
  EXPECT_TRUE(PollUntil([this] { return ReceivedCount(GROUPS, 200) > 0; })) << Log("script");
  EXPECT_EQ(ReceivedCount(GROUPS, 200), 1);
}

// A record that cannot be written is not sent; a delete-all the server
// accepts leaves nothing and the next access fetches again.
TEST_F(EnumServerTest, AnUnwritableAddIsNotSentAndDeleteAllFetchesAgain)
{
  ASSERT_TRUE(LogIn()) << Log("server");
  VRO::CGroupEnum* pGroups = m_tConnection->GetGroupEnum();
  const uint16_t nGroups = pGroups->GetHandle();
  EXPECT_EQ(pGroups->GetCount(), 0);
  VRO::TGroup crowd;
  crowd.strName = L"crowd";
  for (unsigned int i = 0; i <= 0xFFFF; ++i)
    crowd.aMemberIDs.Add(i);
  EXPECT_EQ(pGroups->Add(crowd), 1);
  VRO::TGroup dev;
  dev.strName = L"dev";
  ASSERT_EQ(pGroups->Add(dev), 0);
  Settle();
  EXPECT_EQ(ServerReceived(nGroups, 1), 1) << "only the group that could be written";

  EXPECT_EQ(pGroups->GetCount(), 1);
  ASSERT_EQ(pGroups->DeleteAll(), 0);
  EXPECT_FALSE(pGroups->IsComplete());
  VRO::TGroup group;
  unsigned int nPosition = 0;
  EXPECT_FALSE(pGroups->GetFirst(group, nPosition));
  EXPECT_EQ(pGroups->GetCount(), 0);
  Settle();
  EXPECT_EQ(ServerReceived(nGroups, 0), 2);
}

// Replies an honest server does not give: status 0 for an update and a
// delete of IDs it does not hold, and an added record that cannot be read.
TEST_F(EnumServerTest, RepliesForUnknownIDsAndAnUnreadableAddLeaveTheRecordsAlone)
{
  const uint32_t nCaller = NextCallerID();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  m_pServer = StartScript("script", "wait-for 7\nsend-details\nwait-for 0\n" + Group(1, "a") + "send 500 1\n" +
                                      "wait-for 3\n" + Answer(500, 3, nCaller, "u8:0") + "wait-for 2\n" +
                                      Answer(500, 2, nCaller + 1, "u8:0") + "wait-for 1\n" +
                                      Answer(500, 1, nCaller + 2, "u8:0 u32:9") + "expect-eof 20000\n");
  Register(m_pServer->Port(), 0, L"ann");
  ASSERT_TRUE(m_tConnection->Connect(true));
  VRW::TObjectInvokeRef<CCountingGroups> groups(new CCountingGroups(&m_tProxy, GROUPS));
  m_tConnection->SetObjectHandleMap(GROUPS, groups.GetObject());
  ASSERT_EQ(groups->GetCount(), 1);
  EXPECT_EQ(groups->m_nSorts, 1);

  VRO::TGroup unknown;
  unknown.nID = 9;
  unknown.strName = L"nine";
  EXPECT_EQ(groups->Update(unknown), 0);
  EXPECT_EQ(groups->m_nSorts, 2) << "sorted once, nothing appended";
  EXPECT_EQ(Names(*groups.GetObject(), false), std::vector<std::wstring>{L"a"});
  EXPECT_EQ(groups->Delete(9), 0);
  EXPECT_EQ(Names(*groups.GetObject(), false), std::vector<std::wstring>{L"a"});
  EXPECT_EQ(groups->Add(unknown), 0);
  EXPECT_EQ(unknown.strName, VCM::CString(L"nine"));
  EXPECT_EQ(Names(*groups.GetObject(), false), std::vector<std::wstring>{L"a"});
  EXPECT_EQ(groups->m_nSorts, 2);
  m_tConnection->ReleaseObjectHandle(GROUPS);
}

// A release (7) and a new object on the same handle (6) end the cache
// entry of a connection list: the next getter asks again and gets a live
// object. Both come while the client still fetches the old list, which
// lives until its fetch is over (ASan watches the old ones go).
TEST_F(EnumServerTest, AReleasedOrReplacedCachedListIsAskedForAgain)
{
  const uint32_t nCaller = NextCallerID();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  const std::string strIssueTypes = "u8:15\n";
  m_pServer = StartScript(
    "script", "wait-for 7\nsend-details\n"
              "wait-for 22\nsend 0 6 u16:600 " + strIssueTypes + Answer(0, 22, nCaller, "u8:0 u16:600") +
              // After the client's fetch: a release dispatched before the
              // reply is read would leave nothing to cache.
              "wait-for 0\nsend 600 1\nsend 0 7 u16:600\n"
              "wait-for 22\nsend 0 6 u16:601 " + strIssueTypes + Answer(0, 22, nCaller + 1, "u8:0 u16:601") +
              "wait-for 0\nsend 601 1\nsend 0 6 u16:601 " + strIssueTypes +
              "wait-for 22\nsend 0 6 u16:602 " + strIssueTypes + Answer(0, 22, nCaller + 2, "u8:0 u16:602") +
              "wait-for 0\nsend 602 1\nexpect-eof 20000\n");
  Register(m_pServer->Port(), 0, L"ann");
  ASSERT_TRUE(m_tConnection->Connect(true));
  ASSERT_TRUE(PollUntil([this] { return !m_tConnection->WaitingForCapabilities(); }));

  VRO::CIssueTypeEnum* pFirst = m_tConnection->GetIssueTypeEnum();
  ASSERT_NE(pFirst, nullptr) << Log("script");
  EXPECT_EQ(pFirst->GetHandle(), 600);
  EXPECT_EQ(pFirst->GetCount(), 0);
  ASSERT_TRUE(PollUntil([this] { return !m_tConnection->ObjectFromHandle(600).IsOk(); }));

  VRO::CIssueTypeEnum* pSecond = m_tConnection->GetIssueTypeEnum();
  ASSERT_NE(pSecond, nullptr) << Log("script");
  EXPECT_EQ(pSecond->GetHandle(), 601);
  EXPECT_EQ(pSecond->GetCount(), 0);
  ASSERT_TRUE(PollUntil([&] { return m_tConnection->ObjectFromHandle(601).GetObject() != pSecond; }));

  VRO::CIssueTypeEnum* pThird = m_tConnection->GetIssueTypeEnum();
  ASSERT_NE(pThird, nullptr) << Log("script");
  EXPECT_EQ(pThird->GetHandle(), 602);
  EXPECT_EQ(m_tConnection->GetIssueTypeEnum(), pThird);
  EXPECT_EQ(pThird->GetCount(), 0);
  EXPECT_EQ(ReceivedCount(0, 22), 3);
}

// A batch (message 3) of group records, each behind its u16 count, as the
// script's raw bytes; a last count past the bytes makes a batch cut short.
std::string Batch(uint32_t nFirstID, int nRecords, size_t nNameLength, bool bCutShort = false)
{
  std::vector<uint8_t> aValues;
  WIRE::CWriter batch(aValues);
  for (int i = 0; i < nRecords; ++i)
  {
    std::vector<uint8_t> aRecord;
    WIRE::CWriter record(aRecord);
    const uint32_t nID = nFirstID + static_cast<uint32_t>(i);
    record.PutU32(nID);
    // Lengths that differ from record to record and batch to batch, so that
    // a record read over another's leftover bytes shows in its name.
    const std::string strID = std::to_string(nID);
    record.PutString(strID + std::string(nNameLength + nID % 7, static_cast<char>('a' + nID % 26)));
    record.PutString("");
    record.PutU16(0);
    batch.PutU16(static_cast<uint16_t>(aRecord.size()));
    aValues.insert(aValues.end(), aRecord.begin(), aRecord.end());
  }
  if (bCutShort)
  {
    batch.PutU16(200);
    batch.PutU32(1);
  }
  std::string strHex = "send 500 3";
  if (!aValues.empty())
  {
    strHex += " raw:";
    char aDigits[3];
    for (uint8_t nByte : aValues)
    {
      std::snprintf(aDigits, sizeof(aDigits), "%02x", nByte);
      strHex += aDigits;
    }
  }
  // Each batch in a read of its own: the client's receive buffer is
  // taken up again for every one.
  return strHex + "\nsleep 30\n";
}

std::vector<std::wstring> BatchNames(uint32_t nFirstID, int nRecords, size_t nNameLength)
{
  std::vector<std::wstring> names;
  for (int i = 0; i < nRecords; ++i)
  {
    const uint32_t nID = nFirstID + static_cast<uint32_t>(i);
    const std::string strName =
        std::to_string(nID) + std::string(nNameLength + nID % 7, static_cast<char>('a' + nID % 26));
    names.emplace_back(strName.begin(), strName.end());
  }
  return names;
}

std::vector<std::wstring> operator+(std::vector<std::wstring> first, const std::vector<std::wstring>& second)
{
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Batches filling a frame, short ones and empty ones, one after another
// through the connection's receive buffer: every record comes once, in
// order, as it was sent; a batch cut short or a connection closed halfway
// fails the list, with the records that came before it still there.
TEST_F(EnumServerTest, BatchesOfAnySizeListEveryRecordOnceInOrder)
{
  // 500 records of about 120 bytes come near a frame's 64 KiB.
  const struct
  {
    const char* pszName;
    std::string strSteps;
    std::vector<std::wstring> names;
    bool bListed;
  } aRows[] = {
    {"a full batch, a short one, then a full one again",
     Batch(1, 500, 100) + Batch(501, 2, 3) + Batch(503, 450, 110) + "send 500 1\n",
     BatchNames(1, 500, 100) + BatchNames(501, 2, 3) + BatchNames(503, 450, 110), true},
    {"empty batches before, between and after",
     Batch(1, 0, 0) + Batch(1, 3, 40) + Batch(4, 0, 0) + Batch(4, 520, 90) + Batch(524, 0, 0) + "send 500 1\n",
     BatchNames(1, 3, 40) + BatchNames(4, 520, 90), true},
    {"a batch cut short after a full one",
     Batch(1, 500, 100) + Batch(501, 5, 20, true) + "send 500 1\n",
     BatchNames(1, 500, 100) + BatchNames(501, 5, 20), false},
  };
  for (const auto& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    VRO::CGroupEnum* pGroups = Start(row.strSteps);
    ASSERT_NE(pGroups, nullptr) << Log("script");
    VRO::TGroup group;
    unsigned int nPosition = 0;
    EXPECT_EQ(pGroups->GetFirst(group, nPosition), row.bListed);
    EXPECT_TRUE(pGroups->IsComplete());
    EXPECT_EQ(pGroups->HasError(), !row.bListed);
    std::vector<std::wstring> arrived;
    for (int i = 0; i < pGroups->GetArrivedCount(); ++i)
      arrived.push_back(pGroups->GetArrived(i).strName.ToStdWstring());
    EXPECT_EQ(arrived, row.names);
  }
}

// A server that takes its time over a list (a search of many rows) sends
// nothing for a while before the records, and may pause between batches:
// the wait wakes a few times in each silence rather than every 5 ms, and
// every record still comes once, in order. The script's silences (two of
// 300 ms, one of 30 after each batch) waited for in 5-ms slices take more
// than 120 polls; lengthening slices take about 45.
TEST_F(EnumServerTest, AListTheServerIsSlowToSendIsWaitedForInFewWakeUps)
{
  VRO::CGroupEnum* pGroups = Start("sleep 300\n" + Batch(1, 3, 40) + "sleep 300\n" + Batch(4, 2, 40) + "send 500 1\n");
  ASSERT_NE(pGroups, nullptr) << Log("script");
  const int nPollsBefore = m_tConnection->m_nPolls;
  EXPECT_EQ(Names(*pGroups, false), BatchNames(1, 3, 40) + BatchNames(4, 2, 40));
  EXPECT_TRUE(pGroups->IsComplete());
  EXPECT_FALSE(pGroups->HasError());
  EXPECT_LT(m_tConnection->m_nPolls - nPollsBefore, 80);
}

TEST_F(EnumServerTest, AConnectionClosedHalfwayThroughTheBatchesFailsTheFetch)
{
  VRO::CGroupEnum* pGroups = Start(Batch(1, 500, 100) + Batch(501, 3, 10) + "close\n");
  ASSERT_NE(pGroups, nullptr) << Log("script");
  VRO::TGroup group;
  unsigned int nAt = 0;
  EXPECT_THROW(pGroups->GetFirst(group, nAt), VRM::EServerDisconnected);
  EXPECT_FALSE(pGroups->IsComplete()) << "what came is not taken for the list";
}

// A fetch whose server closes the connection before the list's end gets the
// disconnection error, even where the proxy connects again at once, as the
// application's does: the new session knows nothing of the fetch, and a
// wait for its answer there would last for ever.
TEST_F(EnumServerTest, AFetchWhoseConnectionClosesEndsWithTheDisconnectionErrorThoughTheProxyConnectsAgain)
{
  std::unique_ptr<CServerProcess> pOther = StartServer("server", {"--seed-demo", "--add-user", "ann"}, "pw\n");
  VRO::CGroupEnum* pGroups = Start("close\n");
  ASSERT_NE(pGroups, nullptr) << Log("script");
  bool bAgain = false;
  int nAskedSince = 0;
  m_tProxy.m_fnOnAskedOnline = [&] {
    if (!m_tConnection->IsConnected() && !bAgain)
    {
      bAgain = true;
      m_tConnection->SetRegistered(false);
      Register(pOther->Port(), UNIX_LOGIN, L"ann");
      m_tProxy.m_tInfo.SetPassword(L"pw");
      EXPECT_TRUE(m_tConnection->Connect(true) && m_tConnection->Authenticate(L"workstation", L"ann", L"pw"));
    }
    // A client that missed the close would pump the new session for good:
    // after a while the proxy goes offline, which ends that wait without
    // the error.
    if (bAgain && ++nAskedSince > 200)
      m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  };
  VRO::TGroup group;
  unsigned int nAt = 0;
  EXPECT_THROW(pGroups->GetFirst(group, nAt), VRM::EServerDisconnected);
  m_tProxy.m_fnOnAskedOnline = nullptr;
  EXPECT_TRUE(ReceivedCode("script", 0));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
