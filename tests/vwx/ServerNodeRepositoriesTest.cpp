// A server node's repository children over its registration's stored
// repositories: a refresh finds each repository's node again through its
// factory, wherever the repository's view now stands in the proxy's walk,
// and a factory that left the connection factory is never found again.

#include "TempDir.h"
#include "VCMFilePath.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXNodePtr.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

const uint32_t CONNECTION_ID = 1;

class ServerNodeRepositoriesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_pDB = std::make_unique<VRM::CConnectDB>(VCM::CFilePath(m_tDir.File("connections.db")));
    ASSERT_TRUE(m_pDB->GetOpenError().empty());
    // Listed by name: 3, 1, 2.
    Store({{1, L"beta"}, {2, L"gamma"}, {3, L"alpha"}}, false);
    VRM::CServerInfo info;
    info.SetServer(L"127.0.0.1");
    info.SetConnectionID(CONNECTION_ID);
    // Rights known: a refresh starts no connect.
    info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
    m_pFactory = std::make_unique<CConnectionNodeFactory>(nullptr);
    m_pNode = static_cast<CConnectionNode*>(m_pFactory->GetConnectionNode(info));
    ASSERT_NE(m_pNode, nullptr);
  }
  void TearDown() override
  {
    m_pFactory.reset();
    m_pDB.reset();
  }

  // The registration's repositories as the server last sent them.
  void Store(const std::vector<std::pair<uint32_t, const wchar_t*>>& aRepos, bool bReplace)
  {
    VRM::CConnectDBAutoAttach attach(m_pDB.get());
    VDB::CTransaction transaction(m_pDB.get(), 60000);
    {
      VDB::CIterator<VDB::TUserReposRecord> it(m_pDB->GetUserReposTable(), 0, &transaction);
      for (const auto& repos : aRepos)
      {
        VDB::TUserReposRecord record;
        record.ConnectionID = CONNECTION_ID;
        record.ReposID = repos.first;
        record.ReposName = repos.second;
        ASSERT_TRUE(bReplace ? it.Update(&record, false) : it.Add(&record, false));
      }
    }
    transaction.Commit();
    if (m_pNode != nullptr)
      m_pNode->GetConnection()->NtfReposChange();
  }

  // Each child's repository ID and node, in the order shown; every child
  // is checked to be the node of its own view's repository.
  std::vector<std::pair<uint32_t, CNode*>> Refreshed()
  {
    m_pNode->Refresh(0, true, false);
    std::vector<std::pair<uint32_t, CNode*>> aShown;
    for (int i = 0; i < m_pNode->GetChildren().GetCount(); ++i)
    {
      CNode* pChild = m_pNode->GetChildren()[i];
      CReposNode* pRepos = static_cast<CReposNode*>(pChild);
      const uint32_t nID = pRepos->GetFactory()->GetReposView()->GetReposID();
      VRO::CReposViewProxy* pView = nullptr;
      EXPECT_TRUE(m_pNode->GetConnection()->GetReposByID(nID, pView));
      EXPECT_EQ(pRepos->GetFactory()->GetReposView(), pView) << "repository " << nID;
      aShown.emplace_back(nID, pChild);
    }
    return aShown;
  }

  static std::vector<uint32_t> IDs(const std::vector<std::pair<uint32_t, CNode*>>& aShown)
  {
    std::vector<uint32_t> aIDs;
    for (const auto& shown : aShown)
      aIDs.push_back(shown.first);
    return aIDs;
  }
  static std::map<uint32_t, CNode*> NodesByID(const std::vector<std::pair<uint32_t, CNode*>>& aShown)
  {
    return std::map<uint32_t, CNode*>(aShown.begin(), aShown.end());
  }

  TEST::CTempDir m_tDir;
  std::unique_ptr<VRM::CConnectDB> m_pDB;
  std::unique_ptr<CConnectionNodeFactory> m_pFactory;
  CConnectionNode* m_pNode = nullptr;
};

TEST_F(ServerNodeRepositoriesTest, EachRepositoryKeepsItsNodeWhereverItsViewNowStands)
{
  const auto aFirst = Refreshed();
  ASSERT_EQ(IDs(aFirst), (std::vector<uint32_t>{3, 1, 2}));
  EXPECT_EQ(NodesByID(Refreshed()), NodesByID(aFirst)) << "the same walk again";

  // Renamed, the repositories come in another order: each position of the
  // walk now holds another repository than at the last refresh.
  Store({{1, L"zeta"}, {3, L"omega"}}, true);
  const auto aMoved = Refreshed();
  EXPECT_EQ(IDs(aMoved), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_EQ(NodesByID(aMoved), NodesByID(aFirst));
}

TEST_F(ServerNodeRepositoriesTest, AFactoryThatLeftTheConnectionFactoryIsNotFoundAgain)
{
  const auto aFirst = Refreshed();
  ASSERT_EQ(aFirst.size(), 3u);
  CReposNodeFactory* pGone = static_cast<CReposNode*>(aFirst[1].second)->GetFactory();
  m_pFactory->RemoveReposFactory(pGone);

  const auto aAfter = Refreshed();
  ASSERT_EQ(IDs(aAfter), IDs(aFirst));
  EXPECT_NE(static_cast<CReposNode*>(aAfter[1].second)->GetFactory(), pGone);
  EXPECT_EQ(aAfter[0].second, aFirst[0].second);
  EXPECT_EQ(aAfter[2].second, aFirst[2].second);
}

} // namespace
} // namespace KOLVEX
