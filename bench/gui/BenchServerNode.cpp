// The second refresh of a server node whose registration lists 2,000
// repositories: each repository's node comes from the factory's cache and
// the child list is merged into the one of the first refresh. Measured
// against walking the proxy's views with one sorted-array lookup each, the
// least a refresh that finds every child again can do.

#include "BenchRatio.h"
#include "BenchRunFolder.h"

#include "VCMArray.h"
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace KOLVEX;
using VWX::CNode;
using VWX::CNodePtr;

const int REPOSITORIES = 2000;
const uint32_t CONNECTION_ID = 1;

// A connection database of its own (in a directory removed at exit, never
// the user's) holding the registration's repositories, a server node over it
// and one refresh done: what a second refresh starts from.
struct TServer
{
  std::string strDir;
  std::unique_ptr<VRM::CConnectDB> pDB;
  std::unique_ptr<VWX::CConnectionNodeFactory> pFactory;
  VWX::CConnectionNode* pNode = nullptr;
  std::vector<std::pair<uint32_t, CNode*>> aSorted;

  TServer()
    : strDir(MakeDir()), pDB(new VRM::CConnectDB(VCM::CFilePath(wxString::FromUTF8(strDir + "/connections.db"))))
  {
    if (!pDB->GetOpenError().empty())
      return;
    {
      VRM::CConnectDBAutoAttach attach(pDB.get());
      VDB::CTransaction transaction(pDB.get(), 60000);
      {
        VDB::CIterator<VDB::TUserReposRecord> it(pDB->GetUserReposTable(), 0, &transaction);
        for (int i = 0; i < REPOSITORIES; ++i)
        {
          VDB::TUserReposRecord record;
          record.ConnectionID = CONNECTION_ID;
          record.ReposID = static_cast<uint32_t>(i + 1);
          record.ReposName.DoFormatUnicode(L"repository %05d", (i * 7919) % REPOSITORIES);
          it.Add(&record, false);
        }
      }
      transaction.Commit();
    }
    VRM::CServerInfo info;
    info.SetServer(L"127.0.0.1");
    info.SetConnectionID(CONNECTION_ID);
    // Rights known: the refresh starts no connect.
    info.SetConnectionAccess(VWX::CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
    pFactory.reset(new VWX::CConnectionNodeFactory(nullptr));
    pNode = static_cast<VWX::CConnectionNode*>(pFactory->GetConnectionNode(info));
    pNode->Refresh(0, true, false);
    for (int i = 0; i < pNode->GetChildren().GetCount(); ++i)
    {
      CNode* pChild = pNode->GetChildren()[i];
      aSorted.emplace_back(static_cast<VWX::CReposNode*>(pChild)->GetFactory()->GetReposView()->GetReposID(), pChild);
    }
    std::sort(aSorted.begin(), aSorted.end());
  }
  ~TServer()
  {
    pFactory.reset();
    pDB.reset();
    std::error_code error;
    std::filesystem::remove_all(strDir, error);
  }
  static std::string MakeDir()
  {
    std::string strTemplatePath = KOLVEX::BENCH::CBenchRunFolder::Template("kolvex-bench");
    char* szTemplate = strTemplatePath.data();
    // Without a directory of its own the store fails to open: never the user's.
    return ::mkdtemp(szTemplate) != nullptr ? szTemplate : std::string("/nonexistent/kolvex-bench");
  }
  VRM::CConnectionProxy* Proxy() const { return pNode->GetConnection(); }
};

TServer& Server()
{
  static TServer s_tServer;
  return s_tServer;
}

void SecondRefreshOfAServerNode(benchmark::State& state)
{
  TServer& tServer = Server();
  if (!tServer.pDB->GetOpenError().empty())
  {
    state.SkipWithError("no connection database");
    return;
  }
  for (auto _ : state)
  {
    tServer.pNode->Refresh(0, true, false);
    benchmark::DoNotOptimize(tServer.pNode->GetChildren().GetCount());
  }
  if (tServer.pNode->GetChildren().GetCount() != REPOSITORIES)
    state.SkipWithError("the node does not list every repository");
}
BENCHMARK(SecondRefreshOfAServerNode)->Unit(benchmark::kMicrosecond);

void WalkTheViewsWithOneLookupEach(benchmark::State& state)
{
  TServer& tServer = Server();
  if (!tServer.pDB->GetOpenError().empty())
  {
    state.SkipWithError("no connection database");
    return;
  }
  std::vector<CNode*> aFound;
  aFound.reserve(REPOSITORIES);
  for (auto _ : state)
  {
    aFound.clear();
    VRO::CReposViewProxy* pView = nullptr;
    unsigned int nPosition = 0;
    for (bool b = tServer.Proxy()->GetFirstRepos(pView, nPosition); b;
         b = tServer.Proxy()->GetNextRepos(pView, nPosition))
    {
      const uint32_t nID = pView->GetReposID();
      auto it = std::lower_bound(tServer.aSorted.begin(), tServer.aSorted.end(), std::make_pair(nID, nullptr),
                                 [](const std::pair<uint32_t, CNode*>& a,
                                    const std::pair<uint32_t, std::nullptr_t>& b) { return a.first < b.first; });
      if (it != tServer.aSorted.end() && it->first == nID)
        aFound.push_back(it->second);
    }
    benchmark::DoNotOptimize(aFound.data());
  }
  if (aFound.size() != static_cast<size_t>(REPOSITORIES))
    state.SkipWithError("the walk missed a repository");
}
BENCHMARK(WalkTheViewsWithOneLookupEach)->Unit(benchmark::kMicrosecond);

} // namespace

KOLVEX_BENCH_RATIO("SecondRefreshOfAServerNode", "WalkTheViewsWithOneLookupEach", 3.0);
