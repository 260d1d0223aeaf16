// Message targets against a fake connection and a fake clock.

#include "FakeClock.h"
#include "FakeConnection.h"
#include "FakeProxy.h"
#include "TempHome.h"
#include "VRMMethodCallTimeout.h"
#include "VRMMsgTarget.h"
#include "VRMServerDisconnected.h"
#include "VRMTimeoutSetting.h"
#include "VROOptionsConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace KOLVEX;
using TEST::CFakeClock;
using TEST::CFakeConnection;
using TEST::CFakeProxy;
using VCM::CBuffer;

namespace {

// Adds nothing to the base but a public constructor that passes on the proxy and the handle.
class CTarget : public VRM::CMsgTarget
{
public:
  CTarget(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CMsgTarget(pProxy, nHandle) {}
};

// A fresh HOME per test: the options file lives there.
class MsgTarget : public ::testing::Test
{
protected:
  // The target is entered in the connection's map under the handle it was built with, 42. That
  // entry ties it to m_oConnection, and the presence checks look it up there.
  void SetUp() override
  {
    m_pTarget = std::make_unique<CTarget>(&m_oProxy, 42);
    m_oConnection.SetObjectHandleMap(42, m_pTarget.get());
  }
  // Destroys the target while the proxy and the connection still stand. The members' order would
  // do the same, since m_pTarget is declared last.
  void TearDown() override { m_pTarget.reset(); }

  // A reply to the last queued call, with a status byte.
  CBuffer ReplyTo(const CBuffer& call, uint16_t nCodeXor = 0, uint32_t nIdXor = 0)
  {
    CBuffer reply;
    reply.SetHandle(call.GetHandle());
    // A reply carries the call's code with the top bit set: call 11 (0x000B) is answered by
    // 0x800B. An nCodeXor of 1 turns that into 0x800A, the answer to some other call.
    reply.SetMsgCode(static_cast<uint16_t>((call.GetMsgCode() | 0x8000) ^ nCodeXor));
    reply.SetCallerID(call.GetCallerID() ^ nIdXor);
    // The status byte comes first in the body, so a test adds its result values after it and reads
    // them back in that order.
    reply.Add(uint8_t(0));
    return reply;
  }

  // Declared first, so the temporary home is in place before the other members are built and goes
  // after them.
  TEST::CTempHome m_oHome;
  CFakeClock m_oClock;
  CFakeProxy m_oProxy;
  CFakeConnection m_oConnection;
  std::unique_ptr<CTarget> m_pTarget;
};

} // namespace

TEST_F(MsgTarget, SendMsgQueuesOneOneWayFrame)
{
  CBuffer msg;
  msg.Add(uint32_t(5));
  m_pTarget->SendMsg(30, msg);
  ASSERT_EQ(m_oConnection.m_aQueued.size(), 1u);
  const CBuffer& sent = m_oConnection.m_aQueued[0];
  // The target puts in its own handle, and caller id 0 marks a message to which no reply is
  // matched.
  EXPECT_EQ(sent.GetMsgCode(), 30);
  EXPECT_EQ(sent.GetHandle(), 42);
  EXPECT_EQ(sent.GetCallerID(), 0u);
}

TEST_F(MsgTarget, MethodCallWaitsForItsOwnReply)
{
  // Runs inside the wait: poll 1 brings two replies that each miss in one field, poll 2 brings
  // nothing, and poll 3 brings the real one. A wait that accepted either near miss would end at
  // poll 1.
  m_oConnection.m_fnOnPoll = [this] {
    const CBuffer& call = m_oConnection.m_aQueued.back();
    if (m_oConnection.m_nPolls == 1)
    {
      m_oConnection.Deliver(ReplyTo(call, 0, 1)); // another caller id
      m_oConnection.Deliver(ReplyTo(call, 1, 0)); // another code
    }
    else if (m_oConnection.m_nPolls == 3)
    {
      // The body is the status byte 0 followed by 77, which is what the caller reads from the
      // returned buffer below.
      CBuffer reply = ReplyTo(call);
      reply.Add(uint32_t(77));
      m_oConnection.Deliver(reply);
    }
  };
  CBuffer args;
  args.Add(uint8_t(1));
  CBuffer reply = m_pTarget->MethodCall(11, args, false);

  const CBuffer& call = m_oConnection.m_aQueued[0];
  EXPECT_EQ(call.GetMsgCode(), 11);
  // Method calls take caller ids from the upper half of the 32-bit range, which keeps them apart
  // from the 0 of one-way messages.
  EXPECT_GE(call.GetCallerID(), 0x80000000u);
  EXPECT_EQ(m_oConnection.m_nPolls, 3) << "foreign replies must not end the wait";
  uint8_t status = 9;
  uint32_t value = 0;
  reply.Get(status);
  reply.Get(value);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 77u);
  EXPECT_EQ(m_oProxy.m_nBeginCalls, 1);
  EXPECT_EQ(m_oProxy.m_nEndCalls, 1);
  EXPECT_EQ(m_pTarget->GetMethodCallsInProgress(), 0);
}

TEST_F(MsgTarget, MethodCallEndsTheBracketWhenThePumpThrows)
{
  // The exception comes from inside the wait and must leave MethodCall unchanged, with the proxy's
  // end call still made on the way out.
  m_oConnection.m_fnOnPoll = [] { throw std::runtime_error("socket gone"); };
  CBuffer args;
  EXPECT_THROW(m_pTarget->MethodCall(11, args, false), std::runtime_error);
  EXPECT_EQ(m_oProxy.m_nBeginCalls, 1);
  EXPECT_EQ(m_oProxy.m_nEndCalls, 1);
  EXPECT_EQ(m_oProxy.GetOpenMethodCalls(), 0u);
}

TEST_F(MsgTarget, TimeOutAfterAMinuteUnlessSwitchedOff)
{
  // The limit holds only when neither the call's own flag nor the stored option lifts it; either
  // one is enough.
  struct TCase
  {
    const char* pszName;
    bool bFlag;
    bool bOption;
    bool bTimesOut;
  } cases[] = {{"default", false, false, true}, {"flag", true, false, false}, {"option", false, true, false}};
  for (const TCase& c : cases)
  {
    // Saved in every round, so the "flag" case runs with the option off and shows the flag working
    // alone.
    VRO::COptionsConfig().SetNoMethodCallTimeout(c.bOption);
    bool bReplied = false;
    m_oConnection.m_fnOnPoll = [&] {
      // Each poll moves the fake clock on by 1000 ms, so the number of polls is the number of
      // seconds waited.
      CFakeClock::Advance(1000);
      // Past the minute, a call without time-out still gets its reply.
      if (m_oConnection.m_nPolls == 200)
      {
        bReplied = true;
        m_oConnection.Deliver(ReplyTo(m_oConnection.m_aQueued.back()));
      }
    };
    // The count starts again for each case; otherwise the polls of earlier cases would bring the
    // reply at poll 200 too early.
    m_oConnection.m_nPolls = 0;
    // The proxy's counter runs on through all the cases, so the check at the end compares with
    // this value and not with 1.
    int nEndBefore = m_oProxy.m_nEndCalls;
    CBuffer args;
    if (c.bTimesOut)
    {
      EXPECT_THROW(m_pTarget->MethodCall(12, args, c.bFlag), VRM::EMethodCallTimeout) << c.pszName;
      // At one second a poll, a limit of one minute ends the wait at poll 61 or 62.
      EXPECT_GT(m_oConnection.m_nPolls, 60) << c.pszName;
      EXPECT_LT(m_oConnection.m_nPolls, 63) << c.pszName;
      // The late reply is dropped without effect.
      m_oConnection.Deliver(ReplyTo(m_oConnection.m_aQueued.back()));
      m_oConnection.DispatchQueuedMsgs();
    }
    else
    {
      EXPECT_NO_THROW(m_pTarget->MethodCall(12, args, c.bFlag)) << c.pszName;
      EXPECT_TRUE(bReplied) << c.pszName;
    }
    EXPECT_EQ(m_oProxy.m_nEndCalls, nEndBefore + 1) << c.pszName;
  }
}

namespace {

// The options file as another program writes it: the client's own saves
// are not told of it.
void WriteOptionsFile(const std::string& strText)
{
  // The folder is everything before the last slash. The result of mkdir is not looked at, so a
  // folder that already exists is no obstacle.
  const std::string strPath = VRO::COptionsConfig::GetOptionsPath().ToUTF8String();
  ::mkdir(strPath.substr(0, strPath.rfind('/')).c_str(), 0750);
  std::ofstream(strPath, std::ios::trunc) << strText;
}

} // namespace

// The time limit's setting is kept between calls, and a change of it still
// reaches the next call that should see it: at once when this process saved
// it or the home changed, within a second when another program wrote it.
TEST_F(MsgTarget, AChangedTimeoutSettingReachesTheNextCall)
{
  // Each case switches the limit off in its own way. The pointer handed in lets a case leave a
  // second home in force after its function has returned.
  const struct
  {
    const char* pszCase;
    std::function<void(std::unique_ptr<TEST::CTempHome>&)> fnSwitchOff;
  } aCases[] = {
      {"saved here", [](std::unique_ptr<TEST::CTempHome>&) { VRO::COptionsConfig().SetNoMethodCallTimeout(true); }},
      {"written by another program a second later",
       [](std::unique_ptr<TEST::CTempHome>&) {
         WriteOptionsFile("[Connection]\nNoMethodCallTimeout=1\n");
         // Moves the clock by just the recheck interval, after which the kept setting has to be
         // compared with the file again.
         CFakeClock::Advance(VRM::CTimeoutSetting::RECHECK_MS);
       }},
      {"another home",
       [](std::unique_ptr<TEST::CTempHome>& pOther) {
         // The new home must exist before the file is written, because the options path is worked
         // out from the home in force at that moment.
         pOther = std::make_unique<TEST::CTempHome>();
         WriteOptionsFile("[Connection]\nNoMethodCallTimeout=1\n");
       }},
  };
  for (const auto& c : aCases)
  {
    SCOPED_TRACE(c.pszCase);
    const TEST::CTempHome tHome;
    // Gone before tHome, which then puts back the home it found.
    std::unique_ptr<TEST::CTempHome> pOther;
    // A call answered at once reads the setting (the limit on) without the
    // clock moving on.
    m_oConnection.m_fnOnPoll = [&] { m_oConnection.Deliver(ReplyTo(m_oConnection.m_aQueued.back())); };
    CBuffer quick;
    // Without this first call no setting would have been kept yet, and the slow call would read
    // the new one whether or not changes are noticed.
    ASSERT_NO_THROW(m_pTarget->MethodCall(12, quick, false));
    c.fnSwitchOff(pOther);
    // A call answered after two hundred seconds.
    m_oConnection.m_nPolls = 0;
    // 200 polls of 1000 ms make 200 seconds, well past the minute, so a limit still kept from the
    // quick call would throw here.
    m_oConnection.m_fnOnPoll = [&] {
      CFakeClock::Advance(1000);
      if (m_oConnection.m_nPolls == 200)
        m_oConnection.Deliver(ReplyTo(m_oConnection.m_aQueued.back()));
    };
    CBuffer slow;
    EXPECT_NO_THROW(m_pTarget->MethodCall(12, slow, false));
  }
}

TEST_F(MsgTarget, AsyncMethodCallGoesThroughTheConnection)
{
  CBuffer msg;
  uint32_t nID = m_pTarget->AsyncMethodCall(21, msg);
  ASSERT_EQ(m_oConnection.m_aAsyncCalls.size(), 1u);
  // The caller gives only the code and the message; the handle 42 is the target's own.
  EXPECT_EQ(m_oConnection.m_aAsyncCalls[0].nHandle, 42);
  EXPECT_EQ(m_oConnection.m_aAsyncCalls[0].nCode, 21);
  EXPECT_EQ(nID, 100u);
}

TEST_F(MsgTarget, PresenceFollowsTheTargetsLife)
{
  // Used below after the target is destroyed, when it serves as an address to look up and must not
  // be followed.
  CTarget* pRaw = m_pTarget.get();
  EXPECT_TRUE(VRM::CMsgTarget::IsMsgTargetPresentInMap(pRaw, &m_oConnection));
  CFakeConnection other;
  EXPECT_FALSE(VRM::CMsgTarget::IsMsgTargetPresentInMap(pRaw, &other));
  m_pTarget.reset();
  EXPECT_FALSE(VRM::CMsgTarget::IsMsgTargetPresentInMap(pRaw, &m_oConnection));
  EXPECT_FALSE(VRM::CMsgTarget::IsMsgTargetPresentInMap(nullptr, &m_oConnection));
}

TEST_F(MsgTarget, ATargetHeldBeyondItsConnectionForgetsIt)
{
  auto pGone = std::make_unique<CFakeConnection>();
  CTarget tHeld(&m_oProxy, 7);
  pGone->SetObjectHandleMap(7, &tHeld);
  ASSERT_EQ(tHeld.GetConnection(), pGone.get());
  // Kept only to ask about the connection by address once it is gone.
  const VRM::CConnection* pAddress = pGone.get();
  pGone.reset();
  // The connection's end clears the pointer in the target, so a target that outlives it is not
  // left pointing at freed memory.
  EXPECT_EQ(tHeld.GetConnection(), nullptr);
  EXPECT_FALSE(VRM::CMsgTarget::IsMsgTargetPresentInMap(&tHeld, pAddress));
  CBuffer msg;
  EXPECT_THROW(tHeld.SendMsg(200, msg), VRM::EServerDisconnected);
  EXPECT_EQ(m_pTarget->GetConnection(), &m_oConnection) << "another connection's target keeps it";
}

TEST_F(MsgTarget, OutsideTextIsNeverAFormat)
{
  // A lone text is shown as it stands, percent signs included.
  m_oProxy.DisplayErrorMsg(wxString(L"100%s done %n"));
  m_oProxy.DisplayErrorMsg(wxString(L"50% and %"));
  // With arguments the first text is the format, and the "%s" inside an argument is not expanded
  // again: 'a%sb' comes out whole.
  m_oProxy.DisplayErrorMsg("Cannot open '%s' (%d)", wxString(L"a%sb"), 3);
  ASSERT_EQ(m_oProxy.m_aErrors.size(), 3u);
  EXPECT_EQ(m_oProxy.m_aErrors[0], VCM::CString(L"100%s done %n"));
  EXPECT_EQ(m_oProxy.m_aErrors[1], VCM::CString(L"50% and %"));
  EXPECT_EQ(m_oProxy.m_aErrors[2], VCM::CString(L"Cannot open 'a%sb' (3)"));
}
