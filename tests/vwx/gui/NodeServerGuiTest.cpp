// Nodes against the local server on 127.0.0.1, in the full client: a
// notification of a repository that another client added reaches the
// node's sink at an idle pass and its refresh lists the repository; an
// asynchronous call's reply reaches the node that waits for it, and a
// connection that closes before the reply tells the node that none comes.

#include "GuiHarness.h"
#include "ReposListTestNode.h"
#include "LocalServer.h"
#include "VRMConnectionImpl.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CReposListTestNode;
using TEST::NodeNames;
using TEST::CLocalServer;
using TEST::IdleUntil;
using TEST::RunInFullClient;

typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;
typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

VRM::CServerInfo Registration(uint16_t nPort)
{
  return TEST::LocalRegistration(nPort, L"ann");
}

VRM::CConnectionImpl& Impl(const TConnection& connection)
{
  return *static_cast<VRM::CConnectionImpl*>(connection.GetObject());
}

TEST(NodeServerGuiTest, ARepositoryAnotherClientAddsReachesTheSinkAndTheList)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer;
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    TProxyRef proxy(new VRM::CConnectionProxy(Registration(tServer.Port()), false));
    ASSERT_TRUE(proxy->Connect());
    CReposListTestNode node(proxy.GetObject());
    ASSERT_TRUE(IdleUntil([&] {
      node.Refresh(0, true, false);
      return NodeNames(node.GetChildren()) == std::vector<std::string>{"demo"};
    }));
    node.RegisterNotificationSink(proxy.GetObject(), 1, 0x1 | 0x4, 0);

    TProxyRef other(new VRM::CConnectionProxy(Registration(tServer.Port()), false));
    ASSERT_TRUE(other->Connect());
    TConnection connection = other->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    ASSERT_EQ(Impl(connection).AddRepository(L"extra", L""), 0);
    ASSERT_TRUE(IdleUntil([&] { return !node.aNotifications.empty(); }));
    EXPECT_EQ(node.aNotifications, std::vector<unsigned int>{0x1}) << "added";
    EXPECT_TRUE(IdleUntil([&] {
      node.Refresh(0, true, false);
      return NodeNames(node.GetChildren()).size() == 2;
    }));
    EXPECT_EQ(node.GetChildListColTxt(node.GetChildren()[0], 0), node.GetChildren()[0]->GetName());
    node.DeregisterNotificationSink();
    other->GoOffline();
    proxy->GoOffline();
  });
}

// A node waiting for the reply of an asynchronous call, over a server that
// answers it or one whose script logs the client in, takes the call and
// closes without an answer.
struct TWaitCase
{
  const char* pszName;
  const char* pszScript;
  const char* pszBefore;
  const char* pszAfter;
  bool bStillOnline;
};

const TWaitCase atWaitCases[] = {
  {"AWaitingNodeGetsTheReplyOfItsCall", "", "done ", " status 0", true},
  {"AConnectionClosedBeforeTheReplyFailsTheWait",
   "wait-for 7\nsend-details\nwait-for 9\n"
   "send 0 1 u8:0 bin:000102030405060708090a0b0c0d0e0f\n"
   "wait-for 10\nsend 0 2 u8:0\nsend 0 14\nwait-for 4\nsleep 200\nclose\n",
   "failed ", "", false},
};

void PrintTo(const TWaitCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class NodeServerWait : public ::testing::TestWithParam<TWaitCase>
{
};

TEST_P(NodeServerWait, TheNodeLearnsHowItsCallEnded)
{
  const TWaitCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann", tCase.pszScript);
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    TProxyRef proxy(new VRM::CConnectionProxy(Registration(tServer.Port()), false));
    ASSERT_TRUE(proxy->Connect());
    TConnection connection = proxy->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    CReposListTestNode node(proxy.GetObject());
    const uint32_t nCall = Impl(connection).BeginAsyncCreateReposView(1, L"demo");
    node.RegisterWaitingForAsyncMethodCall(proxy.GetObject(), nCall);
    ASSERT_TRUE(IdleUntil([&] { return !node.aReplies.empty(); }));
    EXPECT_EQ(node.aReplies, std::vector<std::string>{tCase.pszBefore + std::to_string(nCall) + tCase.pszAfter});
    if (tCase.bStillOnline)
      proxy->GoOffline();
  });
}

INSTANTIATE_TEST_SUITE_P(Replies, NodeServerWait, ::testing::ValuesIn(atWaitCases),
                         [](const ::testing::TestParamInfo<TWaitCase>& tInfo) {
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
