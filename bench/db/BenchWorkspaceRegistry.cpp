// The workspace registry of a client with 10,000 workspaces: the checks a
// new workspace passes (its folder no other workspace's, its maps valid)
// and a walk of every workspace, against one read of the mapping rows
// through the table iterator.

#include "BenchRatio.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int WORKSPACE_COUNT = 10000;

// One connection database of 10,000 workspaces of one registration and
// repository, removed at exit.
class CRegistryFile
{
public:
  CRegistryFile()
  {
    char szTemplate[] = "/tmp/kolvex-bench-XXXXXX";
    m_strDir = ::mkdtemp(szTemplate) != nullptr ? szTemplate : "/tmp";
    m_pDB = std::make_unique<VRM::CConnectDB>(VCM::CFilePath(wxString::FromUTF8(m_strDir + "/connections.db")));
    VRM::CConnectDBAutoAttach attach(m_pDB.get());
    VDB::CTransaction transaction(m_pDB.get(), 60000);
    VDB::CIterator<VDB::TMappingRecord> it(m_pDB->GetMappingTable(), 0, &transaction);
    for (int i = 0; i < WORKSPACE_COUNT; ++i)
    {
      VDB::TMappingRecord row;
      // Counts from 1, so the rows have the IDs 1 to 10,000.
      row.MappingID = static_cast<uint32_t>(i + 1);
      // These two values are repeated in the view's record below and in the filter of
      // MappingRowsRead; if they part, the benchmarks' row counts no longer hold.
      row.ConnectionID = 1;
      row.ReposID = 1;
      row.StreamID = 2;
      row.StreamPath = L"/demo/demo_dev";
      row.Name = wxString::Format(L"workspace %d", i);
      // Each workspace has one map, from an empty stream path to a folder of its own: row 7 gets
      // "/workspaces/w7" under the temporary directory. The folders are only named here, not made.
      VCM::CArray<VCM::CFilePath> aStream;
      aStream.Add(VCM::CFilePath());
      VCM::CArray<VCM::CFilePath> aLocal;
      aLocal.Add(VCM::CFilePath(wxString::FromUTF8(m_strDir) + wxString::Format(L"/workspaces/w%d", i)));
      row.SetMultiPathEntries(aStream, aLocal);
      it.Add(&row, false);
    }
    // The iterator works inside the transaction, so it is closed before the commit.
    it.Close();
    transaction.Commit();
    VDB::TUserReposRecord record;
    record.ConnectionID = 1;
    record.ReposID = 1;
    record.ReposName = L"demo";
    // Made after the commit, so that the rows are there for whatever the view reads.
    m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(nullptr, record));
  }
  ~CRegistryFile()
  {
    // Members would be destroyed only after this body, with the directory already gone. So the
    // view is released first, then the database, and the files go last.
    m_tView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    m_pDB.reset();
    std::error_code error;
    std::filesystem::remove_all(m_strDir, error);
  }

  VRM::CConnectDB& GetDB() { return *m_pDB; }
  VRO::CWorkspaceEnum& Workspaces() { return *m_tView->GetWorkspaceEnum(); }
  const std::string& GetDir() const { return m_strDir; }

private:
  std::string m_strDir;
  std::unique_ptr<VRM::CConnectDB> m_pDB;
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_tView;
};

CRegistryFile& RegistryFile()
{
  // One registry serves all the benchmarks and their repeated runs; the first to ask for it pays
  // for the 10,000 rows before its timed loop starts.
  static CRegistryFile s_file;
  return s_file;
}

// The baseline: the registration's rows read once, as the registry reads them.
void MappingRowsRead(benchmark::State& state)
{
  CRegistryFile& file = RegistryFile();
  for (auto _ : state)
  {
    // Attached anew in each iteration, so the attaching is part of the baseline's time.
    VRM::CConnectDBAutoAttach attach(&file.GetDB());
    VDB::CIterator<VDB::TMappingRecord> it(file.GetDB().GetMappingTable(), 1, nullptr);
    VDB::TMappingRecord row;
    row.ConnectionID = 1;
    row.ReposID = 1;
    // The filter takes its values from the row, so both fields are set before this call. The reads
    // below then reuse the same row for their results.
    it.SetKeyFilter(&row, 2, VDB::kftEqual);
    int nRows = 0;
    for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
      ++nRows;
    // A read cut short would make the baseline look fast and tighten both ratios, so it is
    // reported as an error.
    if (nRows != WORKSPACE_COUNT)
      state.SkipWithError("the read missed rows");
    benchmark::DoNotOptimize(row.StreamID);
  }
}
BENCHMARK(MappingRowsRead)->Unit(benchmark::kMillisecond);

// What a new workspace's sheet asks before it is made: no workspace holds
// the folder, and the maps are valid.
void NewWorkspaceChecks(benchmark::State& state)
{
  CRegistryFile& file = RegistryFile();
  VCM::CArray<VCM::CFilePath> aLocal;
  // Lies beside "/workspaces", so it is neither the folder of a workspace nor inside or above one,
  // and the check has to come out empty.
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(file.GetDir() + "/new-workspace")));
  VCM::CArray<VCM::CFilePath> aStream;
  aStream.Add(VCM::CFilePath());
  for (auto _ : state)
  {
    VCM::CFilePath found;
    // The maps are validated only if no workspace was found, so an iteration without an error has
    // timed both checks.
    if (file.Workspaces().CheckForExistingWorkspaces(aLocal, false, false, found) ||
        !file.Workspaces().ValidateMappingArrays(aLocal, aStream, false))
      state.SkipWithError("the new workspace was refused");
  }
}
BENCHMARK(NewWorkspaceChecks)->Unit(benchmark::kMillisecond);

void WorkspaceWalk(benchmark::State& state)
{
  CRegistryFile& file = RegistryFile();
  for (auto _ : state)
  {
    // Declared inside the loop, so no workspace is held over from one iteration to the next.
    VRW::TObjectRef<VRW::CWorkspace> workspace;
    int nCount = 0;
    // All iterations share one enumerator, and GetFirst starts it over.
    for (bool b = file.Workspaces().GetFirst(workspace); b; b = file.Workspaces().GetNext(workspace))
      ++nCount;
    if (nCount != WORKSPACE_COUNT)
      state.SkipWithError("the walk missed workspaces");
  }
}
BENCHMARK(WorkspaceWalk)->Unit(benchmark::kMillisecond);

} // namespace

// The names must match the benchmark functions. If the row read takes 20 ms, the checks may take
// 40 ms and the walk 60 ms.
KOLVEX_BENCH_RATIO("NewWorkspaceChecks", "MappingRowsRead", 2.0);
KOLVEX_BENCH_RATIO("WorkspaceWalk", "MappingRowsRead", 3.0);
