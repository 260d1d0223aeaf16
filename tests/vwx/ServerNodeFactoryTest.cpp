// The server node factory and the root node without a server: one node and
// one factory per connection ID, the root's children from the local
// connection database, its tab and its one command, removal by node type
// and the fresh tree after Empty.

#include "TempHome.h"
#include "VRMConnectDB.h"
#include "VDBUserReposRecord.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXCommandIDs.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCreateProjectStreamViewNode.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXGettingStartedProjectNode.h"
#include "VWXGettingStartedStreamNode.h"
#include "VWXGettingStartedWSNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyReviewsRootNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// Rights known, so that no node connects by itself, and none that list
// administration nodes.
VRM::CServerInfo Registration(uint32_t nID)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(1);
  info.SetUser(L"alice");
  // Tests that need no database choose the ID here. The one that stores its registrations passes 0
  // and reads the ID after Add().
  info.SetConnectionID(nID);
  info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
  return info;
}

// Logs the type of every node destroyed while it lives.
class CDestructionLog
{
public:
  CDestructionLog()
  {
    // The target is set before the observer is installed, and the destructor goes the other way
    // round, so Note() never runs with a null s_pLog.
    s_pLog = &aTypes;
    CNode::SetDestructionObserver(&Note);
  }
  ~CDestructionLog()
  {
    CNode::SetDestructionObserver(nullptr);
    s_pLog = nullptr;
  }
  // A copy's destructor would switch off the observer while the first log still needs it.
  CDestructionLog(const CDestructionLog&) = delete;
  CDestructionLog& operator=(const CDestructionLog&) = delete;

  // In order of destruction, so tests can check the sequence as well as the number. They clear it
  // between steps to look at one step alone.
  std::vector<int> aTypes;

private:
  // The observer is a plain function without a context argument, which is why the log is reached
  // through a static pointer and why only one log can be active at a time.
  static void Note(const CNode* pNode)
  {
    s_pLog->push_back(pNode->GetType());
  }
  static std::vector<int>* s_pLog;
};

std::vector<int>* CDestructionLog::s_pLog = nullptr;

// A node of any type, handed to a factory.
class CTypedNode : public CNode
{
public:
  // Lets a test pair any type value with a plain node, so that removal can be tried with a type
  // for which the server factory has no slot.
  CTypedNode(TNodeType nType, CNodeFactory* pFactory)
    : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"typed"), 0)
  {
  }
};

// With an empty connection database the root is a leaf, and registering a server is its one
// command.
TEST(ServerNodeFactory, WithoutRegistrationsTheRootListsNothingAndOffersOnlyRegistering)
{
  // Set up before the database and the factory, so it is also the last of the three to be
  // destroyed.
  TEST::CTempHome home;
  VRM::CConnectDB db{VCM::CFilePath()};
  // The factory is not given a database; this makes sure that the one just made is what GetDB()
  // returns, before the root reads its children.
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
  CServerNodeFactory tServers;
  CRootNode* pRoot = static_cast<CRootNode*>(tServers.GetRootNode());
  // Asking for the root node creates it, but HasRootNode() stays false until the first refresh.
  EXPECT_FALSE(tServers.HasRootNode()) << "made, but never refreshed";
  pRoot->Refresh(0, true, false);
  EXPECT_TRUE(tServers.HasRootNode());
  EXPECT_EQ(pRoot->GetChildren().GetCount(), 0);
  EXPECT_EQ(pRoot->GetType(), NODE_TYPE_ROOT);
  EXPECT_EQ(pRoot->GetTreeTxt(), VCM::CString(L"Kolvex"));
  EXPECT_EQ(pRoot->GetTabTxt(), VCM::CString(L"Home"));
  EXPECT_EQ(pRoot->GetTabImage(false), static_cast<EImageId>(98));
  EXPECT_TRUE(pRoot->CanOpen());
  EXPECT_EQ(pRoot->GetFilterObject(), nullptr);

  // Asks for all 394 IDs from 20000 to 20393 instead of a chosen few, so a command that became
  // enabled by mistake would show up.
  auto enabled = [pRoot] {
    std::vector<unsigned int> aIDs;
    for (unsigned int nID = 20000; nID <= 20393; ++nID)
      if (pRoot->OnTreeUpdateUI(nID))
        aIDs.push_back(nID);
    return aIDs;
  };
  EXPECT_EQ(enabled(), std::vector<unsigned int>{CMD_REGISTER_SERVER});
  // A command that the root does not offer is answered with false, that is, not handled.
  EXPECT_FALSE(pRoot->OnTreeCmd(CMD_CONNECT, CPerspectivePtr()));
}

// Also shows that the visible list and the cached nodes are separate: a refresh follows the
// database, but it does not drop the node of a deleted registration.
TEST(ServerNodeFactory, TheRootListsTheRegistrationsInDatabaseOrder)
{
  TEST::CTempHome home;
  VRM::CConnectDB db{VCM::CFilePath()};
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
  std::vector<uint32_t> aIDs;
  // Deliberately out of alphabetical order, since a sorted list would otherwise look the same as
  // one in database order.
  for (const wchar_t* pszHost : {L"b.example", L"a.example", L"c.example"})
  {
    // Starts with connection ID 0; Add() stores the registration, and the ID it then carries is
    // read back for the deletion below.
    VRM::CServerInfo info = Registration(0);
    info.SetServer(pszHost);
    ASSERT_TRUE(info.Add());
    aIDs.push_back(info.GetConnectionID());
  }
  CServerNodeFactory tServers;
  CNode* pRoot = static_cast<CRootNode*>(tServers.GetRootNode());
  pRoot->Refresh(0, true, false);
  std::vector<std::wstring> aNames;
  for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
    aNames.push_back(pRoot->GetChildren()[i]->GetTreeTxt().ToStdWstring());
  EXPECT_EQ(aNames, (std::vector<std::wstring>{L"b.example", L"a.example", L"c.example"})) << "no sorting";
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 3);

  // aIDs[1] belongs to a.example, the middle entry, so the refreshed list loses one from between
  // the other two.
  VRM::CServerInfo second;
  ASSERT_TRUE(second.GetByID(aIDs[1]));
  ASSERT_TRUE(second.Delete());
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(pRoot->GetChildren().GetCount(), 2) << "a deleted registration leaves the list";
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 3) << "its node stays cached";
  // Clears the cached connection nodes, including the one that the root no longer lists.
  tServers.Empty();
}

// The connection ID alone is the key. Two registrations with ID 4 but different hosts lead to the
// same node, and the later host is ignored.
TEST(ServerNodeFactory, OneConnectionIDGivesOneNodeAndOneFactory)
{
  CServerNodeFactory tServers;
  VRM::CServerInfo first = Registration(4);
  VRM::CServerInfo other = Registration(4);
  other.SetServer(L"other.example");
  CConnectionNode* pNode = static_cast<CConnectionNode*>(tServers.GetConnectionNode(first));
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(static_cast<CConnectionNode*>(tServers.GetConnectionNode(other)), pNode);
  EXPECT_EQ(pNode->GetConnection()->GetServerInfo().GetServer(), VCM::CString(L"127.0.0.1"))
    << "an existing node keeps its registration on this road";
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 1);
  // Node and factory point at each other and share one connection, so either can be reached from
  // the other; the checks below follow each link.
  CConnectionNodeFactory* pFactory = pNode->GetConnectionFactory();
  ASSERT_NE(pFactory, nullptr);
  EXPECT_EQ(pFactory->GetParent(), &tServers);
  EXPECT_EQ(static_cast<CConnectionNode*>(pFactory->GetConnectionNode()), pNode);
  EXPECT_EQ(pFactory->GetConnection(), pNode->GetConnection());
  EXPECT_TRUE(pNode->GetConnection()->IsRegistered());

  CConnectionNode* pSecond = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(5)));
  EXPECT_NE(pSecond, pNode);
  EXPECT_NE(pSecond->GetConnectionFactory(), pFactory);
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 2);
  // This level stands above all servers and so has no single connection factory to name.
  EXPECT_EQ(tServers.GetConnectionFactory(), nullptr);
}

// What RemoveNode() does depends on the node's type: a node with a slot is deleted and its slot
// cleared, a connection node only leaves the map, and a node of a type without a slot is just
// deleted.
TEST(ServerNodeFactory, RemoveNodeFollowsTheTypeTable)
{
  // Declared before the factory so that it still observes the nodes that go when the factory is
  // destroyed.
  CDestructionLog tLog;
  CServerNodeFactory tServers;
  CNode* pRoot = static_cast<CRootNode*>(tServers.GetRootNode());
  CNode* pReviews = static_cast<CMyReviewsRootNode*>(tServers.GetMyReviewsRootNode());
  CNode* pMerge = static_cast<CGettingStartedMergeNode*>(tServers.GetGettingStartedMergeNode());
  CNode* pCreate = static_cast<CCreateProjectStreamViewNode*>(tServers.GetCreateProjectStreamViewNode());
  CConnectionNode* pServer = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(1)));
  // Noted while all four exist. The getters never show an empty slot, they fill it, so a changed
  // ID is the sign that a slot was cleared.
  const uint32_t aIDs[] = {pRoot->GetNodeID(), pReviews->GetNodeID(), pMerge->GetNodeID(), pCreate->GetNodeID()};

  // RemoveNode() takes over the new node and deletes it, so the test keeps no pointer to it.
  tServers.RemoveNode(new CTypedNode(NODE_TYPE_STREAM, &tServers));
  EXPECT_EQ(tLog.aTypes, std::vector<int>{NODE_TYPE_STREAM}) << "an unknown type is deleted";
  EXPECT_EQ(tServers.GetRootNode()->GetNodeID(), aIDs[0]) << "and no slot changes";
  EXPECT_EQ(tServers.GetMyReviewsRootNode()->GetNodeID(), aIDs[1]);
  EXPECT_EQ(tServers.GetGettingStartedMergeNode()->GetNodeID(), aIDs[2]);
  EXPECT_EQ(tServers.GetCreateProjectStreamViewNode()->GetNodeID(), aIDs[3]);
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 1);

  tLog.aTypes.clear();
  // Fetched before the removal: once the node has left the map, the server factory no longer leads
  // to this connection factory.
  CConnectionNodeFactory* pFactory = pServer->GetConnectionFactory();
  tServers.RemoveNode(pServer);
  EXPECT_TRUE(tLog.aTypes.empty()) << "a connection node is its own factory's";
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 0) << "but leaves the map";

  // Merge goes before reviews, the reverse of the order in which they were made, and the log must
  // show the order of the calls.
  tServers.RemoveNode(pMerge);
  tServers.RemoveNode(pReviews);
  EXPECT_EQ(tLog.aTypes, (std::vector<int>{NODE_TYPE_GETTING_STARTED_MERGE, NODE_TYPE_MY_REVIEWS_ROOT}));
  EXPECT_NE(tServers.GetGettingStartedMergeNode()->GetNodeID(), aIDs[2]) << "a cleared slot makes a new node";
  EXPECT_NE(tServers.GetMyReviewsRootNode()->GetNodeID(), aIDs[1]);
  EXPECT_EQ(tServers.GetRootNode()->GetNodeID(), aIDs[0]);
  // Out of the map, the connection factory is no longer deleted by tServers, so the test has to do
  // it, and its connection node goes with it.
  delete pFactory;
}

// Fills the slots used here and two servers, empties the factory and compares the whole
// destruction log. A node deleted twice, forgotten or out of order would change the list.
TEST(ServerNodeFactory, EmptyDeletesEverythingOnceAndLaterRequestsMakeNewNodes)
{
  CDestructionLog tLog;
  CServerNodeFactory tServers;
  const uint32_t nRoot = tServers.GetRootNode()->GetNodeID();
  tServers.GetGettingStartedWSNode();
  tServers.GetGettingStartedStreamNode();
  tServers.GetGettingStartedMergeNode();
  tServers.GetGettingStartedProjectNode();
  tServers.GetMyReviewsRootNode();
  tServers.GetCreateProjectStreamViewNode();
  // ID 2 is made before ID 1, so that ascending ID order differs from the order of creation.
  CConnectionNode* pSecond = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(2)));
  CConnectionNode* pFirst = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(1)));
  // Gives server 1 one more node, which marks it in the log, as both connection nodes have the
  // same type. CONNECTING comes first there; had server 2 gone first, a CONNECTION entry would
  // stand before it.
  pFirst->GetConnectionFactory()->GetConnectingNode();
  const uint32_t nFirst = pFirst->GetNodeID();
  const uint32_t nSecond = pSecond->GetNodeID();

  tServers.Empty();
  EXPECT_EQ(tLog.aTypes,
            (std::vector<int>{NODE_TYPE_CONNECTING, NODE_TYPE_CONNECTION, NODE_TYPE_CONNECTION, NODE_TYPE_ROOT,
                              NODE_TYPE_MY_REVIEWS_ROOT, NODE_TYPE_GETTING_STARTED_WS, NODE_TYPE_GETTING_STARTED_MERGE,
                              NODE_TYPE_GETTING_STARTED_STREAM, NODE_TYPE_GETTING_STARTED_PROJECT,
                              NODE_TYPE_CREATE_PROJECT_STREAM_VIEW}))
    << "the servers in ascending ID order, then this level's nodes in slot order";
  EXPECT_EQ(tServers.GetConnectionNodeCount(), 0);

  // The factory stays usable after Empty(): a request makes a new root, which again counts as
  // absent until it is refreshed.
  EXPECT_NE(tServers.GetRootNode()->GetNodeID(), nRoot);
  EXPECT_FALSE(tServers.HasRootNode());
  CConnectionNode* pAgain = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(1)));
  EXPECT_NE(pAgain->GetNodeID(), nFirst);
  EXPECT_NE(pAgain->GetNodeID(), nSecond);
  tLog.aTypes.clear();
  // The first call deletes the two nodes made since. The second finds nothing, so the log must
  // hold just these two entries.
  tServers.Empty();
  tServers.Empty();
  EXPECT_EQ(tLog.aTypes, (std::vector<int>{NODE_TYPE_CONNECTION, NODE_TYPE_ROOT})) << "each node once";
}

// Stands in for a workspace's factory and only writes down that it was asked to refresh. The base
// class's Refresh() is not called, so nothing is reloaded.
class CRefreshRecordingMapping : public CMappingNodeFactory
{
public:
  CRefreshRecordingMapping(CReposNodeFactory* pRepos, uint32_t nWorkspaceID, std::vector<uint32_t>* pLog)
    : CMappingNodeFactory(pRepos, VRW::CWorkspacePtr(Workspace(nWorkspaceID))), m_pLog(pLog)
  {
  }
  void Refresh(bool bRecursive) override
  {
    // RefreshWorkspace() is expected to ask for the whole subtree; a call with false fails the
    // test here.
    EXPECT_TRUE(bRecursive);
    m_pLog->push_back(GetWorkspace().GetObject()->GetWorkspaceID());
  }

private:
  // Static because it runs while the base class's constructor argument is being built, before this
  // object exists.
  static VRW::CWorkspace* Workspace(uint32_t nID)
  {
    VRW::CWorkspace* pWorkspace = new VRW::CWorkspace;
    pWorkspace->SetWorkspaceID(nID);
    return pWorkspace;
  }
  std::vector<uint32_t>* m_pLog;
};

// The call has to search every repository of every server and pick the workspace factories whose
// workspace has the same ID.
TEST(ServerNodeFactory, RefreshWorkspaceRefreshesOnlyThatWorkspacesFactories)
{
  CServerNodeFactory tServers;
  std::vector<uint32_t> aRefreshed;
  // Server 1 gets the workspaces 11 and 5, server 2 gets 21 and 5. ID 5 therefore occurs on both
  // and 21 on one only.
  for (uint32_t nServer : {1u, 2u})
  {
    CConnectionNode* pNode = static_cast<CConnectionNode*>(tServers.GetConnectionNode(Registration(nServer)));
    VDB::TUserReposRecord tRecord;
    tRecord.ReposID = 7;
    tRecord.ReposName = L"repos";
    // Holds a reference to the view for the rest of this round, while the connection factory is
    // asked for its repository node.
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(new VRO::CReposViewProxy(pNode->GetConnection(), tRecord));
    CReposNode* pRepos = static_cast<CReposNode*>(pNode->GetConnectionFactory()->GetReposNode(view.GetObject()));
    ASSERT_NE(pRepos, nullptr);
    CReposNodeFactory* pFactory = pRepos->GetFactory();
    // The map keys 1 and 2 differ from the workspace IDs 11, 21 and 5, so a search that went by
    // key would find nothing for ID 5. The repository factory takes over both objects.
    pFactory->SetMappingFactory(1, new CRefreshRecordingMapping(pFactory, 10 * nServer + 1, &aRefreshed));
    pFactory->SetMappingFactory(2, new CRefreshRecordingMapping(pFactory, 5, &aRefreshed));
  }
  // An empty reference must be accepted and do nothing.
  tServers.RefreshWorkspace(VRW::TObjectRef<VRW::CWorkspace>());
  EXPECT_TRUE(aRefreshed.empty()) << "no workspace";
  VRW::CWorkspacePtr unknown(new VRW::CWorkspace);
  unknown.GetObject()->SetWorkspaceID(99);
  tServers.RefreshWorkspace(unknown);
  EXPECT_TRUE(aRefreshed.empty()) << "a workspace no factory shows";
  // A new object that shares only its ID with the registered workspaces, so a match by address
  // would fail here.
  VRW::CWorkspacePtr shared(new VRW::CWorkspace);
  shared.GetObject()->SetWorkspaceID(5);
  tServers.RefreshWorkspace(shared);
  EXPECT_EQ(aRefreshed, (std::vector<uint32_t>{5, 5})) << "by workspace ID, on every server";
  // Cleared so that the last check sees the refresh of workspace 21 alone and not the two before
  // it.
  aRefreshed.clear();
  VRW::CWorkspacePtr own(new VRW::CWorkspace);
  own.GetObject()->SetWorkspaceID(21);
  tServers.RefreshWorkspace(own);
  EXPECT_EQ(aRefreshed, std::vector<uint32_t>{21});
}

} // namespace
} // namespace KOLVEX
