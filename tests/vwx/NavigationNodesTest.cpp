// The navigation tree without a server: the root's children from the local
// connection database, the server and repository nodes' texts and their
// bold mark of the last repository, the delegation to the main nodes, and
// what deleting the tree's top leaves behind.

#include "TempHome.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXNavConnectionNode.h"
#include "VWXNavReposNode.h"
#include "VWXNavRootNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// Rights known, so that no node connects by itself.
VRM::CServerInfo Registration(uint32_t nID)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(1);
  info.SetUser(L"alice");
  info.SetConnectionID(nID);
  info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
  return info;
}

VRO::CReposViewProxy* View(VRM::IConnectionProxyBase* pProxy, uint32_t nID, const wchar_t* pszName)
{
  VDB::TUserReposRecord record;
  record.ReposID = nID;
  record.ReposName = pszName;
  return new VRO::CReposViewProxy(pProxy, record);
}

// One server (connection ID 1) with repository 1, "demo".
class NavigationNodes : public ::testing::Test
{
protected:
  NavigationNodes() : m_tServer(nullptr)
  {
    m_tServer.GetConnectionNode(Registration(1));
    m_pRepos.reset(new CReposNodeFactory(&m_tServer, View(m_tServer.GetConnection(), 1, L"demo")));
  }

  CNavReposNode* NavRepos() { return static_cast<CNavReposNode*>(m_pRepos->GetNavReposNode()); }
  CNavConnectionNode* NavServer() { return static_cast<CNavConnectionNode*>(m_tServer.GetNavConnectionNode()); }

  TEST::CTempHome m_tHome;
  CConnectionNodeFactory m_tServer;
  std::unique_ptr<CReposNodeFactory> m_pRepos;
};

TEST_F(NavigationNodes, TheRepositoryIsALeafShowingTheRepositoryNodesText)
{
  CNavReposNode* pNav = NavRepos();
  ASSERT_NE(pNav, nullptr);
  EXPECT_EQ(static_cast<CNavReposNode*>(m_pRepos->GetNavReposNode()), pNav) << "made once";
  EXPECT_EQ(pNav->GetType(), NODE_TYPE_NAV_REPOS);
  EXPECT_TRUE(pNav->IsTreeLeaf());
  EXPECT_EQ(pNav->GetTreeImage(false), static_cast<EImageId>(4));
  EXPECT_EQ(pNav->GetTreeTxt(), VCM::CString(L"demo"));
  EXPECT_EQ(static_cast<CReposNode*>(pNav->GetReposNode()), static_cast<CReposNode*>(m_pRepos->GetReposNode()));
  m_pRepos->GetReposView()->SetReposName(L"renamed");
  EXPECT_EQ(pNav->GetTreeTxt(), VCM::CString(L"renamed")) << "the repository node's text, read at each call";

  EXPECT_EQ(NavServer()->GetType(), NODE_TYPE_NAV_CONNECTION);
  EXPECT_EQ(NavServer()->GetConnection(), m_tServer.GetConnection()) << "the server node's proxy";
  EXPECT_EQ(NavServer()->GetTreeTxt(), VCM::CString(L"127.0.0.1"));
}

// Both numbers must match, and they are read afresh at every call.
TEST_F(NavigationNodes, BoldMarksTheServerAndRepositoryLastWorkedIn)
{
  struct TRow
  {
    unsigned int nServer;
    unsigned int nRepos;
    bool bServerBold;
    bool bReposBold;
  };
  const TRow aRows[] = {{0, 0, false, false}, {1, 1, true, true}, {1, 2, true, false}, {2, 1, false, false}};
  CReposNode* pRepos = static_cast<CReposNode*>(m_pRepos->GetReposNode());
  for (const TRow& row : aRows)
  {
    VRO::COptionsConfig().SetPspLastRepository(row.nServer, row.nRepos);
    EXPECT_EQ(NavServer()->IsBold(), row.bServerBold) << row.nServer << "/" << row.nRepos;
    EXPECT_EQ(NavRepos()->IsBold(), row.bReposBold) << row.nServer << "/" << row.nRepos;
    EXPECT_EQ(pRepos->IsBold(), row.bReposBold) << row.nServer << "/" << row.nRepos;
  }
}

TEST_F(NavigationNodes, WithoutARepositoryNodeTheRepositoryItemIsBlankAndOffersNothing)
{
  VRO::COptionsConfig().SetPspLastRepository(0, 0);
  CNavReposNode tBlank(nullptr);
  EXPECT_TRUE(tBlank.GetTreeTxt().empty());
  EXPECT_FALSE(tBlank.IsBold());
  EXPECT_FALSE(tBlank.OnTreeUpdateUI(20050));
  EXPECT_FALSE(tBlank.OnTreeCmd(20165, CPerspectivePtr()));
}

TEST_F(NavigationNodes, TheRepositoryItemAnswersAsTheRepositoryNode)
{
  CReposNode* pRepos = static_cast<CReposNode*>(m_pRepos->GetReposNode());
  for (unsigned int nID : {20102u, 20123u, 20142u, 20154u, 20164u, 20165u, 20166u, 20212u, 20001u, 20099u, 20100u})
    EXPECT_EQ(NavRepos()->OnTreeUpdateUI(nID), pRepos->OnTreeUpdateUI(nID)) << nID;
  EXPECT_TRUE(NavRepos()->OnTreeUpdateUI(20001)) << "the range that is never removed";
  EXPECT_FALSE(NavRepos()->OnTreeUpdateUI(20165)) << "offline";
  EXPECT_FALSE(NavRepos()->OnTreeCmd(20300, CPerspectivePtr())) << "not the repository's";
}

// The navigation connection nodes go with the top that lists them; their
// slot must not outlive them.
TEST(NavigationTree, DeletingTheTopLeavesNoStaleServerAndANewTopListsNewOnes)
{
  TEST::CTempHome home;
  VRM::CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
  CServerNodeFactory tServers;
  CNavRootNode* pRoot = static_cast<CNavRootNode*>(tServers.GetNavRootNode());
  EXPECT_EQ(pRoot->GetType(), NODE_TYPE_NAV_ROOT);
  EXPECT_EQ(pRoot->GetTreeTxt(), VCM::CString(L"Kolvex"));
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(pRoot->GetChildren().GetCount(), 0) << "no server registered";

  for (uint32_t nID : {0u, 0u})
  {
    VRM::CServerInfo info = Registration(nID);
    ASSERT_TRUE(info.Add());
  }
  pRoot->Refresh(0, true, false);
  ASSERT_EQ(pRoot->GetChildren().GetCount(), 2);
  EXPECT_EQ(pRoot->GetChildren()[0].GetType(), NODE_TYPE_NAV_CONNECTION);
  VRM::CServerInfo first;
  ASSERT_TRUE(first.GetFirst());
  CConnectionNodeFactory* pFactory =
    static_cast<CConnectionNode*>(tServers.GetConnectionNode(first))->GetConnectionFactory();
  ASSERT_NE(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw()), nullptr);
  EXPECT_EQ(static_cast<CNode*>(pRoot->GetChildren()[0]),
            static_cast<CNode*>(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw())));

  pRoot->DoDelete();
  EXPECT_EQ(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw()), nullptr);
  CNavConnectionNode* pNew = static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNode());
  ASSERT_NE(pNew, nullptr);
  CNavRootNode* pNewRoot = static_cast<CNavRootNode*>(tServers.GetNavRootNode());
  pNewRoot->Refresh(0, true, false);
  ASSERT_EQ(pNewRoot->GetChildren().GetCount(), 2);
  EXPECT_EQ(static_cast<CNode*>(pNewRoot->GetChildren()[0]), static_cast<CNode*>(pNew));
  EXPECT_EQ(pNewRoot->GetChildren()[0]->GetTreeTxt(), VCM::CString(L"127.0.0.1"));
  tServers.Empty();
}

} // namespace
} // namespace KOLVEX
