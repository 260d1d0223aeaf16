// The repository's changeset list filtered by "change"
// (CReposView::EnumSubmittedChanges over 100,000 changesets) fetched afresh,
// its records walked and the list released in the client, against decoding
// the same record bytes from one buffer into the same records (at most 2x).
// Both count the client process's CPU time alone; what the walk pays beyond
// the decode is the receipt of the records: framing, routing, storage.

#include "BenchClientWalk.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceServer.h"
#include "VCMBuffer.h"
#include "VROChangeEnum.h"
#include "VRORecordCodec.h"
#include "VROReposView.h"
#include "kolvex/wire/WIREChangeRecords.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace BENCH {
namespace {

const size_t kChangesets = IsSmokeRun() ? 1000 : 100000;

VRW::TObjectInvokeRef<VRO::CChangeEnum> ListChanges(VRO::CReposViewProxy& view)
{
  VRW::TObjectInvokeRef<VRO::CReposView> online = view.GetReposViewOnline();
  if (!online.IsOk())
    return VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  return online->EnumSubmittedChanges(0, VRO::CReposView::SUBMITTED_ALL, 0, false, L"change");
}

// The server with the bulk changesets, and the records of one list written
// one after another into one buffer, as the wire carries each.
class CSetting : public CBenchServer
{
public:
  CSetting()
  {
    const std::string strBase = Home() + "/bench";
    mkdir(strBase.c_str(), 0700);
    if (!Start(strBase, {"--seed-changesets", "2:" + std::to_string(kChangesets) + ":1"}, std::chrono::seconds(300)))
      return;
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = ListChanges(View());
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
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
      VRO::CRecordCodec::Add(m_tRecords, record);
      ++m_nRecords;
    }
    if (changes.IsOk())
      changes->Release();
    // The seed's own changesets that hold the text come on top.
    m_bReady = m_nRecords >= kChangesets;
  }

  const VCM::CBuffer& Records() const { return m_tRecords; }
  size_t Count() const { return m_nRecords; }

private:
  VCM::CBuffer m_tRecords;
  size_t m_nRecords = 0;
};

CSetting& Changes()
{
  return Setting<CSetting>();
}

size_t WalkChanges(VRO::CChangeEnum& changes)
{
  size_t nWalked = 0;
  VRO::TChange change;
  for (bool b = changes.GetFirst(change); b; b = changes.GetNext(change))
    ++nWalked;
  return nWalked;
}

void ChangesetListFetchAndWalkInTheClient(benchmark::State& state)
{
  if (!Changes().Ready(state, "the list was not fetched whole"))
    return;
  TimeOnProcessClock(state, Changes().Count(), "the walk did not hand out every changeset", Nothing, [](TNothing) {
    return FetchWalkAndRelease([] { return ListChanges(Changes().View()); }, WalkChanges);
  });
}
BENCHMARK(ChangesetListFetchAndWalkInTheClient)->UseManualTime()->Unit(benchmark::kMillisecond);

// Into the record the enumeration makes of each, by its own conversion.
void ChangesetListDecodeFromOneBuffer(benchmark::State& state)
{
  if (!Changes().Ready(state, "the list was not fetched whole"))
    return;
  TimeOnProcessClock(
      state, Changes().Count(), "the buffer did not hold every changeset", [] { return Changes().Records(); },
      [](VCM::CBuffer& records) {
        size_t nDecoded = 0;
        while (records.GetUnreadSize() > 0)
        {
          WIRE::TChangesetSummaryRecord record;
          VRO::CRecordCodec::Get(records, record);
          VRO::TChange change;
          VRO::CChangeEnum::FromWire(record, change);
          ++nDecoded;
        }
        return nDecoded;
      });
}
BENCHMARK(ChangesetListDecodeFromOneBuffer)->UseManualTime()->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ChangesetListFetchAndWalkInTheClient/manual_time", "ChangesetListDecodeFromOneBuffer/manual_time",
                   2.0);

} // namespace
} // namespace BENCH
} // namespace KOLVEX
