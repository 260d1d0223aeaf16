// The new workspace sheet's two loads. Its proposal of a folder, with 2,000
// workspaces recorded and 100 of them at the proposal and its suffixes,
// against one read of the mapping table: the rows are read once per
// proposal, not once per candidate, so at most three times as long. The
// Streams page is measured with the stream nodes it shows
// (BenchStreamsNodes.cpp).

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VWXRecordedWorkspaces.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace KOLVEX;

const int RECORDED = 2000;
const int AT_PROPOSAL = 100;
const wchar_t PROPOSAL[] = L"/bench/kolvex-workspaces/demo/dev";

// The rows go into the client's own connection database once: 1,900
// elsewhere, then the proposal and its suffixes -1 to -99.
bool RecordWorkspaces()
{
  static const bool s_bDone = [] {
    VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
    if (pDB == nullptr)
      return false;
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CTransaction transaction(pDB, 60000);
    VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, &transaction);
    for (int i = 0; i < RECORDED; ++i)
    {
      VDB::TMappingRecord row;
      // Above the workspaces other benchmarks of the run have registered
      // in the same database.
      row.MappingID = static_cast<uint32_t>(1000000 + i + 1);
      row.ConnectionID = 1;
      row.ReposID = 1;
      row.StreamID = 2;
      const int nAt = i - (RECORDED - AT_PROPOSAL);
      wxString strLocal = wxString::Format(L"/bench/elsewhere/w%d", i);
      if (nAt == 0)
        strLocal = PROPOSAL;
      else if (nAt > 0)
        strLocal = wxString::Format(L"%s-%d", PROPOSAL, nAt);
      VCM::CArray<VCM::CFilePath> aStream, aLocal;
      aStream.Add(VCM::CFilePath());
      aLocal.Add(VCM::CFilePath(strLocal));
      row.SetMultiPathEntries(aStream, aLocal);
      it.Add(&row, false);
    }
    it.Close();
    transaction.Commit();
    return true;
  }();
  return s_bDone;
}

void MappingTableRead(benchmark::State& state)
{
  BENCH::EnsureGuiToolkit();
  if (!RecordWorkspaces())
    return state.SkipWithError("no connection database");
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  for (auto _ : state)
  {
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
    VDB::TMappingRecord row;
    VCM::CString strLocal;
    int nFolders = 0;
    for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
      nFolders += row.PathMaps.GetString(1, strLocal) ? 1 : 0;
    if (nFolders < RECORDED)
      state.SkipWithError("the read missed rows");
  }
}
BENCHMARK(MappingTableRead)->Unit(benchmark::kMillisecond);

void WorkspaceFolderProposal(benchmark::State& state)
{
  BENCH::EnsureGuiToolkit();
  if (!RecordWorkspaces())
    return state.SkipWithError("no connection database");
  VCM::CString strName;
  for (auto _ : state)
  {
    VCM::CFilePath path{wxString(PROPOSAL)};
    strName = L"dev";
    VWX::CRecordedWorkspaces().CheckPathIsUnique(path, strName);
    benchmark::DoNotOptimize(path);
  }
  if (strName != VCM::CString(L"dev-100"))
    state.SkipWithError("the proposal did not pass the hundred folders in use");
}
BENCHMARK(WorkspaceFolderProposal)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("WorkspaceFolderProposal", "MappingTableRead", 3.0);
