// What a new proxy starts with and what a copy takes from its source.

#include "ProxyFixture.h"
#include "VROOptionsConfig.h"

using namespace KOLVEX;
using KOLVEX::TEST::CProxyFixture;
using KOLVEX::TEST::CTestProxyBase;

namespace {

// Creates proxies afresh and by copying, and compares what each one starts with. The message
// callback is a plain function, so it counts in this file-wide variable, which a test has to reset
// before relying on it. Messages meant for the callback are sent with the frame cleared.
int s_nCallbackCalls = 0;

void CountMessage(TMsgType, const VCM::CString&, void*)
{
  ++s_nCallbackCalls;
}

class ProxyLifeTest : public CProxyFixture
{
};

} // namespace

TEST_F(ProxyLifeTest, ACopyTakesTheFrameButNoCallbackCountProgressOrDoCancel)
{
  s_nCallbackCalls = 0;
  Proxy().SetMessageCallback(&CountMessage, nullptr);
  Proxy().BeginMethodCall();
  Proxy().OnMultiProgressBegin(L"Copying", 2);
  Proxy().OnProgressSetDoCancel(false);
  // One wait comes from BeginMethodCall and one from the multi-progress. The asserts make sure the
  // source differs from a new proxy, or the checks on the copy would prove nothing.
  ASSERT_EQ(Proxy().GetWaitCount(), 2u);
  ASSERT_EQ(Proxy().GetMultiProgressState(), 1);
  ASSERT_FALSE(Proxy().IsDoCancel());

  VRW::TObjectInvokeRef<CTestProxyBase> pCopy(new CTestProxyBase(Proxy()));

  EXPECT_EQ(pCopy->GetMessageFrame(), &m_frame);
  EXPECT_EQ(pCopy->GetWaitCount(), 0u);
  EXPECT_EQ(pCopy->GetMultiProgressState(), 0);
  EXPECT_TRUE(pCopy->IsDoCancel());
  // The copy has taken the frame, which has to go before the message can look for a callback.
  pCopy->SetMessageFrame(nullptr);
  pCopy->DoDisplayErrorMsg(L"%s", L"lost");
  EXPECT_EQ(s_nCallbackCalls, 0) << "the copy must not report to the source's callback";
  Proxy().SetMessageFrame(nullptr);
  // The counterpart: the same message from the source does arrive, so the 0 above is not due to a
  // dead callback.
  Proxy().DoDisplayErrorMsg(L"%s", L"lost");
  EXPECT_EQ(s_nCallbackCalls, 1);
}

TEST_F(ProxyLifeTest, ANewProxyReadsTheOptionsAndACopyDoesNot)
{
  VRO::COptionsConfig().SetNoBackgroundSync(true);
  VRW::TObjectInvokeRef<CTestProxyBase> pReader(new CTestProxyBase());
  EXPECT_TRUE(pReader->GetNoBackgroundSync());

  // Turned round between the two constructions, so the copy can only have its true from the
  // source, while the fresh proxy reads false.
  VRO::COptionsConfig().SetNoBackgroundSync(false);
  VRW::TObjectInvokeRef<CTestProxyBase> pCopy(new CTestProxyBase(*pReader.GetObject()));
  VRW::TObjectInvokeRef<CTestProxyBase> pFresh(new CTestProxyBase());
  EXPECT_TRUE(pCopy->GetNoBackgroundSync());
  EXPECT_FALSE(pFresh->GetNoBackgroundSync());
}

TEST_F(ProxyLifeTest, ANewProxyShowsInformationAndRunsNoProgress)
{
  VRW::TObjectInvokeRef<CTestProxyBase> pProxy(new CTestProxyBase());
  pProxy->SetMessageFrame(&m_frame);
  pProxy->DoDisplayInfoMsg(L"%s", L"hello");
  EXPECT_EQ(m_frame.GetLog().size(), 1u);
  EXPECT_EQ(pProxy->GetWaitCount(), 0u);
  EXPECT_EQ(pProxy->GetMultiProgressState(), 0);
  EXPECT_TRUE(pProxy->IsDoCancel());
  EXPECT_EQ(pProxy->GetMessageFrame(), &m_frame);
}
