// Attachments through the pending edit against the local server: adding
// one of 100 MiB of random bytes and committing it, and downloading it,
// each against sending the same bytes over one loopback TCP connection to
// a file (at most 1.5x each). The contents travel in pieces, so the
// client's peak memory may grow by 32 MiB at most meanwhile.

#include "BenchLoopback.h"
#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VROIssueFilePendingEnum.h"
#include "VROReposView.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace KOLVEX {
namespace BENCH {
namespace {

const size_t FILE_SIZE = IsSmokeRun() ? 4u << 20 : 100u << 20;
const uint32_t BUG_1 = 1;

long PeakRSSKiB()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

VCM::CString Wide(const std::string& strPath)
{
  return VCM::CString(strPath.c_str(), wxConvUTF8);
}

// The server with A's BUG-1 and the random file beside it.
class CSetting : public CBenchServer
{
public:
  CSetting()
  {
    m_strBase = Home() + "/files";
    mkdir(m_strBase.c_str(), 0700);
    WriteRandomFile(Source(), FILE_SIZE, 7);
    m_bReady = Start(m_strBase, {"--seed-issues", "demo:1:A"}, std::chrono::seconds(120));
  }

  std::string Source() const { return m_strBase + "/source.bin"; }
  std::string Target() const { return m_strBase + "/target.bin"; }

  // One edit that adds the file to BUG-1 and commits it; its ID, 0 on failure.
  uint32_t AddAndCommit(int nRun)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = View().GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum> files =
      view.IsOk() ? view->GetIssueFileEnum(false) : VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum>();
    if (!files.IsOk() || files->BeginPending() != 0)
      return 0;
    VRO::TIssueFile file;
    file.nIssueId = BUG_1;
    file.strName = Wide("large" + std::to_string(nRun) + ".bin");
    file.strFileType = L"application/octet-stream";
    const bool bOk = files->AddPending(file) == 0 && files->UpdateFileDataPending(file.nId, Wide(Source()), 4) == 0 &&
                     files->CommitPending(BUG_1) == 0;
    files->Release();
    return bOk ? file.nId : 0;
  }

private:
  std::string m_strBase;
};

CSetting& Files()
{
  return Setting<CSetting>();
}

void CheckGrowth(benchmark::State& state, long nStartKiB)
{
  const double dGrowthMiB = static_cast<double>(PeakRSSKiB() - nStartKiB) / 1024.0;
  state.counters["peak_rss_growth_MiB"] = dGrowthMiB;
  if (dGrowthMiB > 32.0)
    state.SkipWithError("the client's peak memory grew by more than 32 MiB");
}

void BM_AttachmentAddAndCommit(benchmark::State& state)
{
  CSetting& setting = Files();
  if (!setting.Ready(state, "the local server did not log the bench in"))
    return;
  const long nStartKiB = PeakRSSKiB();
  int nRun = 0;
  for (auto _ : state)
    if (setting.AddAndCommit(nRun++) == 0)
    {
      state.SkipWithError("the commit failed");
      return;
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_SIZE));
  CheckGrowth(state, nStartKiB);
}

void BM_AttachmentDownload(benchmark::State& state)
{
  CSetting& setting = Files();
  if (!setting.Ready(state, "the local server did not log the bench in"))
    return;
  const uint32_t nId = setting.AddAndCommit(-1);
  VRW::TObjectInvokeRef<VRO::CReposView> view = setting.View().GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum> files =
    view.IsOk() ? view->GetIssueFileEnum(false) : VRW::TObjectInvokeRef<VRO::CIssueFilePendingEnum>();
  if (nId == 0 || !files.IsOk() || files->BeginPending() != 0)
  {
    state.SkipWithError("the attachment could not be stored");
    return;
  }
  const long nStartKiB = PeakRSSKiB();
  for (auto _ : state)
    if (files->DownloadFileData(nId, Wide(setting.Target()), 4) != 0)
    {
      state.SkipWithError("the download failed");
      break;
    }
  files->Release();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_SIZE));
  CheckGrowth(state, nStartKiB);
}

// The same bytes over one loopback connection into a file.
void BM_AttachmentRawLoopback(benchmark::State& state)
{
  CSetting& setting = Files();
  for (auto _ : state)
    LoopbackCopy(setting.Source(), setting.Target());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_SIZE));
}

BENCHMARK(BM_AttachmentAddAndCommit)->Unit(benchmark::kMillisecond)->Iterations(SmokeOr(2));
BENCHMARK(BM_AttachmentDownload)->Unit(benchmark::kMillisecond)->Iterations(SmokeOr(2));
BENCHMARK(BM_AttachmentRawLoopback)->Unit(benchmark::kMillisecond)->Iterations(SmokeOr(2));

} // namespace
} // namespace BENCH
} // namespace KOLVEX

KOLVEX_BENCH_RATIO("BM_AttachmentAddAndCommit/iterations:2", "BM_AttachmentRawLoopback/iterations:2", 1.5);
KOLVEX_BENCH_RATIO("BM_AttachmentDownload/iterations:2", "BM_AttachmentRawLoopback/iterations:2", 1.5);
