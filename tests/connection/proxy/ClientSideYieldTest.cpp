// While a synchronous method call waits for its reply from the local
// server, the transport lets the toolkit run through the client side's
// YieldForProcessEvents: each yield comes inside the open call.

#include "ConnectionProxyFixture.h"

#include "VRMConnectionImpl.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

TEST_F(ConnectionProxyTest, ASynchronousCallYieldsThroughTheClientSideWhileItWaits)
{
  auto pServer = StartServer("server");
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  VRW::TObjectInvokeRef<VRM::CConnection> connection = proxy->GetConnectionOnline();
  ASSERT_TRUE(connection.IsOk());
  VRM::CConnectionImpl& impl = *static_cast<VRM::CConnectionImpl*>(connection.GetObject());

  // The proxy's count of open calls at each yield.
  std::vector<unsigned int> aOpenCalls;
  m_tApp.SetYieldHook([&aOpenCalls, &proxy]() { aOpenCalls.push_back(proxy->GetWaitCount()); });
  const int nBefore = m_tApp.GetYields();
  EXPECT_EQ(impl.TruncateLog(), 0);
  const int nDuring = m_tApp.GetYields() - nBefore;
  m_tApp.SetYieldHook(nullptr);

  EXPECT_GT(nDuring, 0) << "the call waited without letting the toolkit run";
  EXPECT_EQ(aOpenCalls, std::vector<unsigned int>(static_cast<size_t>(nDuring), 1u));
  EXPECT_EQ(proxy->GetWaitCount(), 0u);
  EXPECT_EQ(ReceivedCount("server", 13), 1);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
