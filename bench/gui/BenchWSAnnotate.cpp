// The revision list of a workspace file with a long history of its own: a
// file of 10,000 lines with 500 own revisions (one download, then 499 local
// revisions of five edits each), the workspace generator's local part
// against reading the same revisions from the content store into diff
// files and diffing consecutive pairs directly, in the same run. The
// workspace is offline, so the server's part (one Initialise of the
// download's revision) is left out of both.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"

#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VDBFileRecord.h"
#include "VDBTransaction.h"
#include "VFHReadStream.h"
#include "VRWGenFileRevParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXWSAnnotateLCSGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

// A smoke run shrinks the history to 1,000 lines and 50 revisions; the checks below count against
// these constants, so they hold at either size.
const int LINES = KOLVEX::BENCH::IsSmokeRun() ? 1000 : 10000;
const int REVISIONS = KOLVEX::BENCH::IsSmokeRun() ? 50 : 500;
const int EDITS = 5;
const uint32_t FILE_ID = 100;

class CAnnotateWorkspace
{
public:
  CAnnotateWorkspace()
  {
    // mkdtemp writes the final name over the template in place, so it needs this writable local
    // string.
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-wsannotate");
    char* szRoot = strRootPath.data();
    if (mkdtemp(szRoot) == nullptr)
      abort();
    m_strRoot = szRoot;
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 1, m_workspace);
    Fill();
  }
  // The database closes while m_workspace still holds the workspace, and the folder goes last,
  // once nothing has its files in use.
  ~CAnnotateWorkspace()
  {
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  VRW::CWorkspacePtr& Workspace() { return m_workspace; }
  VRW::CWSDatabase& DB() { return *m_pWorkspace->GetDB(); }
  VDB::TFileRecord File() const { return m_tFile; }

private:
  // Revision 1 the download, each later one five lines rewritten.
  void Fill()
  {
    VRW::CWSDatabase& db = DB();
    VDB::CTransaction transaction(&db, 60000);
    BENCH::AddStreamAndRoot(db);
    std::vector<std::string> aLines;
    for (int n = 0; n < LINES; ++n)
      aLines.push_back("line " + std::to_string(n) + " of the annotated text");
    m_tFile.FileID = FILE_ID;
    m_tFile.FolderID = 1;
    m_tFile.Name = L"big.txt";
    m_tFile.Revision = 1;
    m_tFile.MIMEType = L"text/plain";
    uint32_t nSeed = 12345;
    for (int r = 1; r <= REVISIONS; ++r)
    {
      // Revision 1 skips the edits and keeps the text as generated. Later revisions build on the
      // lines left by the one before.
      for (int e = 0; r > 1 && e < EDITS; ++e)
      {
        // The fixed seed gives every run the same history. The product wraps at 32 bits, and the
        // shift drops the low bits, which repeat soonest in such a generator. The first step gives
        // 3554416254, shifted 13884438, so with 10,000 lines revision 2 first rewrites index 4438.
        // Two edits may hit the same line, leaving fewer than five changed.
        nSeed = nSeed * 1103515245u + 12345u;
        aLines[(nSeed >> 8) % LINES] = "revision " + std::to_string(r) + " edit " + std::to_string(e);
      }
      std::string strText;
      for (const std::string& strLine : aLines)
        strText += strLine + "\n";
      BENCH::AddNumberedOwnRevision(db, m_tFile, r, strText);
    }
    db.Add(db.GetFileTable(), m_tFile);
    transaction.Commit();
  }

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  VDB::TFileRecord m_tFile;
};

// The first caller builds the workspace, after the toolkit is up; both benchmarks call this before
// their loop, so the building is never timed.
CAnnotateWorkspace& AnnotateWorkspace()
{
  BENCH::EnsureGuiToolkit();
  static CAnnotateWorkspace s_workspace;
  return s_workspace;
}

void WSAnnotateGenerate(benchmark::State& state)
{
  CAnnotateWorkspace& workspace = AnnotateWorkspace();
  for (auto _ : state)
  {
    VWX::CWSAnnotateLCSGenerator generator;
    VDB::TMIMERecord type;
    // A true result from Generate counts as failure. The list must hold one entry fewer than there
    // are revisions, 499 for 500.
    if (generator.Generate(workspace.Workspace(), FILE_ID, VCM::CFilePath(L"big.txt"), true, true, false, false,
                           type) ||
        generator.GetRevisions().GetCount() != REVISIONS - 1)
    {
      state.SkipWithError("the list was not built");
      break;
    }
    benchmark::DoNotOptimize(generator.GetRevisions().GetCount());
  }
}
BENCHMARK(WSAnnotateGenerate)->Unit(benchmark::kMillisecond)->Iterations(2);

void WSAnnotateDirect(benchmark::State& state)
{
  CAnnotateWorkspace& workspace = AnnotateWorkspace();
  const VDB::TFileRecord file = workspace.File();
  for (auto _ : state)
  {
    VCM::CDiffManager diff;
    std::unique_ptr<VCM::CDiffFile> pNewer;
    int nDiffs = 0;
    // Going from newest to oldest, each revision is read and hashed once and serves in two diffs,
    // first as the older side, then as the newer; the two end revisions serve in one.
    for (int r = REVISIONS; r >= 1; --r)
    {
      std::unique_ptr<VFH::CReadStream> pStream(workspace.DB().GenerateFileRev(
        VRW::CGenFileRevParams(file, VRW::CGenFileRevParams::STREAM_LOCAL, static_cast<uint32_t>(r))));
      // This leaves only the inner loop; the count of diffs below then falls short and reports the
      // error.
      if (!pStream)
        break;
      pStream->SetEncoding(VFH::encUTF8, VFH::encWide);
      auto pOlder = std::make_unique<VCM::CDiffFile>();
      pOlder->ReadFileData(pStream.get(), true);
      pOlder->GenerateHash(false, false);
      if (pNewer)
      {
        diff.DoDiff(*pNewer, *pOlder);
        ++nDiffs;
      }
      // The previous newer file is freed here, so no more than two revisions are held at a time.
      pNewer = std::move(pOlder);
    }
    if (nDiffs != REVISIONS - 1)
    {
      state.SkipWithError("a revision could not be read");
      break;
    }
    benchmark::DoNotOptimize(diff.m_arrLCS.GetCount());
  }
}
BENCHMARK(WSAnnotateDirect)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// The generator may take up to 1.3 times as long as the direct way. The names carry the iteration
// count, so a change to Iterations above must be repeated here.
KOLVEX_BENCH_RATIO("WSAnnotateGenerate/iterations:2", "WSAnnotateDirect/iterations:2", 1.3);
