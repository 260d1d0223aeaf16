// The snapshot of a 100,000-file stream with its content hashes
// (CFileHashEnum::GenerateFileHashes, every entry received) against the
// same stream listed by the workspace request 66 (every folder and file,
// in pages): at most twice as long.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceServer.h"
#include "VROFileHashEnum.h"
#include "VROReposView.h"
#include "VROWorkspaceCalls.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const int FILES = BENCH::IsSmokeRun() ? 2000 : 100000;
// demo_old: empty before the import.
const uint32_t STREAM = 7;

class CHashSetting : public BENCH::CBenchServer
{
public:
  CHashSetting()
  {
    const std::string strBase = Home() + "/bench";
    const std::string strTree = strBase + "/tree";
    mkdir(strBase.c_str(), 0700);
    mkdir(strTree.c_str(), 0700);
    // 20 files a folder, folders two deep below 50 top folders.
    for (int i = 0; i < FILES; ++i)
    {
      const std::string strTop = strTree + "/t" + std::to_string(i % 50);
      const std::string strFolder = strTop + "/d" + std::to_string(i / 1000);
      if (i < 50)
        mkdir(strTop.c_str(), 0700);
      mkdir(strFolder.c_str(), 0700);
      BENCH::WriteBytes(strFolder + "/f" + std::to_string(i) + ".txt", "file " + std::to_string(i) + "\n");
    }
    m_bReady = Start(strBase, {"--import", std::to_string(STREAM) + ":" + strTree}, std::chrono::seconds(600));
    // The server indexes a stream the first time it is asked for after a
    // new changeset: neither side of the ratio pays that.
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_bReady ? View().GetReposViewOnline() : nullptr;
    uint32_t nHead = 0;
    std::vector<WIRE::TFileItemRecord> aItems;
    m_bReady = view.IsOk() && VRO::CWorkspaceCalls(*view.GetObject()).ChangesSince(STREAM, 0, nHead, aItems) == 0;
  }
};

void BM_FileHashesGenerate(benchmark::State& state)
{
  CHashSetting& setting = BENCH::Setting<CHashSetting>();
  if (!setting.Ready(state, "the server did not start with the import"))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View().GetReposViewOnline();
  int nEntries = 0;
  for (auto _ : state)
  {
    VCM::CArray<VRO::TFileHashInfo> list;
    VRW::TObjectInvokeRef<VRO::CFileHashEnum> hashes = view->GetFileHashEnum();
    if (!hashes.IsOk() || hashes->GenerateFileHashes(STREAM, 0, L"", &list) != 0)
    {
      state.SkipWithError("the snapshot was refused");
      return;
    }
    hashes->Release();
    nEntries = list.GetSize();
  }
  state.counters["entries"] = nEntries;
  if (nEntries < FILES)
    state.SkipWithError("not every file was listed");
}

void BM_FileHashesListing66(benchmark::State& state)
{
  CHashSetting& setting = BENCH::Setting<CHashSetting>();
  if (!setting.Ready(state, "the server did not start with the import"))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View().GetReposViewOnline();
  size_t nItems = 0;
  for (auto _ : state)
  {
    uint32_t nHead = 0;
    std::vector<WIRE::TFileItemRecord> aItems;
    if (VRO::CWorkspaceCalls(*view.GetObject()).ChangesSince(STREAM, 0, nHead, aItems) != 0)
    {
      state.SkipWithError("the listing was refused");
      return;
    }
    nItems = aItems.size();
  }
  state.counters["entries"] = static_cast<double>(nItems);
}

BENCHMARK(BM_FileHashesGenerate)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_FileHashesListing66)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_FileHashesGenerate/iterations:5", "BM_FileHashesListing66/iterations:5", 2.0);
