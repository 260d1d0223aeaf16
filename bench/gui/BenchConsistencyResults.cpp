// The results node of a consistency check over 100,000 new files of a
// workspace: SetResults with file types against the type detection called
// on the same files directly (at most 1.3 times as long), and the checked
// files read back with every tenth row cleared against a plain copy of the
// 100,000 paths (at most twice as long).

#include "BenchFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"
#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXConsistencyResultsNode.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

// Runs two pairs of benchmarks over one list of files, each pair setting a results node against a
// plain loop that does the bare work. Setting() builds the workspace and the files on its first
// call and hands the same object to all four, which only read from it. The list holds paths
// relative to the workspace root, and the direct type loop makes them external itself. A ratio
// after each pair names its two functions.
const int FILES = BENCH::IsSmokeRun() ? 2000 : 100000;
const int FILES_PER_FOLDER = 1000;

// The workspace and its new files on disk, made once for the run.
class CResultsSetting
{
public:
  CResultsSetting() : m_folder("kvx-results")
  {
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_folder.Path(), 1, m_workspace);
    const std::string strBytes = "a line of text in a new file\n";
    for (int i = 0; i < FILES; ++i)
    {
      const std::string strFolder = "n" + std::to_string(i / FILES_PER_FOLDER);
      // The folder is made when its first file comes up: file 2000 opens folder n2 and becomes
      // n2/f2000.dat. A failed mkdir shows when the open below fails.
      if (i % FILES_PER_FOLDER == 0)
        mkdir((m_folder.Path() + "/" + strFolder).c_str(), 0755);
      const std::string strRelative = strFolder + "/f" + std::to_string(i) + ".dat";
      const int nFd = open((m_folder.Path() + "/" + strRelative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // A short write counts as a failure too. The run aborts, since a missing or cut file would
      // change what is timed.
      if (nFd < 0 || write(nFd, strBytes.data(), strBytes.size()) != static_cast<ssize_t>(strBytes.size()))
        abort();
      close(nFd);
      m_aFiles.Add(VCM::CFilePath(wxString::FromUTF8(strRelative)));
    }
  }
  ~CResultsSetting()
  {
    // The database is closed while m_workspace still holds the workspace that the raw pointer
    // leads to; the reference is dropped after that. The folder, declared first, goes last.
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
  }

  VRW::CWorkspace& Workspace() { return *m_pWorkspace; }
  VRW::TObjectRef<VRW::CWorkspace> Reference() const { return m_workspace; }
  const VCM::CArray<VCM::CFilePath>& Files() const { return m_aFiles; }

private:
  BENCH::CBenchFolder m_folder;
  VRW::CWorkspacePtr m_workspace;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VCM::CArray<VCM::CFilePath> m_aFiles;
};

CResultsSetting& Setting()
{
  // The toolkit is set up before the static is built. As a local static, the setting is made when
  // a benchmark first asks for it, not when the program loads.
  BENCH::EnsureGuiToolkit();
  static CResultsSetting s_setting;
  return s_setting;
}

void ConsistencyResultsSetWithTypes(benchmark::State& state)
{
  CResultsSetting& setting = Setting();
  for (auto _ : state)
  {
    state.PauseTiming();
    // Each iteration gets a new node, so SetResults never meets the results of an earlier pass.
    // Making and freeing the node are not timed.
    auto pNode = std::make_unique<VWX::CConsistencyResultsNode>(setting.Reference(), true);
    state.ResumeTiming();
    pNode->SetResults(setting.Files(), 0);
    state.PauseTiming();
    pNode.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ConsistencyResultsSetWithTypes)->Unit(benchmark::kMillisecond);

void ConsistencyResultsTypesDirect(benchmark::State& state)
{
  CResultsSetting& setting = Setting();
  VRW::CWorkspace& workspace = setting.Workspace();
  for (auto _ : state)
  {
    // The options are read once per pass, not once per file, so the cost for each file is the
    // external path, the detection and the append.
    const VRO::COptionsConfig options;
    const bool bReadWhole = options.ReadEntireFileOnAdd();
    const int nTolerance = options.FileAddBinaryTolerance();
    VCM::CArray<VCM::CString> aTypes;
    for (int i = 0; i < setting.Files().GetCount(); ++i)
      aTypes.Add(workspace.GetDB()->GetMIMETypeOfFile(workspace.MakeExternalPath(setting.Files()[i]), bReadWhole,
                                                      nTolerance));
    benchmark::DoNotOptimize(aTypes.GetCount());
  }
}
BENCHMARK(ConsistencyResultsTypesDirect)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ConsistencyResultsSetWithTypes", "ConsistencyResultsTypesDirect", 1.3);

void ConsistencyResultsCheckedFiles(benchmark::State& state)
{
  CResultsSetting& setting = Setting();
  // This node gets no workspace, and false where the benchmark of SetResults passes true. It is
  // filled once, before the loop, so only the reading back is timed.
  VWX::CConsistencyResultsNode node(VRW::TObjectRef<VRW::CWorkspace>(), false);
  node.SetResults(setting.Files(), 0);
  node.Refresh(0, true, false);
  // Rows 0, 10, 20 and so on are cleared. With one child per file, 100,000 rows leave 90,000
  // checked, and the 2,000 of a smoke run leave 1,800.
  for (int i = 0; i < node.GetChildren().GetCount(); i += 10)
    node.GetChildren()[i]->SetChecked(false, false);
  VCM::CArray<VCM::CFilePath> aFiles;
  for (auto _ : state)
  {
    node.GetSelectedFiles(aFiles);
    benchmark::DoNotOptimize(aFiles.GetCount());
  }
}
BENCHMARK(ConsistencyResultsCheckedFiles)->Unit(benchmark::kMillisecond);

void ConsistencyResultsCopyPaths(benchmark::State& state)
{
  CResultsSetting& setting = Setting();
  VCM::CArray<VCM::CFilePath> aFiles;
  for (auto _ : state)
  {
    // The array is kept between iterations and emptied first; otherwise each pass would add
    // another full set of paths.
    aFiles.RemoveAll(false);
    for (int i = 0; i < setting.Files().GetCount(); ++i)
      aFiles.Add(setting.Files()[i]);
    benchmark::DoNotOptimize(aFiles.GetCount());
  }
}
BENCHMARK(ConsistencyResultsCopyPaths)->Unit(benchmark::kMillisecond);

// These benchmarks set no iteration count, so their names here carry no suffix.
KOLVEX_BENCH_RATIO("ConsistencyResultsCheckedFiles", "ConsistencyResultsCopyPaths", 2.0);

} // namespace
