// The bold test of a repository in the navigation tree, which reads the
// last repository from the options at every repaint: 1,000 of them against
// 1,000 stat() calls of the options file, the least a read that notices a
// changed file can do.

#include "BenchRatio.h"
#include "BenchRunFolder.h"

#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXNavReposNode.h"
#include "VWXReposNodeFactory.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace KOLVEX;

const int CALLS = 1000;

// A home of its own (never the user's) whose options name server 1 and
// repository 1 as the last, and the navigation node of that repository.
struct TNavRepos
{
  std::string strHome;
  std::string strOldHome;
  std::unique_ptr<VWX::CConnectionNodeFactory> pServer;
  std::unique_ptr<VWX::CReposNodeFactory> pRepos;
  VWX::CNavReposNode* pNode = nullptr;
  std::string strOptions;

  TNavRepos() : strHome(MakeDir())
  {
    const char* pszHome = std::getenv("HOME");
    strOldHome = pszHome != nullptr ? pszHome : "";
    ::setenv("HOME", strHome.c_str(), 1);
    VRO::COptionsConfig().SetPspLastRepository(1, 1);
    strOptions = VRO::COptionsConfig::GetOptionsPath().utf8_string();
    // Older than a clock tick of file times: a settled file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    VRM::CServerInfo info;
    info.SetServer(L"127.0.0.1");
    info.SetConnectionID(1);
    info.SetConnectionAccess(VWX::CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
    pServer.reset(new VWX::CConnectionNodeFactory(nullptr));
    pServer->GetConnectionNode(info);
    VDB::TUserReposRecord record;
    record.ReposID = 1;
    record.ReposName = L"demo";
    pRepos.reset(new VWX::CReposNodeFactory(pServer.get(), new VRO::CReposViewProxy(pServer->GetConnection(), record)));
    pNode = static_cast<VWX::CNavReposNode*>(pRepos->GetNavReposNode());
  }
  ~TNavRepos()
  {
    pRepos.reset();
    pServer.reset();
    ::setenv("HOME", strOldHome.c_str(), 1);
    std::error_code error;
    std::filesystem::remove_all(strHome, error);
  }
  static std::string MakeDir()
  {
    std::string strTemplatePath = KOLVEX::BENCH::CBenchRunFolder::Template("kolvex-bench");
    char* szTemplate = strTemplatePath.data();
    return ::mkdtemp(szTemplate) != nullptr ? szTemplate : std::string("/nonexistent/kolvex-bench");
  }
};

TNavRepos& NavRepos()
{
  static TNavRepos s_tNavRepos;
  return s_tNavRepos;
}

void NavReposIsBold(benchmark::State& state)
{
  TNavRepos& tNav = NavRepos();
  int nBold = 0;
  for (auto _ : state)
  {
    for (int i = 0; i < CALLS; ++i)
      nBold += tNav.pNode->IsBold() ? 1 : 0;
    benchmark::DoNotOptimize(nBold);
  }
  if (nBold == 0)
    state.SkipWithError("the repository is not bold");
}
BENCHMARK(NavReposIsBold)->Unit(benchmark::kMicrosecond);

void StatTheOptionsFile(benchmark::State& state)
{
  TNavRepos& tNav = NavRepos();
  int nFound = 0;
  for (auto _ : state)
  {
    for (int i = 0; i < CALLS; ++i)
    {
      struct stat tInfo;
      nFound += ::stat(tNav.strOptions.c_str(), &tInfo) == 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(nFound);
  }
  if (nFound == 0)
    state.SkipWithError("no options file");
}
BENCHMARK(StatTheOptionsFile)->Unit(benchmark::kMicrosecond);

} // namespace

KOLVEX_BENCH_RATIO("NavReposIsBold", "StatTheOptionsFile", 3.0);
