// Revert Unchanged Files of a local changeset of 2,000 checked-out files of
// which 1,000 still hold the bytes they were got with: the changeset's
// command through its worker, until its completion has run, against the
// core calls it makes, made directly in the same run: the unchanged files
// asked for, the 1,000 reverts and one commit. The workspace is offline,
// its files' bytes in its content store; the check-outs are made again
// outside the timing.

#include "BenchFolder.h"
#include "BenchRunFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "GuiBenchToolkit.h"

#include "VRMProgressBarAuto.h"
#include "VROChange.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspectivePtr.h"

#include <wx/utils.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

using namespace KOLVEX;

const int FILES = KOLVEX::BENCH::IsSmokeRun() ? 200 : 2000;
const size_t FILE_SIZE = 1024;
const wchar_t FOLDER[] = L"edits";

VCM::CString FileName(int i)
{
  wchar_t szName[16];
  swprintf(szName, 16, L"e%05d.txt", i);
  return szName;
}

class CRevertWorkspace
{
public:
  CRevertWorkspace()
  {
    std::string strRootPath = KOLVEX::BENCH::CBenchRunFolder::Template("kvx-revertunchanged");
    char* szRoot = strRootPath.data();
    if (mkdtemp(szRoot) == nullptr)
      abort();
    m_strRoot = szRoot;
    m_pWorkspace = BENCH::MakeWorkspaceAt(m_strRoot, 1, m_workspace);
    Fill();
  }
  ~CRevertWorkspace()
  {
    m_pFactory.reset();
    m_pWorkspace->CloseDB();
    m_workspace = VRW::CWorkspacePtr();
    BENCH::CBenchFolder::Discard(m_strRoot);
  }

  VRW::CWorkspace& Workspace() { return *m_pWorkspace; }
  VWX::CMappingNodeFactory& Factory()
  {
    if (!m_pFactory)
      m_pFactory = std::make_unique<VWX::CMappingNodeFactory>(nullptr, m_workspace);
    return *m_pFactory;
  }
  // The default local changeset's node, as its list last gave it.
  VWX::CCurrentChangesetNode* Changeset()
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = m_pWorkspace->GetLocalChanges();
    if (!local.IsOk() || !local->GetFirst())
      return nullptr;
    return static_cast<VWX::CCurrentChangesetNode*>(Factory().GetCurrentChangesetNode(local->GetChange()));
  }
  uint32_t ChangesetID()
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = m_pWorkspace->GetLocalChanges();
    return local.IsOk() && local->GetFirst() ? local->GetChange().nID : 0;
  }

  // Every file checked out, and every second one changed on disk; false
  // when the core refused one. Check-outs left from the last run are
  // undone first, their bytes put back.
  bool Prepare()
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_pWorkspace->GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(Path(i));
      proxy->UndoFileCheckout(path, false);
    }
    if (proxy->Commit(false) && m_bCheckedOutOnce)
      return false;
    proxy = m_pWorkspace->GetChangeProxy(nullptr, true);
    for (int i = 0; i < FILES; ++i)
    {
      VCM::CFilePath path(Path(i));
      if (proxy->EditFile(path, 2, nullptr, VCM::CString(), false) != VRW::frSuccess)
        return false;
    }
    if (proxy->Commit(false))
      return false;
    m_bCheckedOutOnce = true;
    for (int i = 1; i < FILES; i += 2)
      std::ofstream(m_strRoot + "/" + Path(i).ToUTF8String(), std::ios::trunc) << "changed " << i << "\n";
    return true;
  }

private:
  static VCM::CString Path(int i) { return VCM::CString(FOLDER) + L"/" + FileName(i); }

  void Fill()
  {
    BENCH::FillGotFolder(*m_pWorkspace, m_strRoot, FOLDER, FILES, std::string(FILE_SIZE, 'u'), FileName);
  }

  std::string m_strRoot;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
  std::unique_ptr<VWX::CMappingNodeFactory> m_pFactory;
  bool m_bCheckedOutOnce = false;
};

CRevertWorkspace& RevertWorkspace()
{
  BENCH::EnsureGuiToolkit();
  static CRevertWorkspace s_workspace;
  return s_workspace;
}

bool PrepareUntimed(benchmark::State& state, CRevertWorkspace& workspace)
{
  state.PauseTiming();
  const bool bPrepared = workspace.Prepare();
  state.ResumeTiming();
  if (!bPrepared)
    state.SkipWithError("the files could not be checked out");
  return bPrepared;
}

void RevertUnchangedThroughWorker(benchmark::State& state)
{
  CRevertWorkspace& workspace = RevertWorkspace();
  VWX::CApplication& app = *VWX::CApplication::GetInstance();
  for (auto _ : state)
  {
    if (!PrepareUntimed(state, workspace))
      break;
    VWX::CCurrentChangesetNode* pChangeset = workspace.Changeset();
    if (pChangeset == nullptr)
    {
      state.SkipWithError("no local changeset");
      break;
    }
    pChangeset->RevertUnchangedFiles(VWX::CPerspectivePtr());
    // The completion runs at an idle turn once the thread has ended.
    while (app.GetCommandWorkerCount() > 0)
    {
      app.ProcessIdle();
      wxMilliSleep(1);
    }
  }
}
// A fixed count on both sides: a count found by probing would pay the
// check-outs of every probe round as well, about five times the timed work
// of each iteration.
const int ITERATIONS = 10;

BENCHMARK(RevertUnchangedThroughWorker)->Iterations(BENCH::SmokeOr(ITERATIONS))->Unit(benchmark::kMillisecond);

void RevertUnchangedCoreDirect(benchmark::State& state)
{
  CRevertWorkspace& workspace = RevertWorkspace();
  for (auto _ : state)
  {
    if (!PrepareUntimed(state, workspace))
      break;
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.Workspace().GetChangeProxy(nullptr, true);
    VCM::CArray<VCM::CFilePath> aFiles;
    VRM::CProgressBarAuto progress(nullptr);
    if (proxy->GetUnchangedFiles(workspace.ChangesetID(), aFiles, progress) != 0 || aFiles.GetCount() != FILES / 2)
    {
      state.SkipWithError("the unchanged files were not found");
      break;
    }
    progress.End();
    for (int i = 0; i < aFiles.GetCount(); ++i)
      proxy->RevertFile(aFiles[i], 0, false);
    if (proxy->Commit(false))
    {
      state.SkipWithError("the reverts were not committed");
      break;
    }
  }
}
BENCHMARK(RevertUnchangedCoreDirect)->Iterations(BENCH::SmokeOr(ITERATIONS))->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("RevertUnchangedThroughWorker", "RevertUnchangedCoreDirect", 1.5);

} // namespace
