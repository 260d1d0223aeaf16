// Data chunks, queued messages and asynchronous calls as the peer sees them.

#include "TransportFixture.h"

#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

// Checks the bytes the client puts on the wire for data chunks, queued messages and asynchronous
// calls, with the test reading them at the peer end of a socket pair. Chunks can be queued along
// three paths, chosen by a flag of the call and the copy mode of the outgoing queue, and must look
// the same on each. Asynchronous calls get an id that travels as the caller id and comes back in
// the reply, which the client either keeps for collection or hands to the target.
class FramingTest : public CSocketPairTest
{
protected:
  // Asks for the data's size, or for nSize when given.
  unsigned int QueueChunk(const std::string& strData, bool bAsBuffer, unsigned int nSize = 0)
  {
    VFH::CMemReadStream stream(strData.data(), strData.size(), false);
    // Zero stands for "not given", so a request for no bytes cannot be made through this helper. A
    // larger nSize asks for more than the stream holds.
    unsigned int nAsked = nSize != 0 ? nSize : static_cast<unsigned int>(strData.size());
    return m_tConnection->QueueDataMsg(5, 9, &stream, nAsked, bAsBuffer);
  }
};

struct TChunkCase
{
  const char* pszName;
  int nYear;
  const char* pszData;
  const char* pszFrame;
};

// The check sum goes only to old peers and only on chunks of more than six
// bytes; every queueing path frames a chunk the same way.
TEST_F(FramingTest, ChunksCarryTheCheckSumOnlyWhereItIsDue)
{
  // In the first frame the length 00 11 is 17: check sum 4, handle 2, code 2, count 2 and 7 data
  // bytes. Year 0, an unknown version, is treated like 2004 and gets the check sum; without one
  // the four bytes stay zero.
  const TChunkCase cases[] = {
    {"seven bytes to 2004/1", 2004, "ABCDEFG", "00 11 08 2f 01 f2 00 05 00 09 00 07 41 42 43 44 45 46 47"},
    {"six bytes to 2004/1", 2004, "ABCDEF", "00 10 00 00 00 00 00 05 00 09 00 06 41 42 43 44 45 46"},
    {"seven bytes to 2005/1", 2005, "ABCDEFG", "00 11 00 00 00 00 00 05 00 09 00 07 41 42 43 44 45 46 47"},
    {"seven bytes, version unknown", 0, "ABCDEFG", "00 11 08 2f 01 f2 00 05 00 09 00 07 41 42 43 44 45 46 47"},
  };
  for (const TChunkCase& chunk : cases)
  {
    for (int nPath = 0; nPath < 3; ++nPath)
    {
      SCOPED_TRACE(std::string(chunk.pszName) + ", path " + "ABC"[nPath]);
      m_tProxy.m_nYear = chunk.nYear;
      m_tProxy.m_nRevision = 1;
      // Path A passes the data as a buffer, B uses neither option, and C turns copy mode on. The
      // mode stays set on the queue, so it is set anew in each round.
      m_tConnection->GetOutgoing().SetChunkCopyMode(nPath == 2);
      QueueChunk(chunk.pszData, nPath == 0);
      ASSERT_TRUE(m_tConnection->FlushWritesToPeer());
      EXPECT_EQ(ToHex(PeerReceived()), ToHex(Hex(chunk.pszFrame)));
    }
  }
}

TEST_F(FramingTest, EachPathAnswersWhatItQueued)
{
  struct TPathCase
  {
    char cPath;
    bool bAsBuffer;
    bool bCopyMode;
    unsigned int nExpected;
  };
  // Path A answers the whole frame, 19 bytes for 7 of data, since length, check sum, handle, code
  // and count take 12. B and C answer the data bytes alone.
  const TPathCase cases[] = {{'A', true, false, 7 + 12}, {'B', false, false, 7}, {'C', false, true, 7}};
  for (const TPathCase& path : cases)
  {
    SCOPED_TRACE(std::string("path ") + path.cPath);
    m_tConnection->GetOutgoing().SetChunkCopyMode(path.bCopyMode);
    // Seven bytes are asked of an empty stream: the answer is 0, and no frame with an empty body
    // is left in the queue.
    EXPECT_EQ(QueueChunk("", path.bAsBuffer, 7), 0u);
    EXPECT_TRUE(m_tConnection->GetOutgoing().IsEmpty());
    EXPECT_EQ(QueueChunk("ABCDEFG", path.bAsBuffer), path.nExpected);
    ASSERT_TRUE(m_tConnection->FlushWritesToPeer());
    EXPECT_EQ(PeerFrames().size(), 1u);
  }
}

TEST_F(FramingTest, ChunksAreCutToWhatTheLengthFieldHolds)
{
  std::string strData(70000, 'x');
  // The length field holds at most 65535, and 10 of those bytes are check sum, handle, code and
  // count, which leaves 65525 for data. With the length field itself the frame has 65537 bytes.
  // The rest of the 70000 is not queued as a second frame; the caller learns from the result how
  // far it got.
  EXPECT_EQ(QueueChunk(strData, false), 65525u);
  ASSERT_TRUE(m_tConnection->FlushWritesToPeer());
  std::vector<TBytes> frames = PeerFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].size(), 65537u);
}

// A target whose handler records what it was given.
class CRecordingTarget : public VRM::CMsgTarget
{
public:
  CRecordingTarget(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle, std::vector<std::string>* pLog)
    : VRM::CMsgTarget(pProxy, nHandle), m_pLog(pLog)
  {
  }
  void OnRxMsg(VCM::CBuffer& msg) override
  {
    // Replies are logged too, so a log without one shows that the reply did not come through this
    // handler.
    m_pLog->push_back(std::to_string(GetHandle()) + ":" + std::to_string(msg.GetMsgCode()));
    if (m_fnDuring)
      m_fnDuring(msg);
  }

  // Runs inside the handler, while the target counts as busy. Left empty, the handler only logs.
  std::function<void(VCM::CBuffer&)> m_fnDuring;

private:
  std::vector<std::string>* m_pLog;
};

TEST_F(FramingTest, AsyncCallsAreNumberedFromOneHundredAndCarryTheirId)
{
  VCM::CBuffer first = Message(3, 40);
  first.Add(uint32_t{0xAABBCCDD});
  VCM::CBuffer second = Message(3, 41);
  EXPECT_EQ(m_tConnection->AsyncMethodCall(3, 40, first), 100u);
  EXPECT_EQ(m_tConnection->AsyncMethodCall(3, 41, second), 101u);
  // Flushed at once: the peer has both without a poll.
  std::vector<TBytes> frames = PeerFrames();
  ASSERT_EQ(frames.size(), 2u);
  // These 18 bytes are the whole frame, the length 16 plus its own two bytes. The id 100 stands as
  // 00 00 00 64 before the argument.
  EXPECT_EQ(ToHex(TBytes(frames[0].begin(), frames[0].begin() + 18)),
            "00 10 00 00 00 00 00 03 00 28 00 00 00 64 aa bb cc dd");
  EXPECT_EQ(ToHex(TBytes(frames[1].begin() + 10, frames[1].begin() + 14)), "00 00 00 65");
}

TEST_F(FramingTest, AReplyFinishesItsCallEvenWhileTheTargetIsBusy)
{
  std::vector<std::string> log;
  CRecordingTarget* pTarget = new CRecordingTarget(&m_tProxy, 3, &log);
  m_tConnection->SetObjectHandleMap(3, pTarget);
  VCM::CBuffer request = Message(3, 40);
  uint32_t nID = m_tConnection->AsyncMethodCall(3, 40, request);
  bool bFinishedInside = false;
  pTarget->m_fnDuring = [&](VCM::CBuffer& msg) {
    if (msg.GetMsgCode() != 50)
      return;
    // The handler waits as a synchronous call would; the reply comes now.
    VCM::CBuffer reply = Message(3, 40 | 0x8000, nID);
    reply.Add(uint32_t{77});
    PeerSend(reply);
    // The proxy is told of a method call around the polling, and put-aside messages are dispatched
    // as well, so the reply has to be recognised by its id although target 3 is still in its
    // handler.
    m_tProxy.BeginMethodCall();
    m_tConnection->ProcessEvents(nullptr, nullptr, 0);
    m_tConnection->DispatchQueuedMsgs();
    m_tProxy.EndMethodCall();
    bFinishedInside = m_tConnection->AsyncMethodCallFinished(nID);
  };
  PeerSend(Message(3, 50));
  Poll();
  EXPECT_TRUE(bFinishedInside);
  EXPECT_EQ(log, std::vector<std::string>{"3:50"});

  VCM::CBuffer untouched = Message(9, 9);
  untouched.Add(uint32_t{5});
  VCM::CBuffer copy = untouched;
  // An id that was never given out leaves the caller's buffer as it was, which the copy made
  // before proves.
  m_tConnection->GetAsyncMethodCallResult(999, untouched);
  EXPECT_TRUE(untouched == copy);

  VCM::CBuffer result;
  m_tConnection->GetAsyncMethodCallResult(nID, result);
  uint32_t nValue = 0;
  result.Get(nValue);
  EXPECT_EQ(nValue, 77u);
  // Collecting the result ends the call, so its id no longer counts as finished.
  EXPECT_FALSE(m_tConnection->AsyncMethodCallFinished(nID));
}

TEST_F(FramingTest, AReplyCollectedLateGoesToItsTarget)
{
  std::vector<std::string> log;
  m_tConnection->SetObjectHandleMap(3, new CRecordingTarget(&m_tProxy, 3, &log));
  VCM::CBuffer request = Message(3, 40);
  uint32_t nID = m_tConnection->AsyncMethodCall(3, 40, request);
  VCM::CBuffer early;
  // Asking before the reply is there yields an empty buffer and gives the call up. The reply that
  // follows finds no waiting call and is dispatched to target 3 like other messages, with code
  // 32808, which is 40 with the top bit set.
  m_tConnection->GetAsyncMethodCallResult(nID, early);
  EXPECT_TRUE(early.IsEmpty());
  PeerSend(Message(3, 40 | 0x8000, nID));
  Poll();
  EXPECT_EQ(log, std::vector<std::string>{"3:" + std::to_string(40 | 0x8000)});
}

TEST_F(FramingTest, AnEchoIsAnsweredByTheFlushOfTheSameDispatch)
{
  VCM::CBuffer echo = Message(0, 18);
  echo.Add(uint32_t{7});
  PeerSend(echo);
  int nFlushedWrites = 0;
  m_tConnection->m_fnOnWrite = [&](const uint8_t*, size_t) { ++nFlushedWrites; };
  // A single pass must both take in the echo and send its answer, message 21 with the same value
  // 7. The counter shows that this took one write.
  m_tConnection->ProcessEvents(nullptr, nullptr, 0);
  EXPECT_EQ(ToHex(PeerReceived()), "00 10 00 00 00 00 00 00 00 15 00 00 00 00 00 00 00 07");
  EXPECT_EQ(nFlushedWrites, 1);
}

TEST(ConnectionClass, IsRegisteredAsAnAbstractMessageTarget)
{
  const wxClassInfo* pInfo = wxClassInfo::FindClass("CConnectionImpl");
  ASSERT_NE(pInfo, nullptr);
  EXPECT_TRUE(pInfo->IsKindOf(wxCLASSINFO(VRM::CMsgTarget)));
  // For wxWidgets, a class that is not dynamic is one that cannot be created by its name.
  EXPECT_FALSE(pInfo->IsDynamic());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
