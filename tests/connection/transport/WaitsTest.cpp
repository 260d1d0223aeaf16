// Waits, flushes and the life of the socket, on the fake clock where a time
// budget is involved.

#include "TransportFixture.h"

#include "RecordingCommandWorker.h"
#include "VCMBinaryData.h"
#include "VRMEvent.h"
#include "VRMServerDisconnected.h"
#include "VRMTEvent.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace KOLVEX {
namespace TEST {
namespace {

// Runs the connection's waits on fake time. The clock moves only when a test steps it, so a wait
// of many seconds ends after a known number of polls and its length can be checked to within one
// step.
class WaitsTest : public CSocketPairTest
{
protected:
  // Every poll of the socket moves the fake clock on by nStepMs.
  void AdvanceOnPoll(int64_t nStepMs)
  {
    // Captured by value, because the callback runs long after this call has returned.
    m_tConnection->m_fnOnPoll = [nStepMs](short) { CFakeClock::Advance(nStepMs); };
  }

  CFakeClock m_tClock;
};

TEST_F(WaitsTest, WaitForEventGivesUpAfterFiveSecondsAndNotBefore)
{
  AdvanceOnPoll(250);
  int64_t nStart = CFakeClock::Now();
  VRM::TEvent event;
  EXPECT_FALSE(m_tConnection->WaitForEvent(&event, nullptr));
  int64_t nWaited = CFakeClock::Now() - nStart;
  // With steps of 250 the clock reads exactly 5000 after 20 polls and the wait must still be
  // going; the 21st poll takes it to 5250, the upper bound below.
  EXPECT_GT(nWaited, 5000);
  EXPECT_LE(nWaited, 5250);
}

TEST_F(WaitsTest, WaitForEventSubscribesOnceAndHandsOutEventsInOrder)
{
  // Both messages are in the socket before the first wait, so handing out the first event must not
  // lose the second.
  for (int32_t nValue : {1, 2})
  {
    VCM::CBuffer msg = Message(0, 19);
    VCM::CProperties properties;
    properties.SetInt(7, nValue);
    msg.Add(properties);
    PeerSend(msg);
  }
  for (int32_t nExpected : {1, 2})
  {
    VRM::TEvent event;
    ASSERT_TRUE(m_tConnection->WaitForEvent(&event, nullptr));
    int32_t nValue = 0;
    EXPECT_TRUE(event.GetInt(7, nValue));
    EXPECT_EQ(nValue, nExpected);
  }
  // Two waits have run by now, yet the peer may hold just one frame: the second wait must not
  // subscribe again.
  std::vector<TBytes> frames = PeerFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(ToHex(frames[0]), "00 0d 00 00 00 00 00 00 00 1e 00 00 00 00 01");
}

TEST(WakeUp, ASignalFromAnotherThreadEndsTheWaitWithinOnePoll)
{
  TEST::CFakeClientSide app;
  CTransportProxy proxy;
  int aSockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, aSockets), 0);
  TConnectionRef connection(new CTestConnection(&proxy));
  connection->AttachSocket(aSockets[0]);
  VRM::CEvent wakeUp;
  std::atomic<int> nPollsAtSignal{-1};
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Read before the signal goes out. Read afterwards, the count could include polls made since
    // the signal and the bound below would prove less.
    nPollsAtSignal = connection->m_nPolls;
    wakeUp.Signal();
  });
  VRM::TEvent event;
  bool bGotEvent = connection->WaitForEvent(&event, &wakeUp);
  // Joined before the count is read, and before wakeUp, which the thread uses by reference, goes
  // out of scope.
  signaller.join();
  EXPECT_FALSE(bGotEvent);
  // The poll running when the signal came, and at most the one after it.
  EXPECT_LE(connection->m_nPolls, nPollsAtSignal + 2);
  connection = TConnectionRef();
  ::close(aSockets[1]);
}

TEST_F(WaitsTest, WaitForConnectionTimesOutAfterFifteenSeconds)
{
  AdvanceOnPoll(500);
  int64_t nStart = CFakeClock::Now();
  EXPECT_FALSE(m_tConnection->WaitForConnection(true));
  // Thirty polls of 500 reach 15000; the upper bound allows one step more.
  EXPECT_GE(CFakeClock::Now() - nStart, 15000);
  EXPECT_LE(CFakeClock::Now() - nStart, 15500);
  ASSERT_EQ(m_tProxy.m_aWarnings.size(), 1u);
  EXPECT_EQ(m_tProxy.m_aWarnings[0], L"Authentication timeout");
  EXPECT_TRUE(m_tConnection->WaitForConnection(false));
}

TEST_F(WaitsTest, WaitForConnectionEndsAtOnceWhenTheProxyGoesOffline)
{
  AdvanceOnPoll(10);
  // The refusal is sent before the wait starts, so the wait itself has to read and handle it.
  VCM::CBuffer refused = Message(0, 13);
  refused.Add(VCM::CString(L"no licence"));
  PeerSend(refused);
  int64_t nStart = CFakeClock::Now();
  EXPECT_FALSE(m_tConnection->WaitForConnection(true));
  // At 10 a poll, this leaves room for nine polls at most, far from running out the time budget.
  EXPECT_LT(CFakeClock::Now() - nStart, 100);
  EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
  EXPECT_TRUE(m_tProxy.m_aWarnings.size() == 1 && m_tProxy.m_aWarnings[0] == L"Connection Refused: no licence");
}

TEST_F(WaitsTest, AFlushToAPeerThatNeverReadsGivesUpAfterTheWriteTimeOut)
{
  AdvanceOnPoll(1000);
  std::vector<uint8_t> aBody(60000, 0x5a);
  // 70 bodies of 60000 bytes make 4.2 million bytes, meant to overfill the socket buffers while
  // the peer reads nothing.
  for (int i = 0; i < 70; ++i)
  {
    VCM::CBuffer msg = Message(0, 40);
    msg.Add(VCM::CBinaryData(aBody.data(), aBody.size()), false);
    m_tConnection->QueueMsgData(const_cast<uint8_t*>(msg.GetData()), static_cast<unsigned int>(msg.GetSize()));
  }
  int64_t nStart = CFakeClock::Now();
  EXPECT_FALSE(m_tConnection->FlushWritesToPeer());
  EXPECT_GE(CFakeClock::Now() - nStart, m_tConnection->GetWriteTimeout());
  EXPECT_EQ(Errors(), std::vector<std::wstring>{L"Timed out sending data to the server"});
  // A timed-out flush also ends the connection and drops what was still queued.
  EXPECT_FALSE(m_tConnection->IsConnected());
  EXPECT_TRUE(m_tConnection->GetOutgoing().IsEmpty());
  EXPECT_GT(m_tConnection->m_nWritesBlocked, 0);
  // A blocked write is never retried straight away. Fake time passes only in polls, so a loop that
  // just wrote again would never reach its time-out.
  EXPECT_EQ(m_tConnection->m_nMostBlockedInARow, 1);
}

TEST_F(WaitsTest, AnIdlePollReportsDataSentButNoDataReceived)
{
  std::vector<std::string> log;
  CRecordingCommandWorker worker("w", &log);
  m_tApp.AddCommandWorker(&worker);
  Poll();
  m_tApp.RemoveCommandWorker(&worker);
  // Comparing the whole log also rules out a second call or any other callback.
  EXPECT_EQ(log, std::vector<std::string>{"w:OnDataSent"});
}

TEST_F(WaitsTest, AServerCloseIsSeenByOnePollAndThrownByTheNext)
{
  ::close(m_nPeer);
  m_nPeer = -1;
  Poll();
  EXPECT_FALSE(m_tConnection->IsConnected());
  // The poll that notices the close returns normally, so a caller can still learn of it from
  // IsConnected before polling again.
  EXPECT_THROW(Poll(), VRM::EServerDisconnected);
}

TEST_F(WaitsTest, ClosedownClearsTheFlagAndTheNextPollClosesTheSocket)
{
  m_tConnection->Closedown();
  m_tConnection->Closedown();
  EXPECT_FALSE(m_tConnection->IsClosing());
  EXPECT_FALSE(m_tConnection->IsConnected());
  pollfd entry{m_nPeer, POLLIN, 0};
  // A closed socket would make the peer readable at once; 0 shows that Closedown has left it open.
  EXPECT_EQ(::poll(&entry, 1, 0), 0);
  Poll();
  char c;
  // A read of 0 is end of stream, so the poll just made did the closing.
  EXPECT_EQ(::read(m_nPeer, &c, 1), 0);
  EXPECT_THROW(Poll(), VRM::EServerDisconnected);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
