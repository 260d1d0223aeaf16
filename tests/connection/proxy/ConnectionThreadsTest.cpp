// One connection used from two threads at once, against the local server:
// a worker makes calls over it while this thread polls it as the idle pass
// does and makes calls of its own, as the merge worker and the window that
// started it do over a repository's connection.

#include "ConnectionProxyFixture.h"

#include "KVXBaseException.h"
#include "VRMConnectionImpl.h"
#include "VROReposView.h"

#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

const int ROUNDS = 300;

// A call that answers with a view for a repository that exists and with a
// refusal for one that does not, so a reply handed to the wrong caller
// shows as the wrong answer.
struct TCaller
{
  unsigned int nReposID;
  const wchar_t* pszName;
  bool bExists;
  std::vector<std::string> aFaults;

  void Call(VRM::CConnectionImpl& connection, int nRound)
  {
    try
    {
      VRO::CReposView* pView = nullptr;
      const bool bGot = connection.CreateReposViewOnline(nReposID, pszName, pView);
      if (bGot != bExists || (bGot && pView == nullptr))
        aFaults.push_back("round " + std::to_string(nRound) + ": the answer of another call");
    }
    catch (const EBaseException& e)
    {
      aFaults.push_back("round " + std::to_string(nRound) + ": " + e.GetErrorMessage().ToUTF8String());
    }
    catch (const std::exception& e)
    {
      aFaults.push_back("round " + std::to_string(nRound) + ": " + e.what());
    }
  }
};

class ConnectionThreadsTest : public ConnectionProxyTest
{
};

TEST_F(ConnectionThreadsTest, EachOfTwoThreadsCallingOverOneConnectionGetsItsOwnReplies)
{
  auto pServer = StartServer("server", {"--seed-demo"});
  TProxyRef proxy = MakeProxy(Registration(pServer->Port()), false);
  ASSERT_TRUE(proxy->Connect());
  TConnection connection = proxy->GetConnectionOnline();
  ASSERT_TRUE(connection.IsOk());
  VRM::CConnectionImpl& impl = *static_cast<VRM::CConnectionImpl*>(connection.GetObject());

  TCaller worker{1, L"demo", true, {}};
  TCaller gui{99, L"none", false, {}};
  std::atomic<bool> bWorkerDone{false};
  std::thread thread([&] {
    for (int i = 0; i < ROUNDS; ++i)
      worker.Call(impl, i);
    bWorkerDone = true;
  });
  std::vector<std::string> aPollFaults;
  for (int i = 0; i < ROUNDS || !bWorkerDone; ++i)
  {
    try
    {
      // The idle pass's poll, which never waits for the worker.
      connection->ProcessEvents(nullptr, nullptr, 0);
    }
    catch (const std::exception& e)
    {
      aPollFaults.push_back(e.what());
    }
    if (i < ROUNDS)
      gui.Call(impl, i);
  }
  thread.join();

  EXPECT_EQ(worker.aFaults, std::vector<std::string>());
  EXPECT_EQ(gui.aFaults, std::vector<std::string>());
  EXPECT_EQ(aPollFaults, std::vector<std::string>());
  EXPECT_EQ(ReceivedCount("server", 4), 2 * ROUNDS) << "every call went out once";
  EXPECT_TRUE(connection->IsAuthenticated()) << "the session is still up";
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
