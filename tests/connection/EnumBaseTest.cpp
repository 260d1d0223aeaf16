// A server enumeration against a fake connection that plays the server:
// the hooks of the fetch and of the method calls, what the calls leave
// behind, and sends that fail. The record stream, the cursor, the holders
// and the replies for unknown IDs run against the local server
// (tests/connection/enum-server).

#include "FakeConnection.h"
#include "FakeProxy.h"
#include "VRMServerDisconnected.h"
#include "VROObjectRef.h"
#include "VCMDecodeError.h"
#include "VCMProperties.h"
#include "VROGroupEnum.h"
#include "VROUserEnum.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace KOLVEX;
using KOLVEX::TEST::CFakeConnection;

namespace {

const uint16_t HANDLE = 41;

// The proxy hands out the fake connection as the live one.
class CLiveProxy : public TEST::CFakeProxy
{
public:
  VRW::TObjectInvokeRef<VRM::CConnection> m_tOnline;
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return m_tOnline; }
};

// The user enumeration with its hooks counted and its writer switchable.
class CCountingEnum : public VRO::CUserEnum
{
public:
  using VRO::CUserEnum::CUserEnum;
  int m_nSorts = 0;
  int m_nGotData = 0;
  std::vector<unsigned char> m_aNotified;
  bool m_bRefuseWrite = false;
  // Records of these IDs are read whole and then refused, or fail with an
  // error that is no decode error.
  uint32_t m_nRefuseID = 0;
  uint32_t m_nFailID = 0;

protected:
  bool ReadRec(VRO::TUser& record, VCM::CBuffer& buffer) override
  {
    const bool bRead = VRO::CUserEnum::ReadRec(record, buffer);
    if (bRead && record.nID == m_nFailID)
      throw std::runtime_error("not a decode error");
    return bRead && record.nID != m_nRefuseID;
  }
  bool WriteRec(VCM::CBuffer& buffer, const VRO::TUser& record) override
  {
    return !m_bRefuseWrite && VRO::CUserEnum::WriteRec(buffer, record);
  }
  void Sort(VCM::CChunkedArray<VRO::TUser>&) override { ++m_nSorts; }
  void OnNotifyGotData() override { ++m_nGotData; }
  void OnNotifyAdd(const VRO::TUser&, unsigned char nStatus) override { m_aNotified.push_back(nStatus); }
  void OnNotifyUpdate(const VRO::TUser&, unsigned char nStatus) override { m_aNotified.push_back(nStatus); }
  void OnNotifyDelete(unsigned int, unsigned char nStatus) override { m_aNotified.push_back(nStatus); }
};

VRO::TUser User(uint32_t nID, const wchar_t* pszName)
{
  VRO::TUser user;
  user.nID = nID;
  user.strName = pszName;
  return user;
}

VCM::CBuffer ToEnum(uint16_t nCode)
{
  VCM::CBuffer msg;
  msg.SetHandle(HANDLE);
  msg.SetMsgCode(nCode);
  msg.SetCallerID(0);
  return msg;
}

VCM::CBuffer Record(const VRO::TUser& user)
{
  VCM::CBuffer msg = ToEnum(0);
  msg.Add(user.nID);
  msg.Add(user.strName);
  msg.Add(user.strDescription);
  msg.Add(static_cast<uint16_t>(0));
  msg.Add(user.nFlags);
  return msg;
}

// The records' values packed into one message 3, each behind its u16
// count; nOverrun more is claimed for the last than it holds.
VCM::CBuffer Batch(const std::vector<VCM::CBuffer>& aRecords, uint16_t nOverrun = 0)
{
  VCM::CBuffer batch = ToEnum(3);
  for (size_t i = 0; i < aRecords.size(); ++i)
  {
    const uint8_t* pValues = aRecords[i].GetData() + WIRE::CMessage::kHeaderSize;
    const size_t nValues = aRecords[i].GetSize() - WIRE::CMessage::kHeaderSize;
    const uint16_t nClaimed = static_cast<uint16_t>(nValues + (i + 1 == aRecords.size() ? nOverrun : 0));
    batch.Add(nClaimed);
    batch.AddWire([&](WIRE::CWriter& out) { out.PutRaw(pValues, nValues); });
  }
  return batch;
}

class EnumBaseTest : public ::testing::Test
{
protected:
  EnumBaseTest() : m_tConnection(new CFakeConnection()), m_tEnum(new CCountingEnum(&m_tProxy, HANDLE))
  {
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetProxy(&m_tProxy);
    m_tConnection->SetObjectHandleMap(HANDLE, m_tEnum.GetObject());
    // Each poll plays the server: the scripted stream once the fetch was
    // asked for, the scripted reply to each method call.
    m_tConnection->m_fnOnPoll = [this] { Serve(); };
  }
  ~EnumBaseTest() override { m_tConnection->m_fnOnPoll = nullptr; }

  void Serve()
  {
    for (; m_nServed < m_tConnection->m_aQueued.size(); ++m_nServed)
    {
      VCM::CBuffer call = m_tConnection->m_aQueued[m_nServed];
      if (call.GetMsgCode() == 0 && call.GetCallerID() == 0)
      {
        ++m_nFetches;
        for (const VCM::CBuffer& msg : m_aStream)
          m_tConnection->Deliver(msg);
      }
      else if (call.GetCallerID() != 0)
      {
        m_aCalls.push_back(call.GetMsgCode());
        VCM::CBuffer reply = m_fnReply(call);
        reply.SetHandle(call.GetHandle());
        reply.SetMsgCode(static_cast<uint16_t>(call.GetMsgCode() | VRM::CMsgTarget::REPLY_BIT));
        reply.SetCallerID(call.GetCallerID());
        m_tConnection->Deliver(reply);
      }
    }
    m_tConnection->DispatchQueuedMsgs();
  }

  // A stream of the records, ended by the code (1 or 2).
  void Script(const std::vector<VRO::TUser>& aUsers, uint16_t nEnd)
  {
    m_aStream.clear();
    for (const VRO::TUser& user : aUsers)
      m_aStream.push_back(Record(user));
    m_aStream.push_back(ToEnum(nEnd));
  }
  void ReplyStatus(uint8_t nStatus)
  {
    m_fnReply = [nStatus](VCM::CBuffer&) {
      VCM::CBuffer reply;
      reply.Add(nStatus);
      return reply;
    };
  }
  // Status 0 and the server's copy of the user "new", stored as 12.
  void ReplyStoredNew()
  {
    m_fnReply = [](VCM::CBuffer&) {
      VCM::CBuffer withStatus;
      withStatus.Add(static_cast<uint8_t>(0));
      withStatus.Add(static_cast<uint32_t>(12));
      withStatus.Add(VCM::CString(L"new"));
      withStatus.Add(VCM::CString(L""));
      withStatus.Add(static_cast<uint16_t>(0));
      withStatus.Add(static_cast<uint32_t>(0));
      return withStatus;
    };
  }
  // A record the enumeration reads whole and then refuses, with values the
  // record after it must not carry.
  VCM::CBuffer RefusedRecord()
  {
    m_tEnum->m_nRefuseID = 99;
    VRO::TUser refused = User(99, L"refused");
    refused.strDescription = L"kept by no one";
    return Record(refused);
  }
  // An ID and a name, and nothing of the rest of the record.
  static VCM::CBuffer CutShortRecord()
  {
    VCM::CBuffer cutShort = ToEnum(0);
    cutShort.Add(static_cast<uint32_t>(2));
    cutShort.Add(VCM::CString(L"cut"));
    return cutShort;
  }
  size_t SentWithCode(uint16_t nCode) const
  {
    size_t n = 0;
    for (const VCM::CBuffer& msg : m_tConnection->m_aQueued)
      n += msg.GetMsgCode() == nCode && msg.GetCallerID() == 0 ? 1 : 0;
    return n;
  }
  std::vector<uint32_t> IDs()
  {
    std::vector<uint32_t> aIDs;
    VRO::TUser user;
    unsigned int nPos = 0;
    for (bool b = m_tEnum->GetFirst(user, nPos); b; b = m_tEnum->GetNext(user, nPos))
      aIDs.push_back(user.nID);
    return aIDs;
  }

  CLiveProxy m_tProxy;
  VRW::TObjectInvokeRef<CFakeConnection> m_tConnection;
  VRW::TObjectInvokeRef<CCountingEnum> m_tEnum;
  std::vector<VCM::CBuffer> m_aStream;
  std::function<VCM::CBuffer(VCM::CBuffer&)> m_fnReply;
  std::vector<uint16_t> m_aCalls;
  size_t m_nServed = 0;
  int m_nFetches = 0;
};

TEST_F(EnumBaseTest, AnEmptyCompleteStreamHasNoFirstAndNoLast)
{
  Script({}, 1);
  VRO::TUser user;
  unsigned int nPos = 7;
  EXPECT_FALSE(m_tEnum->GetFirst(user, nPos));
  EXPECT_FALSE(m_tEnum->GetLast(user, nPos));
  EXPECT_EQ(m_tEnum->GetCount(), 0);
  EXPECT_TRUE(m_tEnum->IsComplete());
  EXPECT_EQ(m_nFetches, 1);
  EXPECT_EQ(m_tEnum->m_nGotData, 1);
}

// The records are read in place at the end of the list: one cut short, or
// read and then refused, gives its place back and leaves nothing of itself
// in the record after it.
TEST_F(EnumBaseTest, ARecordCutShortOrRefusedLeavesNothingInTheList)
{
  m_aStream = {Record(User(1, L"ann")), CutShortRecord(), RefusedRecord(), Record(User(3, L"")),
               Record(User(4, L"dan")), ToEnum(1)};
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1, 3, 4}));
  ASSERT_EQ(m_tEnum->GetArrivedCount(), 3);
  const VRO::TUser& after = m_tEnum->GetArrived(1);
  EXPECT_EQ(after.strName, VCM::CString());
  EXPECT_EQ(after.strDescription, VCM::CString());
  EXPECT_EQ(m_tEnum->GetArrived(2).strName, VCM::CString(L"dan"));
}

// Records packed into batches are listed as if each had come alone, beside
// ones that did: one cut short within its count or refused costs itself
// only.
TEST_F(EnumBaseTest, RecordsInBatchesAreListedAsIfEachCameAlone)
{
  m_aStream = {Batch({Record(User(1, L"ann")), CutShortRecord(), RefusedRecord(), Record(User(3, L""))}),
               Record(User(4, L"dan")),
               Batch({Record(User(5, L"eve")), Record(User(6, L"fay"))}),
               Batch({Record(User(7, L"gus"))}),
               Batch({}),
               ToEnum(1)};
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1, 3, 4, 5, 6, 7}));
  const VRO::TUser& after = m_tEnum->GetArrived(1);
  EXPECT_EQ(after.strName, VCM::CString());
  EXPECT_EQ(after.strDescription, VCM::CString());
  EXPECT_EQ(m_tEnum->GetArrived(3).strName, VCM::CString(L"eve"));
  EXPECT_TRUE(m_tEnum->IsComplete());
  EXPECT_FALSE(m_tEnum->HasFailed());
}

// A record's count, not what its reader takes, says where the next one
// starts: a record carrying more than this client reads (a newer server's
// members after the known ones) costs nothing to the records after it, and
// a reader never reads into the next record's bytes.
TEST_F(EnumBaseTest, EachRecordOfABatchEndsWhereItsCountSays)
{
  VCM::CBuffer longer = Record(User(2, L"bob"));
  longer.Add(static_cast<uint32_t>(0xDEADBEEFu));
  longer.Add(VCM::CString(L"a member this client does not know"));
  m_aStream = {Batch({Record(User(1, L"ann")), longer, Record(User(3, L"cy")), CutShortRecord(),
                      Record(User(4, L"dan"))}),
               ToEnum(1)};
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1, 2, 3, 4}));
  ASSERT_EQ(m_tEnum->GetArrivedCount(), 4);
  EXPECT_EQ(m_tEnum->GetArrived(1).strName, VCM::CString(L"bob"));
  EXPECT_EQ(m_tEnum->GetArrived(2).strName, VCM::CString(L"cy"));
  EXPECT_EQ(m_tEnum->GetArrived(3).strName, VCM::CString(L"dan"));
  EXPECT_FALSE(m_tEnum->HasFailed());
}

// A record handed out while its list is still arriving stays where it is
// as later batches come: a reader that keeps a reference to an arrived
// record (a list that shows records as they come) never reads a moved one.
TEST_F(EnumBaseTest, AnArrivedRecordStaysInPlaceWhileLaterBatchesCome)
{
  m_tEnum->RequestData();
  m_tConnection->Deliver(Batch({Record(User(1, L"ann")), Record(User(2, L"bob"))}));
  m_tConnection->DispatchQueuedMsgs();
  ASSERT_EQ(m_tEnum->GetArrivedCount(), 2);
  const VRO::TUser* pFirst = &m_tEnum->GetArrived(0);
  const VRO::TUser* pSecond = &m_tEnum->GetArrived(1);
  // Fifty batches of a hundred: far more than the list's first storage.
  const uint32_t nBatches = 50;
  for (uint32_t b = 0; b < nBatches; ++b)
  {
    std::vector<VCM::CBuffer> aRecords;
    for (uint32_t n = 0; n < 100; ++n)
      aRecords.push_back(Record(User(3 + b * 100 + n, L"later")));
    m_tConnection->Deliver(Batch(aRecords));
  }
  m_tConnection->Deliver(ToEnum(1));
  m_tConnection->DispatchQueuedMsgs();
  ASSERT_TRUE(m_tEnum->IsComplete());
  ASSERT_EQ(m_tEnum->GetArrivedCount(), static_cast<int>(2 + nBatches * 100));
  EXPECT_EQ(&m_tEnum->GetArrived(0), pFirst) << "the first record moved when the list grew";
  EXPECT_EQ(&m_tEnum->GetArrived(1), pSecond);
  EXPECT_EQ(pFirst->strName, VCM::CString(L"ann"));
  EXPECT_EQ(pSecond->nID, 2u);
  EXPECT_EQ(m_tEnum->GetArrived(m_tEnum->GetArrivedCount() - 1).strName, VCM::CString(L"later"));
}

// A batch whose count runs past its end has lost the records after it: the
// list fails with a text for its caller, though the server's end says it
// is whole, and the next fetch of a sound list stands again.
TEST_F(EnumBaseTest, ABatchCutShortFailsTheListWithAText)
{
  VCM::CBuffer loneByte = Batch({Record(User(5, L"eve"))});
  loneByte.Add(static_cast<uint8_t>(1));
  const struct
  {
    const char* pszCase;
    VCM::CBuffer batch;
  } aCases[] = {
      {"a count past the end", Batch({Record(User(5, L"eve")), Record(User(6, L"fay"))}, 3)},
      {"half a count", loneByte},
      {"a count and nothing after it", Batch({Record(User(5, L"eve")), ToEnum(0)}, 1)},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(c.pszCase);
    m_tEnum->Reset();
    m_aStream = {Record(User(4, L"dan")), c.batch, Batch({Record(User(7, L"gus"))}), ToEnum(1)};
    EXPECT_TRUE(IDs().empty());
    EXPECT_FALSE(m_tEnum->GetDataFromServer());
    EXPECT_TRUE(m_tEnum->IsComplete());
    EXPECT_TRUE(m_tEnum->HasFailed());
    EXPECT_EQ(m_tEnum->GetError(), VCM::CString(L"The server sent a batch of records cut short: the list is incomplete."));
    m_tEnum->Reset();
    Script({User(8, L"hal")}, 1);
    EXPECT_EQ(IDs(), (std::vector<uint32_t>{8}));
    EXPECT_FALSE(m_tEnum->HasFailed());
    EXPECT_FALSE(m_tEnum->HasError());
  }
}

// The fetch asks for batches in the byte after its filter set, and for
// nothing else the server would not know.
TEST_F(EnumBaseTest, TheFetchAsksForRecordsInBatches)
{
  Script({User(1, L"ann")}, 1);
  ASSERT_EQ(m_tEnum->GetCount(), 1);
  ASSERT_EQ(SentWithCode(0), 1u);
  VCM::CBuffer fetch;
  for (const VCM::CBuffer& msg : m_tConnection->m_aQueued)
  {
    if (msg.GetMsgCode() == 0 && msg.GetCallerID() == 0)
      fetch = msg;
  }
  VCM::CProperties filter;
  fetch.Get(filter);
  uint8_t nFlags = 0;
  fetch.Get(nFlags);
  EXPECT_EQ(nFlags, 0x1);
  EXPECT_EQ(fetch.GetUnreadSize(), 0u);
}

// An error other than a decode error goes up to the dispatch, and the
// record that raised it is not left half read in the list.
TEST_F(EnumBaseTest, ARecordWhoseReadFailsIsNotLeftInTheList)
{
  m_tEnum->m_nFailID = 77;
  Script({User(1, L"ann"), User(77, L"fails"), User(3, L"cy")}, 1);
  EXPECT_ANY_THROW(m_tEnum->GetCount());
  ASSERT_GE(m_tEnum->GetArrivedCount(), 1);
  for (int i = 0; i < m_tEnum->GetArrivedCount(); ++i)
    EXPECT_NE(m_tEnum->GetArrived(i).nID, 77u) << "at " << i;
}

TEST_F(EnumBaseTest, UpdateAndDeleteApplyOnlyOnSuccess)
{
  Script({User(1, L"a"), User(2, L"b")}, 1);
  ASSERT_EQ(m_tEnum->GetCount(), 2);
  ReplyStatus(4);
  EXPECT_EQ(m_tEnum->Update(User(1, L"renamed")), 4);
  EXPECT_EQ(m_tEnum->Delete(2), 4);
  VRO::TUser user;
  ASSERT_TRUE(m_tEnum->GetByID(1, user));
  EXPECT_EQ(user.strName, VCM::CString(L"a"));
  ReplyStatus(0);
  EXPECT_EQ(m_tEnum->Update(User(1, L"renamed")), 0);
  EXPECT_EQ(m_tEnum->Delete(2), 0);
  ASSERT_TRUE(m_tEnum->GetByID(1, user));
  EXPECT_EQ(user.strName, VCM::CString(L"renamed"));
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1}));
}

TEST_F(EnumBaseTest, AddTakesTheServersCopyOnlyWhenItCanBeRead)
{
  Script({}, 1);
  ASSERT_EQ(m_tEnum->GetCount(), 0);

  m_tEnum->m_bRefuseWrite = true;
  VRO::TUser user = User(0, L"new");
  EXPECT_EQ(m_tEnum->Add(user), 1);
  EXPECT_TRUE(m_aCalls.empty());
  m_tEnum->m_bRefuseWrite = false;

  // Status 0 and a stored record cut short: nothing appended, the caller's
  // record as it was.
  m_fnReply = [](VCM::CBuffer&) {
    VCM::CBuffer reply;
    reply.Add(static_cast<uint8_t>(0));
    reply.Add(static_cast<uint32_t>(12));
    return reply;
  };
  EXPECT_EQ(m_tEnum->Add(user), 0);
  EXPECT_EQ(m_tEnum->GetCount(), 0);
  EXPECT_EQ(user.nID, 0u);

  ReplyStoredNew();
  EXPECT_EQ(m_tEnum->Add(user), 0);
  EXPECT_EQ(user.nID, 12u);
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{12}));
  EXPECT_EQ(m_aCalls, (std::vector<uint16_t>{1, 1}));
}

// Added before the list was first asked for, the record comes with the
// server's list at the fetch, and stands in it once.
TEST_F(EnumBaseTest, ARecordAddedBeforeTheFirstFetchIsListedOnce)
{
  Script({User(3, L"old"), User(12, L"new")}, 1);
  ReplyStoredNew();
  VRO::TUser user = User(0, L"new");
  ASSERT_EQ(m_tEnum->Add(user), 0);
  EXPECT_EQ(user.nID, 12u) << "the caller has the server's copy";
  EXPECT_EQ(m_nFetches, 0);
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{3, 12}));
  EXPECT_EQ(m_nFetches, 1);
}

TEST_F(EnumBaseTest, DeleteAllEmptiesAndTheNextAccessFetchesAgain)
{
  Script({User(1, L"a")}, 1);
  ASSERT_EQ(m_tEnum->GetCount(), 1);
  ReplyStatus(0);
  EXPECT_EQ(m_tEnum->DeleteAll(), 0);
  EXPECT_FALSE(m_tEnum->IsComplete());
  EXPECT_FALSE(m_tEnum->IsRequested());
  Script({User(2, L"b")}, 1);
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(SentWithCode(0), 2u);
}

// A fetch whose wait stopped because the proxy went offline is still under
// way: a later call answers false again rather than taking no records for
// the list, and once the connection is back the same fetch settles it.
TEST_F(EnumBaseTest, AFetchLeftWithoutALiveConnectionIsWaitedForByTheNextCall)
{
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  Script({User(1, L"a"), User(2, L"b")}, 1);
  EXPECT_FALSE(m_tEnum->GetDataFromServer());
  EXPECT_FALSE(m_tEnum->GetDataFromServer()) << "nothing came yet: no list";
  EXPECT_EQ(m_tEnum->m_nGotData, 0);
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(SentWithCode(0), 1u) << "the fetch under way, not a second one";
  EXPECT_EQ(m_tEnum->m_nGotData, 1);
  EXPECT_EQ(m_tEnum->m_nSorts, 1);
}

// The session that fetch went out on ended meanwhile: its end will never
// come, so the call says the server went away and the next one asks again.
TEST_F(EnumBaseTest, AFetchOfAnEndedSessionIsAskedAgain)
{
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  Script({User(1, L"a")}, 1);
  EXPECT_FALSE(m_tEnum->GetDataFromServer());
  VRW::TObjectInvokeRef<CFakeConnection> tNext(new CFakeConnection());
  tNext->SetProxy(&m_tProxy);
  m_tEnum->SetConnection(tNext.GetObject());
  EXPECT_THROW(m_tEnum->GetDataFromServer(), VRM::EServerDisconnected);
  EXPECT_FALSE(m_tEnum->IsRequested());
  // The fake plays the next session on the same connection: what the ended
  // one was asked is gone with it.
  m_nServed = m_tConnection->m_aQueued.size();
  m_tEnum->SetConnection(m_tConnection.GetObject());
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{1}));
  EXPECT_EQ(SentWithCode(0), 2u);
}

TEST_F(EnumBaseTest, ASendThatFailsLeavesTheFetchToBeAskedAgain)
{
  m_tEnum->SetConnection(nullptr);
  EXPECT_THROW(m_tEnum->GetDataFromServer(), VRM::EServerDisconnected);
  EXPECT_FALSE(m_tEnum->IsRequested());
}


// A record and an end the server sends before the client asked: the list
// is not complete and the cursor serves nothing until the fetch.
TEST_F(EnumBaseTest, AnEndBeforeTheFetchCompletesNothing)
{
  m_tConnection->Deliver(Record(User(1, L"early")));
  m_tConnection->Deliver(ToEnum(1));
  m_tConnection->DispatchQueuedMsgs();
  EXPECT_FALSE(m_tEnum->IsComplete());
  VRO::TUser user;
  unsigned int nPos = 0;
  EXPECT_FALSE(m_tEnum->GetNext(user, nPos));
  EXPECT_EQ(nPos, 0u);
  EXPECT_EQ(SentWithCode(0), 0u);
}

// The fetch asked for after such an early end waits for its own reply.
TEST_F(EnumBaseTest, TheFetchAfterAnEarlyEndWaitsForItsOwnEnd)
{
  m_tConnection->Deliver(ToEnum(1));
  m_tConnection->DispatchQueuedMsgs();
  Script({User(2, L"asked")}, 1);
  EXPECT_TRUE(m_tEnum->GetDataFromServer());
  EXPECT_EQ(m_nFetches, 1);
  EXPECT_TRUE(m_tEnum->IsComplete());
  EXPECT_EQ(IDs(), (std::vector<uint32_t>{2}));
}
} // namespace

namespace {

// The records' byte vectors of docs/wire-format.md, both ways.
class CCodecEnum : public VRO::CUserEnum
{
public:
  CCodecEnum() : VRO::CUserEnum(nullptr, 1) {}
  using VRO::CUserEnum::ReadRec;
  using VRO::CUserEnum::WriteRec;
};

class CGroupCodecEnum : public VRO::CGroupEnum
{
public:
  CGroupCodecEnum() : VRO::CGroupEnum(nullptr, 1) {}
  using VRO::CGroupEnum::ReadRec;
  using VRO::CGroupEnum::WriteRec;
};

std::vector<uint8_t> ValuesOf(const VCM::CBuffer& msg)
{
  const size_t nHeader = VCM::CBuffer().GetSize();
  return std::vector<uint8_t>(msg.GetData() + nHeader, msg.GetData() + msg.GetSize());
}

VCM::CBuffer BufferOf(const std::vector<uint8_t>& aValues)
{
  VCM::CBuffer msg;
  for (uint8_t n : aValues)
    msg.Add(n);
  return msg;
}

const std::vector<uint8_t> USER_BYTES = {0, 0, 0, 9, 0, 3, 'a', 'n', 'n', 0, 0, 0, 2, 0, 0,
                                         0, 5, 0, 0, 0, 7, 0, 0, 0, 1};
const std::vector<uint8_t> GROUP_BYTES = {0, 0, 0, 5, 0, 3, 'd', 'e', 'v', 0, 0, 0, 1, 0, 0, 0, 9};

TEST(EnumRecords, UserAndGroupMatchTheirDocumentedBytes)
{
  CCodecEnum users;
  VRO::TUser user = User(9, L"ann");
  user.aGroupIDs.Add(5);
  user.aGroupIDs.Add(7);
  user.nFlags = 1;
  VCM::CBuffer out;
  ASSERT_TRUE(users.WriteRec(out, user));
  EXPECT_EQ(ValuesOf(out), USER_BYTES);
  VRO::TUser back;
  VCM::CBuffer in = BufferOf(USER_BYTES);
  ASSERT_TRUE(users.ReadRec(back, in));
  EXPECT_EQ(back.nID, 9u);
  EXPECT_EQ(back.strName, VCM::CString(L"ann"));
  ASSERT_EQ(back.aGroupIDs.GetCount(), 2);
  EXPECT_EQ(back.aGroupIDs[1], 7u);
  EXPECT_EQ(back.nFlags, 1u);

  CGroupCodecEnum groups;
  VRO::TGroup group;
  group.nID = 5;
  group.strName = L"dev";
  group.aMemberIDs.Add(9);
  VCM::CBuffer groupOut;
  ASSERT_TRUE(groups.WriteRec(groupOut, group));
  EXPECT_EQ(ValuesOf(groupOut), GROUP_BYTES);
  VRO::TGroup groupBack;
  VCM::CBuffer groupIn = BufferOf(GROUP_BYTES);
  ASSERT_TRUE(groups.ReadRec(groupBack, groupIn));
  ASSERT_EQ(groupBack.aMemberIDs.GetCount(), 1);
  EXPECT_EQ(groupBack.aMemberIDs[0], 9u);
}

TEST(EnumRecords, AnIdCountBeyondTheBytesIsADecodeErrorNotAnAllocation)
{
  CGroupCodecEnum groups;
  std::vector<uint8_t> aBytes = {0, 0, 0, 5, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 1};
  VCM::CBuffer in = BufferOf(aBytes);
  VRO::TGroup group;
  EXPECT_THROW(groups.ReadRec(group, in), VCM::EDecodeError);
}

} // namespace
