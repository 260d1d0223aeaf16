// Method calls move the application's wait count only on the main thread.

#include "ProxyFixture.h"

using namespace KOLVEX;
using KOLVEX::TEST::CProxyFixture;

namespace {

// Checks that beginning and ending a method call keep three counts in step: the application's wait
// count, the proxy's own, and the core's open calls. The application's count moves only for calls
// on the main thread, while the other two move on any thread tried here.
class MethodCallTest : public CProxyFixture
{
};

} // namespace

TEST_F(MethodCallTest, TheApplicationCountsOnlyCallsOfTheMainThread)
{
  struct TRow
  {
    const char* pszName;
    bool bOnWorker;
    int nAppCountDuring;
  };
  const TRow aRows[] = {{"main thread", false, 1}, {"worker thread", true, 0}};
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    auto fnBegin = [this]() { Proxy().BeginMethodCall(); };
    auto fnEnd = [this]() { Proxy().EndMethodCall(); };
    if (row.bOnWorker)
      OnWorker(fnBegin);
    else
      fnBegin();
    EXPECT_EQ(m_app.GetWaitCount(), row.nAppCountDuring);
    EXPECT_EQ(Proxy().GetWaitCount(), 1u);
    EXPECT_EQ(Proxy().GetOpenMethodCalls(), 1u);

    if (row.bOnWorker)
      OnWorker(fnEnd);
    else
      fnEnd();
    EXPECT_EQ(m_app.GetWaitCount(), 0);
    EXPECT_EQ(Proxy().GetWaitCount(), 0u);
    EXPECT_EQ(Proxy().GetOpenMethodCalls(), 0u);
  }
}

TEST_F(MethodCallTest, EndingWithNoCountLeftOnlyEndsTheCoresCall)
{
  // This opens a call in the core without raising the proxy's wait count. Ending it must therefore
  // not lower the application's count, which here belongs to another waiter.
  Proxy().CoreBeginMethodCall();
  m_app.IncrementWaitCount();
  Proxy().EndMethodCall();
  EXPECT_EQ(m_app.GetWaitCount(), 1) << "someone else's wait must stay counted";
  EXPECT_EQ(Proxy().GetWaitCount(), 0u);
  EXPECT_EQ(Proxy().GetOpenMethodCalls(), 0u);
}
