// A fresh search of 100,000 issues for "needle" fetched and its 10,000
// results walked in the client, against decoding the same record bytes
// from one buffer (at most 2x). Both count the client process's CPU time
// alone: the server runs in a process of its own and its share of the
// search is measured by bench/server. What the walk pays beyond the
// decode is the receipt of the records: framing, routing, storage.

#include "BenchClientWalk.h"
#include "BenchRatio.h"
#include "BenchWorkspaceServer.h"
#include "VCMBuffer.h"
#include "VROIssueEnum.h"
#include "VROIssueRecordCodec.h"
#include "VROReposView.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace BENCH {
namespace {

constexpr size_t kNeedles = 10000;

VRW::TObjectInvokeRef<VRO::CIssueEnum> SearchNeedles(VRO::CReposViewProxy& view)
{
  VRW::TObjectInvokeRef<VRO::CReposView> online = view.GetReposViewOnline();
  if (!online.IsOk())
    return VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  return online->GetIssueSearchEnum(L"needle", false, VCM::CArray<unsigned int>());
}

// The seeded server, and the records of one search written one after
// another into one buffer, as the wire carries each.
class CSetting : public CBenchServer
{
public:
  CSetting()
  {
    const std::string strBase = Home() + "/issues";
    mkdir(strBase.c_str(), 0700);
    if (!Start(strBase, {"--seed-issues", "demo:100000"}, std::chrono::seconds(120)))
      return;
    VRW::TObjectInvokeRef<VRO::CIssueEnum> found = SearchNeedles(View());
    if (!found.IsOk() || static_cast<size_t>(found->GetCount()) != kNeedles)
      return;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool bFound = found->GetFirst(issue, nPosition); bFound; bFound = found->GetNext(issue, nPosition))
      VRO::CIssueRecordCodec::Add(m_tRecords, issue);
    m_bReady = true;
  }

  const VCM::CBuffer& Records() const { return m_tRecords; }

private:
  VCM::CBuffer m_tRecords;
};

CSetting& Issues()
{
  return Setting<CSetting>();
}

size_t WalkIssues(VRO::CIssueEnum& found)
{
  size_t nWalked = 0;
  VRO::TIssue issue;
  unsigned int nPosition = 0;
  for (bool bFound = found.GetFirst(issue, nPosition); bFound; bFound = found.GetNext(issue, nPosition))
    ++nWalked;
  return nWalked;
}

void IssueSearchFetchAndWalkInTheClient(benchmark::State& state)
{
  if (!Issues().Ready(state, "the seeded search did not list every needle"))
    return;
  TimeOnProcessClock(state, kNeedles, "the walk did not hand out every issue", Nothing, [](TNothing) {
    return FetchWalkAndRelease([] { return SearchNeedles(Issues().View()); }, WalkIssues);
  });
}
BENCHMARK(IssueSearchFetchAndWalkInTheClient)->UseManualTime()->Unit(benchmark::kMillisecond);

void IssueDecodeFromOneBuffer(benchmark::State& state)
{
  if (!Issues().Ready(state, "the seeded search did not list every needle"))
    return;
  TimeOnProcessClock(
      state, kNeedles, "the buffer did not hold every issue", [] { return Issues().Records(); },
      [](VCM::CBuffer& records) {
        size_t nDecoded = 0;
        while (records.GetUnreadSize() > 0)
        {
          VRO::TIssue issue;
          VRO::CIssueRecordCodec::Get(records, issue);
          ++nDecoded;
        }
        return nDecoded;
      });
}
BENCHMARK(IssueDecodeFromOneBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("IssueSearchFetchAndWalkInTheClient/manual_time", "IssueDecodeFromOneBuffer/manual_time", 2.0);

} // namespace
} // namespace BENCH
} // namespace KOLVEX
