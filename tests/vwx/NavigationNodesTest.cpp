// The navigation tree without a server: the root's children from the local
// connection database, the server and repository nodes' texts and their
// bold mark of the last repository, the delegation to the main nodes, and
// what deleting the tree's top leaves behind; the workspaces branch over
// the mapping rows of the connection database: its labels, change counts,
// columns and the item without a folder.

#include "TempHome.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNavConnectionNode.h"
#include "VWXNavReposNode.h"
#include "VWXNavRootNode.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXNavWorkspacesNode.h"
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
  // The bold test relies on this number being the one that SetPspLastRepository stores as the last
  // server.
  info.SetConnectionID(nID);
  info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
  return info;
}

// The new view is a bare pointer that the NavigationNodes constructor passes straight to
// CReposNodeFactory, and no code here deletes it.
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
    // The returned node is not needed. The call gives m_tServer its registration, and it has to
    // come before the next line, which takes the connection proxy from m_tServer for the
    // repository's view.
    m_tServer.GetConnectionNode(Registration(1));
    m_pRepos.reset(new CReposNodeFactory(&m_tServer, View(m_tServer.GetConnection(), 1, L"demo")));
  }

  CNavReposNode* NavRepos() { return static_cast<CNavReposNode*>(m_pRepos->GetNavReposNode()); }
  CNavConnectionNode* NavServer() { return static_cast<CNavConnectionNode*>(m_tServer.GetNavConnectionNode()); }

  // Declaration order matters: the temporary home is set up before the factories and goes after
  // them, and m_pRepos, which holds the address of m_tServer, is destroyed before it.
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
  // The name changes in the view alone and no node is refreshed, so a text cached in the
  // navigation node would still read "demo" below.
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
  // The fixture is server 1, repository 1. With {1, 2} the server matches and the repository does
  // not, so only the server is bold. With {2, 1} the repository number matches, but it belongs to
  // another server, so neither is bold.
  const TRow aRows[] = {{0, 0, false, false}, {1, 1, true, true}, {1, 2, true, false}, {2, 1, false, false}};
  CReposNode* pRepos = static_cast<CReposNode*>(m_pRepos->GetReposNode());
  for (const TRow& row : aRows)
  {
    // The pair is written through a temporary config object and the nodes are the same in every
    // round, so they can only follow the rows by reading the options again.
    VRO::COptionsConfig().SetPspLastRepository(row.nServer, row.nRepos);
    EXPECT_EQ(NavServer()->IsBold(), row.bServerBold) << row.nServer << "/" << row.nRepos;
    EXPECT_EQ(NavRepos()->IsBold(), row.bReposBold) << row.nServer << "/" << row.nRepos;
    EXPECT_EQ(pRepos->IsBold(), row.bReposBold) << row.nServer << "/" << row.nRepos;
  }
}

TEST_F(NavigationNodes, WithoutARepositoryNodeTheRepositoryItemIsBlankAndOffersNothing)
{
  // With 0/0 stored, an item that took its missing numbers as zero would match and turn bold. That
  // makes the IsBold check below a real one.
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
  // The loop would also pass if both nodes gave one constant answer. This true and the false after
  // it rule that out.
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
  // The server factory and CServerInfo::Add are given no database, so the test depends on db being
  // the one that GetDB returns.
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &db);
  CServerNodeFactory tServers;
  CNavRootNode* pRoot = static_cast<CNavRootNode*>(tServers.GetNavRootNode());
  EXPECT_EQ(pRoot->GetType(), NODE_TYPE_NAV_ROOT);
  EXPECT_EQ(pRoot->GetTreeTxt(), VCM::CString(L"Kolvex"));
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(pRoot->GetChildren().GetCount(), 0) << "no server registered";

  // Both registrations ask for ID 0 and are otherwise equal, yet two children are expected below,
  // so Add must neither merge nor refuse them.
  for (uint32_t nID : {0u, 0u})
  {
    VRM::CServerInfo info = Registration(nID);
    ASSERT_TRUE(info.Add());
  }
  pRoot->Refresh(0, true, false);
  ASSERT_EQ(pRoot->GetChildren().GetCount(), 2);
  EXPECT_EQ(pRoot->GetChildren()[0].GetType(), NODE_TYPE_NAV_CONNECTION);
  // The infos added in the loop are gone, so the first registration is read back from the database
  // to reach its node and, through that, its factory.
  VRM::CServerInfo first;
  ASSERT_TRUE(first.GetFirst());
  CConnectionNodeFactory* pFactory =
    static_cast<CConnectionNode*>(tServers.GetConnectionNode(first))->GetConnectionFactory();
  // The raw getter reports the slot as it is and makes no node, unlike GetNavConnectionNode. Only
  // the raw one can show below that the slot was emptied.
  ASSERT_NE(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw()), nullptr);
  EXPECT_EQ(static_cast<CNode*>(pRoot->GetChildren()[0]),
            static_cast<CNode*>(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw())));

  // pRoot and the children it listed must not be used after this. pFactory is not part of the
  // navigation tree and stays usable.
  pRoot->DoDelete();
  EXPECT_EQ(static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNodeRaw()), nullptr);
  // Made before the new top is refreshed, so that the comparison below shows the top taking up the
  // factory's existing node instead of making a second one.
  CNavConnectionNode* pNew = static_cast<CNavConnectionNode*>(pFactory->GetNavConnectionNode());
  ASSERT_NE(pNew, nullptr);
  CNavRootNode* pNewRoot = static_cast<CNavRootNode*>(tServers.GetNavRootNode());
  pNewRoot->Refresh(0, true, false);
  ASSERT_EQ(pNewRoot->GetChildren().GetCount(), 2);
  EXPECT_EQ(static_cast<CNode*>(pNewRoot->GetChildren()[0]), static_cast<CNode*>(pNew));
  EXPECT_EQ(pNewRoot->GetChildren()[0]->GetTreeTxt(), VCM::CString(L"127.0.0.1"));
  // Emptied here while db and home still exist.
  tServers.Empty();
}

// One row is both the seed for AddMapping and the expectation of the label test: pszLabel is never
// stored, only compared with the tree text.
struct TWorkspaceRow
{
  uint32_t nID;
  const wchar_t* pszName;
  const wchar_t* pszFriendly;
  // Each pair is a stream path followed by its local path.
  std::vector<std::pair<const wchar_t*, const wchar_t*>> aMaps;
  const wchar_t* pszLabel;
};

// Returns void because ASSERT_TRUE needs that. A failed add leaves only this helper, and the
// calling constructor carries on with its next row.
void AddMapping(VRM::CConnectDB& db, const TWorkspaceRow& seed)
{
  // Declared before the iterator, so that it is still in place when the iterator is destroyed.
  VRM::CConnectDBAutoAttach attach(&db);
  VDB::CIterator<VDB::TMappingRecord> it(db.GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = seed.nID;
  // The connection and repository numbers must equal those in the NavigationWorkspaces record, or
  // the rows would belong to another repository than the one whose branch is tested.
  row.ConnectionID = 1;
  row.ReposID = 1;
  row.StreamID = 7;
  row.Name = seed.pszName;
  row.FriendlyName = seed.pszFriendly;
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  for (const auto& map : seed.aMaps)
  {
    aStream.Add(VCM::CFilePath(map.first));
    aLocal.Add(VCM::CFilePath(map.second));
  }
  // The two arrays run in parallel: entry i of the stream paths belongs to entry i of the local
  // paths, which is why the loop adds to both each time.
  row.SetMultiPathEntries(aStream, aLocal);
  ASSERT_TRUE(it.Add(&row, false));
}

// Repository 1 of registration 1 with three workspaces, in ID order: one
// with a friendly name, a simple one and a multipath one with a long name.
const std::vector<TWorkspaceRow> WORKSPACES = {
  {2, L"ws-two", L"Mine", {{L"", L"/home/u/mine"}}, L"Mine"},
  {5, L"ws-five", L"", {{L"/", L"/home/u/simple"}}, L"/home/u/simple"},
  {9, L"projects/client/releases/2026/winter/main", L"", {{L"/src", L"/home/u/src"}, {L"/doc", L"/home/u/doc"}},
   L"projects/.../2026/winter/main"},
};

// No registration is given to m_tServer and the view has no proxy, so whatever the branch shows
// has to come from the rows in m_tDB.
class NavigationWorkspaces : public ::testing::Test
{
protected:
  NavigationWorkspaces() : m_tServer(nullptr)
  {
    for (const TWorkspaceRow& row : WORKSPACES)
      AddMapping(m_tDB, row);
    VDB::TUserReposRecord record;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    m_pRepos.reset(new CReposNodeFactory(&m_tServer, new VRO::CReposViewProxy(nullptr, record)));
  }

  // Asks the factory each time, so after the branch was deleted the next call returns a new one.
  // Pointers from earlier calls are not renewed.
  CNavWorkspacesNode* Branch() { return static_cast<CNavWorkspacesNode*>(m_pRepos->GetNavWorkspacesNode()); }
  // Only valid once Branch() has been refreshed and holds more than n children; the tests assert
  // the count first.
  CNavWorkspaceNode* Item(int n) { return static_cast<CNavWorkspaceNode*>(static_cast<CNode*>(Branch()->GetChildren()[n])); }

  TEST::CTempHome m_tHome;
  // Has to stand after m_tHome and before the factories, and the constructor body can already add
  // rows to it.
  VRM::CConnectDB m_tDB{VCM::CFilePath()};
  CConnectionNodeFactory m_tServer;
  std::unique_ptr<CReposNodeFactory> m_pRepos;
};

TEST_F(NavigationWorkspaces, TheBranchListsEachWorkspaceUnderItsLabel)
{
  ASSERT_EQ(VRM::CConnectDB::GetDB(), &m_tDB);
  CNavWorkspacesNode* pBranch = Branch();
  EXPECT_EQ(pBranch->GetType(), NODE_TYPE_NAV_WORKSPACES);
  EXPECT_EQ(pBranch->GetTreeTxt(), VCM::CString(L"Workspaces"));
  EXPECT_EQ(static_cast<int>(pBranch->GetTreeImage(false)), 5);
  EXPECT_FALSE(pBranch->IsBold());
  EXPECT_EQ(pBranch->GetListColCount(), 2);
  EXPECT_EQ(pBranch->GetListColHeader(0), VCM::CString(L"Workspace"));
  EXPECT_EQ(pBranch->GetListColHeader(1), VCM::CString(L"Stream"));
  EXPECT_TRUE(pBranch->GetListColHeader(2).empty());
  EXPECT_EQ(static_cast<CNavWorkspacesNode*>(m_pRepos->GetNavWorkspacesNode()), pBranch) << "kept";

  pBranch->Refresh(0, true, false);
  ASSERT_EQ(pBranch->GetChildren().GetCount(), static_cast<int>(WORKSPACES.size()));
  for (size_t i = 0; i < WORKSPACES.size(); ++i)
  {
    CNavWorkspaceNode* pItem = Item(static_cast<int>(i));
    EXPECT_EQ(pItem->GetType(), NODE_TYPE_NAV_WORKSPACE);
    // A friendly name comes first ("Mine"), then the local path of a workspace with a single
    // mapping, otherwise the name. The third name has 41 characters; replacing "client/releases"
    // with "..." gives 29, which fits the limit of 30 checked next, while keeping "releases" would
    // give 38.
    EXPECT_EQ(pItem->GetTreeTxt(), VCM::CString(WORKSPACES[i].pszLabel)) << WORKSPACES[i].nID;
    EXPECT_LE(pItem->GetTreeTxt().length(), 30u);
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(pItem->GetFolderNode());
    ASSERT_NE(pFolder, nullptr);
    EXPECT_TRUE(pFolder->IsTopLevelFolder());
    EXPECT_EQ(pFolder->GetMappingFactory()->GetWorkspace()->GetWorkspaceID(), WORKSPACES[i].nID);
    // Closes the circle from item to folder to factory and back, so the factory's slot holds the
    // listed item and not a second one.
    EXPECT_EQ(static_cast<CNavWorkspaceNode*>(pFolder->GetMappingFactory()->GetNavWorkspaceNode()), pItem);
  }
  // The second refresh must leave three children, not append another three.
  pBranch->Refresh(0, true, false);
  EXPECT_EQ(pBranch->GetChildren().GetCount(), static_cast<int>(WORKSPACES.size())) << "the same nodes again";
}

TEST_F(NavigationWorkspaces, TheTreeTextCountsChangesAtEveryCallAndTheRowShowsTheStream)
{
  Branch()->Refresh(0, true, false);
  ASSERT_GE(Branch()->GetChildren().GetCount(), 1);
  CNavWorkspaceNode* pItem = Item(0);
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(pItem->GetFolderNode());
  ASSERT_NE(pFolder, nullptr);
  struct
  {
    int nChanges;
    const wchar_t* pszText;
    // The zero rows follow non-zero ones, so a count or bold mark that stuck from the round before
    // would show.
    bool bBold;
  } const aRows[] = {{3, L"Mine (3)", true}, {0, L"Mine", false}, {12, L"Mine (12)", true}, {0, L"Mine", false}};
  for (const auto& row : aRows)
  {
    // Set on the folder only, with no refresh of the branch, so the item has to ask its folder at
    // each call.
    pFolder->SetChangesCount(row.nChanges);
    EXPECT_EQ(pItem->GetTreeTxt(), VCM::CString(row.pszText)) << row.nChanges;
    EXPECT_EQ(pItem->GetListColTxt(0), VCM::CString(row.pszText)) << row.nChanges;
    EXPECT_EQ(pItem->IsBold(), pFolder->IsBold()) << row.nChanges;
    EXPECT_EQ(pItem->IsBold(), row.bBold) << row.nChanges;
  }
  EXPECT_EQ(pFolder->GetStreamPath(), VCM::CString(L"ws-two")) << "the workspace's name";
  EXPECT_EQ(pItem->GetListColTxt(1), VCM::CString(L"ws-two"));
  EXPECT_TRUE(pItem->GetListColTxt(2).empty());
  for (bool bState : {false, true})
    EXPECT_EQ(pItem->GetTreeImage(bState), pFolder->GetTreeImage(bState)) << bState;
  EXPECT_EQ(static_cast<int>(pItem->GetTreeImage(false)), 5) << "a workspace root";
  for (unsigned int nID : {20001u, 20102u, 20300u})
  {
    EXPECT_EQ(pItem->OnTreeUpdateUI(nID), pFolder->OnTreeUpdateUI(nID)) << nID;
    EXPECT_EQ(pItem->OnListMultiUpdateUI(nID, VCM::CArray<CNodePtr>()),
              pFolder->OnListMultiUpdateUI(nID, VCM::CArray<CNodePtr>()))
      << nID;
  }
}

TEST(NavigationWorkspace, WithoutAFolderTheItemIsBlankAndOffersNothing)
{
  CNavWorkspaceNode tBlank(nullptr);
  EXPECT_EQ(static_cast<CMappingFolderNode*>(tBlank.GetFolderNode()), nullptr);
  EXPECT_TRUE(tBlank.GetTreeTxt().empty());
  EXPECT_EQ(static_cast<int>(tBlank.GetTreeImage(false)), 5);
  EXPECT_FALSE(tBlank.IsBold());
  EXPECT_EQ(tBlank.Sort(CNodePtr(), CNodePtr(), 0), -1);
  EXPECT_TRUE(tBlank.GetListColTxt(0).empty());
  EXPECT_TRUE(tBlank.GetListColTxt(1).empty());
  // The repository item answers true for this same ID, so the refusal here comes from the missing
  // folder.
  EXPECT_FALSE(tBlank.OnTreeUpdateUI(20001));
  EXPECT_FALSE(tBlank.OnTreeCmd(20001, CPerspectivePtr()));
  EXPECT_FALSE(tBlank.OnListMultiUpdateUI(20001, VCM::CArray<CNodePtr>()));
  EXPECT_FALSE(tBlank.OnListMultiCmd(20001, VCM::CArray<CNodePtr>(), CPerspectivePtr()));
}

// The workspaces' navigation nodes go with the branch that lists them.
TEST_F(NavigationWorkspaces, DeletingTheBranchLeavesNoStaleWorkspaceItem)
{
  Branch()->Refresh(0, true, false);
  ASSERT_EQ(Branch()->GetChildren().GetCount(), static_cast<int>(WORKSPACES.size()));
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(Item(0)->GetFolderNode());
  ASSERT_NE(pFolder, nullptr);
  // Fetched before the deletion, because the items go with the branch and could no longer lead to
  // it.
  CMappingNodeFactory* pFactory = pFolder->GetMappingFactory();
  Branch()->DoDelete();
  CNavWorkspacesNode* pNew = Branch();
  pNew->Refresh(0, true, false);
  ASSERT_EQ(pNew->GetChildren().GetCount(), static_cast<int>(WORKSPACES.size()));
  // The new branch has already been listed here, so the factory must return the very node that the
  // branch shows.
  EXPECT_EQ(static_cast<CNode*>(pNew->GetChildren()[0]), static_cast<CNode*>(static_cast<CNavWorkspaceNode*>(pFactory->GetNavWorkspaceNode())));
  EXPECT_EQ(pNew->GetChildren()[0]->GetTreeTxt(), VCM::CString(L"Mine"));
}

// The item keeps the folder it was made with; once the workspace factory
// has deleted that folder the item answers as one without.
TEST_F(NavigationWorkspaces, AFolderItsFactoryDeletedLeavesTheItemWithoutOne)
{
  Branch()->Refresh(0, true, false);
  ASSERT_GE(Branch()->GetChildren().GetCount(), 1);
  CNavWorkspaceNode* pItem = Item(0);
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(pItem->GetFolderNode());
  ASSERT_NE(pFolder, nullptr);
  pFolder->SetChangesCount(2);
  EXPECT_EQ(pItem->GetTreeTxt(), VCM::CString(L"Mine (2)"));
  // pFolder is dangling from here on; only the item is asked below.
  pFolder->GetMappingFactory()->RemoveNode(pFolder);
  // The count disappears but the label stays, unlike an item made with a null folder, whose text
  // is empty.
  EXPECT_EQ(pItem->GetTreeTxt(), VCM::CString(L"Mine"));
  EXPECT_FALSE(pItem->IsBold());
  EXPECT_EQ(static_cast<int>(pItem->GetTreeImage(false)), 5);
  EXPECT_EQ(pItem->Sort(CNodePtr(), CNodePtr(), 0), -1);
  EXPECT_TRUE(pItem->GetListColTxt(1).empty());
}

// A folder made again after the first was deleted is another node, even at
// the same address (where the allocator often puts it): the item stays
// without a folder rather than take it for the one it was made with.
TEST_F(NavigationWorkspaces, AFolderMadeAgainAfterItsDeletionIsAnotherNode)
{
  Branch()->Refresh(0, true, false);
  ASSERT_GE(Branch()->GetChildren().GetCount(), 1);
  CNavWorkspaceNode* pItem = Item(0);
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(pItem->GetFolderNode());
  ASSERT_NE(pFolder, nullptr);
  CMappingNodeFactory* pFactory = pFolder->GetMappingFactory();
  pFactory->RemoveNode(pFolder);
  // The factory makes a new folder for the same workspace, since the old one was removed.
  CMappingFolderNode* pAgain = static_cast<CMappingFolderNode*>(pFactory->GetMappingNode());
  ASSERT_NE(pAgain, nullptr);
  // If the item recognised its folder by address alone, a reused address would make it read "Mine
  // (3)" below.
  pAgain->SetChangesCount(3);
  EXPECT_EQ(pItem->GetTreeTxt(), VCM::CString(L"Mine")) << "the new folder's changes are not the item's";
  EXPECT_TRUE(pItem->GetListColTxt(1).empty());
  EXPECT_EQ(pItem->Sort(CNodePtr(), CNodePtr(), 0), -1);
}

} // namespace
} // namespace KOLVEX
