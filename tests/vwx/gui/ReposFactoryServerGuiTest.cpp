// What the repository factory asks of the local server on 127.0.0.1: a
// stream or project item it holds asks nothing, an unknown stream is looked
// for twice (the list fetched again once) before nothing is given, a project
// item comes by its ID, and offline a refetch gives nothing and leaves the
// cached node as it was.

#include "DemoViewFactory.h"
#include "GuiHarness.h"
#include "LocalServerRegistration.h"
#include "TempDir.h"
#include "WaitFor.h"
#include "ServerProcess.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamTypeNode.h"
#include "VWXTaskNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// The demo repository (streams "demo" 1 and "demo_dev" 2) with one task,
// item 1, and a frame log to count the server's lists in.
class CLocalServer
{
public:
  CLocalServer()
  {
    const std::vector<std::string> args{"--data",         m_tDir.GetPath() + "/data",
                                        "--port",         "0",
                                        "--log",          LogPath(),
                                        "--seed-demo",    "--project-item",
                                        "demo:3:fix:the first fix", "--add-user",
                                        "ann"};
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.GetPath() + "/stderr.txt", "secret\n");
  }
  uint16_t Port() const { return m_pServer->Port(); }
  std::string LogPath() const { return m_tDir.GetPath() + "/frames.log"; }

  // The lines of the log that name the server listing that type.
  int Lists(int nType) const
  {
    std::ifstream file(LogPath());
    std::string strLine;
    const std::string strWanted = "records of type " + std::to_string(nType);
    int nCount = 0;
    while (std::getline(file, strLine))
    {
      const size_t nAt = strLine.find(strWanted);
      if (nAt != std::string::npos && nAt + strWanted.size() == strLine.size())
        ++nCount;
    }
    return nCount;
  }

private:
  TEST::CTempDir m_tDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// In the full client: logged in to the server, with a factory over an
// online view of the demo repository.
void WithDemoFactory(const CLocalServer& tServer,
                     const std::function<void(VRM::CConnectionProxy*, VRO::CReposViewProxy*, CReposNodeFactory&)>& test)
{
  TEST::WithDemoViewFactory(TEST::LocalServerRegistration(tServer.Port()), test);
}

TEST(ReposFactoryServerGuiTest, AnUnknownStreamIsLookedForTwiceAndAKnownOneNotAtAll)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer;
  ASSERT_NE(tServer.Port(), 0);
  WithDemoFactory(tServer, [&](VRM::CConnectionProxy* proxy, VRO::CReposViewProxy*, CReposNodeFactory& tRepos) {

    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamNode(99u))), nullptr);
    ASSERT_TRUE(TEST::WaitFor([&] { return tServer.Lists(10) >= 2; }));
    EXPECT_EQ(tServer.Lists(10), 2) << "fetched, then fetched once more";

    CStreamNode* pDev = static_cast<CStreamNode*>(tRepos.GetStreamNode(2u));
    ASSERT_NE(pDev, nullptr);
    const VRO::TStream& stream = pDev->GetStreamFactory()->GetStream();
    EXPECT_EQ(stream.strName, VCM::CString(L"demo_dev"));
    EXPECT_EQ(stream.nParentID, 0u) << "at the top level, in no stream folder";
    ASSERT_EQ(stream.aAncestorIDs.GetCount(), 1);
    EXPECT_EQ(stream.aAncestorIDs[0], 1u) << "made from demo";
    EXPECT_EQ(stream.strPath, VCM::CString(L"demo/demo_dev"));
    EXPECT_EQ(pDev->GetTreeTxt(), VCM::CString(L"demo_dev"));
    const int nLists = tServer.Lists(10);
    EXPECT_EQ(static_cast<CStreamNode*>(tRepos.GetStreamNode(2u)), pDev);
    EXPECT_EQ(tServer.Lists(10), nLists) << "a known stream asks nothing";
    proxy->GoOffline();
  });
}

TEST(ReposFactoryServerGuiTest, AProjectItemComesByIDAndOfflineARefetchGivesNothing)
{
  TEST::CGuiHome tHome;
  CLocalServer tServer;
  ASSERT_NE(tServer.Port(), 0);
  WithDemoFactory(tServer, [&](VRM::CConnectionProxy* proxy, VRO::CReposViewProxy* view, CReposNodeFactory& tRepos) {

    CNode* pTask = static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(1u, false)));
    ASSERT_NE(pTask, nullptr);
    EXPECT_NE(dynamic_cast<CTaskNode*>(pTask), nullptr) << "kind 3";
    CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(pTask);
    EXPECT_EQ(pItem->GetStreamData().strName, VCM::CString(L"fix"));
    EXPECT_EQ(pItem->GetStreamData().strDescription, VCM::CString(L"the first fix"));
    ASSERT_TRUE(TEST::WaitFor([&] { return tServer.Lists(49) >= 1; }));

    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(1u, false))), pTask);
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(1u, true))), pTask) << "refetched, same node";
    ASSERT_TRUE(TEST::WaitFor([&] { return tServer.Lists(49) >= 2; }));
    EXPECT_EQ(tServer.Lists(49), 2) << "the cached item without a refetch asked nothing";
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(7u, true))), nullptr)
      << "an item the server lacks";

    proxy->GoOffline();
    view->GoOffline();
    const int nLists = tServer.Lists(49);
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(1u, true))), nullptr);
    EXPECT_EQ(static_cast<CNode*>(CNodePtr(tRepos.GetStreamDataNode(1u, false))), pTask)
      << "the cached node stays";
    EXPECT_EQ(pItem->GetStreamData().strName, VCM::CString(L"fix"));
    EXPECT_EQ(tServer.Lists(49), nLists);
  });
}

} // namespace
} // namespace KOLVEX
