// The fakes of the client side and the main frame behave as the
// connection layer relies on: notification sinks, connection events handed
// to the workers, the idle pass over the polled connections, the wait count.

#include "FakeClientSide.h"
#include "FakeConnection.h"
#include "FakeFrame.h"
#include "RecordingCommandWorker.h"
#include "TestProxyBase.h"
#include "VRMServerDisconnected.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace KOLVEX;
using KOLVEX::TEST::CFakeConnection;
using KOLVEX::TEST::CRecordingCommandWorker;
using KOLVEX::TEST::CTestProxyBase;

// A sink becomes pending when its proxy and both keys match the notification and its mask shares a
// bit with the notified ones. One notification is sent to six sinks, and each row below the second
// breaks exactly one of these conditions.
TEST(FakeFrame, OnlyMatchingSinksOfTheProxyBecomePending)
{
  TEST::CFakeFrame frame;
  VRW::TObjectInvokeRef<CTestProxyBase> pProxy(new CTestProxyBase());
  VRW::TObjectInvokeRef<CTestProxyBase> pOther(new CTestProxyBase());
  struct TRow
  {
    const char* pszName;
    TEST::CFakeFrame::TSink sink;
    // The bits the sink should hold after the notification; 0 means it was passed over.
    uint32_t nPending;
  };
  // A key of 0 in a sink matches any value. A matching sink takes all the notified bits, not just
  // those its mask shares: mask 0x4 against 0x6 leaves 0x6 pending.
  const TRow aRows[] = {
    {"any keys", {pProxy.GetObject(), 0, 0, 0x4, 0}, 0x6},
    {"equal keys", {pProxy.GetObject(), 3, 9, 0x2, 0}, 0x6},
    {"other first key", {pProxy.GetObject(), 4, 0, 0x4, 0}, 0},
    {"other second key", {pProxy.GetObject(), 0, 8, 0x4, 0}, 0},
    {"no shared bit", {pProxy.GetObject(), 0, 0, 0x8, 0}, 0},
    {"other proxy", {pOther.GetObject(), 0, 0, 0x4, 0}, 0},
  };
  for (const TRow& row : aRows)
    frame.AddNotificationSink(row.sink);
  frame.OnNotification(pProxy.GetObject(), 3, 0x6, 9);
  const std::vector<TEST::CFakeFrame::TSink> aSinks = frame.GetNotificationSinks();
  // Sinks are paired with rows by index, so this relies on the frame returning them in the order
  // they were added.
  for (size_t i = 0; i < aSinks.size(); ++i)
    EXPECT_EQ(aSinks[i].nPending, aRows[i].nPending) << aRows[i].pszName;
  EXPECT_TRUE(frame.AreNotificationsPending());
  // One idle pass uses up the pending bits of both matching sinks.
  frame.IdlePass();
  EXPECT_FALSE(frame.AreNotificationsPending());
}

TEST(FakeApplication, ConnectionEventsReachTheWorkersInOrder)
{
  TEST::CFakeClientSide app;
  std::vector<std::string> aLog;
  CRecordingCommandWorker first("first", &aLog);
  CRecordingCommandWorker second("second", &aLog);
  // The answer decides about the flush: the first worker's OnConnected and OnDataReceived are each
  // followed by one, the second's by none.
  second.m_bAnswer = false;
  app.AddCommandWorker(&first);
  app.AddCommandWorker(&second);
  VRW::TObjectInvokeRef<CFakeConnection> pConnection(new CFakeConnection());
  auto fnFlush = [&aLog]() { aLog.push_back("flush"); };

  for (unsigned int nEvent : {0u, 1u, 2u, 3u, 4u, 5u})
    app.HandOutConnectionEvent(pConnection.GetObject(), nEvent, false, fnFlush);
  app.HandOutConnectionEvent(pConnection.GetObject(), 1, true, fnFlush);

  // Seven hand-outs give only five pairs of worker calls, so not every one reaches the workers.
  // The flush runs between the two workers, before the second hears of the event, and never after
  // OnDisconnected or OnDataSent.
  EXPECT_EQ(aLog, std::vector<std::string>({"first:OnDisconnected", "second:OnDisconnected", "first:OnConnected",
                                            "flush", "second:OnConnected", "first:OnDisconnected",
                                            "second:OnDisconnected", "first:OnDataReceived", "flush",
                                            "second:OnDataReceived", "first:OnDataSent", "second:OnDataSent"}));
  EXPECT_EQ(first.m_pLastConnection, pConnection.GetObject());
}

TEST(FakeApplication, AnEventDuringAHandOutIsIgnoredAndAThrowClearsTheGuard)
{
  TEST::CFakeClientSide app;
  std::vector<std::string> aLog;
  CRecordingCommandWorker worker("w", &aLog);
  app.AddCommandWorker(&worker);
  // The worker hands out the same event from inside its own call. Without the guard this would
  // recurse; with it the log gets a single entry.
  worker.m_fnDuring = [&app]() { app.HandOutConnectionEvent(nullptr, 4, false, nullptr); };
  app.HandOutConnectionEvent(nullptr, 4, false, nullptr);
  EXPECT_EQ(aLog.size(), 1u);

  worker.m_fnDuring = []() { throw std::runtime_error("worker failed"); };
  EXPECT_THROW(app.HandOutConnectionEvent(nullptr, 4, false, nullptr), std::runtime_error);
  worker.m_fnDuring = nullptr;
  app.HandOutConnectionEvent(nullptr, 4, false, nullptr);
  // One entry from each outer hand-out, the throwing one included, since the worker logs before it
  // throws. A guard left set would have swallowed the last event and kept the count at 2.
  EXPECT_EQ(aLog.size(), 3u);
}

TEST(FakeApplication, TheIdlePassDropsADisconnectedConnectionAndTakesItsProxyOffline)
{
  TEST::CFakeClientSide app;
  VRW::TObjectInvokeRef<CTestProxyBase> pProxy(new CTestProxyBase());
  VRW::TObjectInvokeRef<CFakeConnection> pLost(new CFakeConnection());
  VRW::TObjectInvokeRef<CFakeConnection> pFailing(new CFakeConnection());
  VRW::TObjectInvokeRef<CFakeConnection> pLater(new CFakeConnection());
  pLost->SetProxy(pProxy.GetObject());
  pLost->m_fnOnPoll = []() { throw VRM::EServerDisconnected(); };
  pFailing->m_fnOnPoll = []() { throw std::runtime_error("poll failed"); };
  // The order matters: the lost connection comes first, and pLater stands behind the failing one
  // so that its poll count shows where the pass stopped.
  for (CFakeConnection* pConnection : {pLost.GetObject(), pFailing.GetObject(), pLater.GetObject()})
    app.AddConnection(pConnection);

  app.IncrementWaitCount();
  app.IdlePass();
  EXPECT_EQ(pLost->m_nPolls, 0) << "a pass is skipped while anything waits";
  app.DecrementWaitCount();
  // One decrement more than there were increments: the count goes 1, 0, 0. A negative count would
  // unbalance the next wait.
  app.DecrementWaitCount();
  EXPECT_EQ(app.GetWaitCount(), 0) << "never below 0";

  app.IdlePass();
  EXPECT_EQ(pProxy->m_nGoOffline, 1);
  // Only the disconnect removes a connection. The one whose poll threw a runtime_error stays
  // listed, and that error does not leave IdlePass.
  EXPECT_EQ(app.GetConnections(), std::vector<VRM::CConnection*>({pFailing.GetObject(), pLater.GetObject()}));
  EXPECT_EQ(pLater->m_nPolls, 0) << "another exception ends the pass";
  // The one reference left is the test's own pLost, so the list has let go of the connection too.
  EXPECT_EQ(pLost->GetRefCount(), 1) << "the pass's hold is released";
}

TEST(FakeApplication, MessageBoxesAnswerAsScripted)
{
  TEST::CFakeClientSide app;
  app.ScriptAnswer(wxID_YES);
  EXPECT_EQ(app.DisplayMessage(L"Save?", wxYES_NO, nullptr, L"", L""), wxID_YES);
  // The scripted answer was used up by the first box; with none left, a wxOK box answers wxID_OK.
  EXPECT_EQ(app.DisplayMessage(L"Done", wxOK, nullptr, L"", L""), wxID_OK);
  const std::vector<TEST::CFakeClientSide::TMessageBox> aBoxes = app.GetMessageBoxes();
  ASSERT_EQ(aBoxes.size(), 2u);
  EXPECT_EQ(aBoxes[0].strMessage, L"Save?");
  EXPECT_EQ(aBoxes[0].nStyle, static_cast<long>(wxYES_NO));
}
