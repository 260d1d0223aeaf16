// A stream file's history of 10,000 revisions (each a changeset of its
// own, loaded by the local server) refreshed into its history node, rows
// and all, against one walk of the same history enumeration from its first
// entry to its last and its release: at most twice as long.

#include "BenchFileHistoryWalk.h"
#include "BenchFolder.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROHistoryItem.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t DEMO_DEV = 2;
const uint32_t REVISIONS = BENCH::IsSmokeRun() ? 300 : 10000;

// demo_dev's long.txt of that many revisions, and its history node.
class CLongFileHistory : public BENCH::CSharedSetting
{
public:
  CLongFileHistory() : m_tFolder("kvx-file-history")
  {
    BENCH::EnsureGuiToolkit();
    const std::string strFolder = m_tFolder.Path();
    if (strFolder.empty())
      return;
    {
      std::ofstream tList(strFolder + "/list");
      for (uint32_t n = 1; n <= REVISIONS; ++n)
      {
        const std::string strName = "v" + std::to_string(n) + ".txt";
        std::ofstream(strFolder + "/" + strName) << "revision " << n << "\n";
        tList << strName << "\n";
      }
    }
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", strFolder + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--load-history", std::to_string(DEMO_DEV) + ":long.txt:" + strFolder + "/list"},
      strFolder + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    VRW::TObjectInvokeRef<VRO::CReposView> online = m_tLogin.View()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = online.IsOk()
                                                    ? online->GetStreamFileEnum(DEMO_DEV, VCM::CString(), false, false)
                                                    : VRW::TObjectInvokeRef<VRO::CFileEnum>();
    VRO::CFileEnum::TEntry file;
    if (!files.IsOk() || !files->GetFileByName(L"long.txt", file))
      return;
    files->Release();
    m_nFileID = file.nID;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
  }

  VWX::CStreamFileHistoryNode* History() const
  {
    VWX::CStreamNode* pStream = m_pRepos ? static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV)) : nullptr;
    VWX::CStreamNodeFactory* pFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
    if (pFactory == nullptr || m_nFileID == 0)
      return nullptr;
    return static_cast<VWX::CStreamFileHistoryNode*>(static_cast<VWX::CNode*>(VWX::CNodePtr(
      pFactory->GetStreamFileHistoryNode(VCM::CFilePath(L"long.txt"), m_nFileID, static_cast<VWX::EImageId>(13)))));
  }
  uint32_t FileID() const { return m_nFileID; }
  VRO::CReposViewProxy* View() const { return m_tLogin.View(); }

private:
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  uint32_t m_nFileID = 0;
};

void FileHistoryNodeRefresh(benchmark::State& state)
{
  CLongFileHistory& setting = BENCH::Setting<CLongFileHistory>();
  VWX::CStreamFileHistoryNode* pHistory = setting.History();
  if (pHistory == nullptr)
  {
    state.SkipWithError("no server or no file");
    return;
  }
  for (auto _ : state)
    pHistory->Refresh(0, true, false);
  state.counters["rows"] = pHistory->GetChildren().GetCount();
  if (pHistory->GetChildren().GetCount() != static_cast<int>(REVISIONS))
    state.SkipWithError("the history came short");
}

void FileHistoryEnumWalk(benchmark::State& state)
{
  CLongFileHistory& setting = BENCH::Setting<CLongFileHistory>();
  if (setting.FileID() == 0)
  {
    state.SkipWithError("no server or no file");
    return;
  }
  int nEntries = 0;
  for (auto _ : state)
    nEntries = BENCH::WalkFileHistory(setting.View(), DEMO_DEV, setting.FileID());
  state.counters["entries"] = nEntries;
  if (nEntries != static_cast<int>(REVISIONS))
    state.SkipWithError("the history came short");
}

BENCHMARK(FileHistoryEnumWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(FileHistoryNodeRefresh)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("FileHistoryNodeRefresh/iterations:5", "FileHistoryEnumWalk/iterations:5", 2.0);
