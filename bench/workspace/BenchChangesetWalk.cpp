// Walking the 100,000 records of the repository's changeset list filtered
// by "change" (CReposView::EnumSubmittedChanges, fetched once before) in the
// client, against decoding the same records from one buffer into the same
// records: at most twice as long.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceServer.h"
#include "VROChangeEnum.h"
#include "VRORecordCodec.h"
#include "VROReposView.h"
#include "kolvex/wire/WIRERecordCodec.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t CHANGESETS = BENCH::IsSmokeRun() ? 1000 : 100000;

// The server with the bulk changesets, the list fetched whole, and the same
// records encoded into one buffer.
class CWalkSetting : public BENCH::CBenchServer
{
public:
  CWalkSetting()
  {
    const std::string strBase = Home() + "/bench";
    mkdir(strBase.c_str(), 0700);
    if (!Start(strBase, {"--seed-changesets", "2:" + std::to_string(CHANGESETS) + ":1"}, std::chrono::seconds(300)))
      return;
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_tView->GetReposViewOnline();
    if (!view.IsOk())
      return;
    m_tChanges = view->EnumSubmittedChanges(0, VRO::CReposView::SUBMITTED_ALL, 0, false, L"change");
    VRO::TChange change;
    WIRE::CWriter out(m_aBytes);
    for (bool b = m_tChanges.IsOk() && m_tChanges->GetFirst(change); b; b = m_tChanges->GetNext(change))
    {
      WIRE::TChangesetSummaryRecord record;
      record.id = change.nID;
      record.idText = change.pszID.ToUTF8String();
      record.description = change.pszDescription.ToUTF8String();
      record.time = static_cast<uint32_t>(change.oTimestamp.GetUTC());
      record.itemCount = change.nItemCount;
      record.streamId = change.nStreamID;
      record.refNo = change.nRefNo;
      record.clientName = change.pszClientName.ToUTF8String();
      WIRE::CRecordCodec::Put(out, record);
      ++m_nRecords;
    }
  }
  VRO::CChangeEnum* Changes() { return m_nRecords >= CHANGESETS ? m_tChanges.GetObject() : nullptr; }
  const std::vector<uint8_t>& Bytes() const { return m_aBytes; }
  size_t Records() const { return m_nRecords; }

private:
  VRW::TObjectInvokeRef<VRO::CChangeEnum> m_tChanges;
  std::vector<uint8_t> m_aBytes;
  size_t m_nRecords = 0;
};

void BM_ChangesetListWalk(benchmark::State& state)
{
  VRO::CChangeEnum* pChanges = BENCH::Setting<CWalkSetting>().Changes();
  if (pChanges == nullptr)
  {
    state.SkipWithError("the list was not fetched whole");
    return;
  }
  size_t nWalked = 0;
  for (auto _ : state)
  {
    nWalked = 0;
    VRO::TChange change;
    for (bool b = pChanges->GetFirst(change); b; b = pChanges->GetNext(change))
      ++nWalked;
    benchmark::DoNotOptimize(change);
  }
  state.counters["records"] = static_cast<double>(nWalked);
}

// The record each decoded value becomes, as the enumeration reads it.
void BM_ChangesetListDecode(benchmark::State& state)
{
  CWalkSetting& setting = BENCH::Setting<CWalkSetting>();
  if (setting.Changes() == nullptr)
  {
    state.SkipWithError("the list was not fetched whole");
    return;
  }
  size_t nDecoded = 0;
  for (auto _ : state)
  {
    WIRE::CReader in(setting.Bytes().data(), setting.Bytes().size());
    nDecoded = 0;
    VRO::TChange change;
    while (!in.AtEnd())
    {
      WIRE::TChangesetSummaryRecord record;
      WIRE::CRecordCodec::Get(in, record);
      change.nID = record.id;
      change.pszID = VRO::CRecordCodec::Text(record.idText);
      change.pszDescription = VRO::CRecordCodec::Text(record.description);
      change.oTimestamp = VCM::CTimestamp(record.time);
      change.nItemCount = record.itemCount;
      change.nStreamID = record.streamId;
      change.nRefNo = change.nServerRefNo = record.refNo;
      change.pszClientName = VRO::CRecordCodec::Text(record.clientName);
      ++nDecoded;
    }
    benchmark::DoNotOptimize(change);
  }
  state.counters["records"] = static_cast<double>(nDecoded);
}

BENCHMARK(BM_ChangesetListWalk)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));
BENCHMARK(BM_ChangesetListDecode)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_ChangesetListWalk/iterations:5", "BM_ChangesetListDecode/iterations:5", 2.0);
