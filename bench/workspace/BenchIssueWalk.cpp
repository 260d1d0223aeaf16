// Walking the 10,000 issues a search of 100,000 finds, in the client, once
// the enumeration holds them, against decoding the same records from one
// buffer (at most 2x): the walk hands out what the fetch decoded and
// neither asks the server again nor slows with the count.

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

constexpr int kNeedles = 10000;

// The seeded server, the search's enumeration fetched once, and the same
// records written one after another into one buffer.
class CSetting : public CBenchServer
{
public:
  CSetting()
  {
    const std::string strBase = Home() + "/issues";
    mkdir(strBase.c_str(), 0700);
    if (!Start(strBase, {"--seed-issues", "demo:100000"}, std::chrono::seconds(120)))
      return;
    VRW::TObjectInvokeRef<VRO::CReposView> view = View().GetReposViewOnline();
    if (!view.IsOk())
      return;
    m_tFound = view->GetIssueSearchEnum(L"needle", false, VCM::CArray<unsigned int>());
    if (!m_tFound.IsOk() || m_tFound->GetCount() != kNeedles)
      return;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool bFound = m_tFound->GetFirst(issue, nPosition); bFound; bFound = m_tFound->GetNext(issue, nPosition))
      VRO::CIssueRecordCodec::Add(m_tRecords, issue);
    m_bReady = true;
  }

  VRO::CIssueEnum& Found() { return *m_tFound.GetObject(); }
  const VCM::CBuffer& Records() const { return m_tRecords; }

private:
  VRW::TObjectInvokeRef<VRO::CIssueEnum> m_tFound;
  VCM::CBuffer m_tRecords;
};

CSetting& Issues()
{
  return Setting<CSetting>();
}

void IssueWalkInTheClient(benchmark::State& state)
{
  if (!Issues().IsReady())
  {
    state.SkipWithError("the seeded search did not list every needle");
    return;
  }
  for (auto _ : state)
  {
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    int nWalked = 0;
    for (bool bFound = Issues().Found().GetFirst(issue, nPosition); bFound;
         bFound = Issues().Found().GetNext(issue, nPosition))
      ++nWalked;
    benchmark::DoNotOptimize(nWalked);
    if (nWalked != kNeedles)
      state.SkipWithError("the walk did not hand out every issue");
  }
}
BENCHMARK(IssueWalkInTheClient)->Unit(benchmark::kMillisecond);

void IssueDecodeFromOneBuffer(benchmark::State& state)
{
  if (!Issues().IsReady())
  {
    state.SkipWithError("the seeded search did not list every needle");
    return;
  }
  for (auto _ : state)
  {
    VCM::CBuffer records = Issues().Records();
    int nDecoded = 0;
    while (records.GetUnreadSize() > 0)
    {
      VRO::TIssue issue;
      VRO::CIssueRecordCodec::Get(records, issue);
      ++nDecoded;
    }
    benchmark::DoNotOptimize(nDecoded);
    if (nDecoded != kNeedles)
      state.SkipWithError("the buffer did not hold every issue");
  }
}
BENCHMARK(IssueDecodeFromOneBuffer)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("IssueWalkInTheClient", "IssueDecodeFromOneBuffer", 2.0);

} // namespace
} // namespace BENCH
} // namespace KOLVEX
