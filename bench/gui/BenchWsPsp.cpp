// Opening a workspace's perspective on the workspace of 100,000 files in
// 1,000 folders: the perspective built, its folder tree populated and the
// root's list shown in its notebook, against the first population of the
// root folder node alone in the same run. The perspective must list no
// folder below what it shows: a folder it only names stays unlisted.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNotebook.h"
#include "VWXWndDetail.h"
#include "VWXWsPsp.h"
#include "VWXWsPspCtrler.h"

#include <benchmark/benchmark.h>

#include <wx/frame.h>

namespace {

using namespace KOLVEX;

// Whether any folder the root lists holds nodes of its own: its files
// were listed.
bool ListsBelowTheRoot(VWX::CNode* pRoot)
{
  for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
  {
    if (pRoot->GetChildren()[i]->GetChildren().GetCount() > 0)
      return true;
  }
  return false;
}

// The measured steps stand in functions of their own, so that an
// instruction count can collect them alone (callgrind's --toggle-collect).
[[gnu::noinline]] void PopulateRoot(VWX::CNode* pRoot)
{
  pRoot->Refresh(0, true, false);
}

VWX::IWndDetail* RootListOf(VWX::CWsPsp* pPsp)
{
  return pPsp->GetNotebook() != nullptr ? pPsp->GetNotebook()->GetCurrentWndDetail() : nullptr;
}

// Until the folder tree and the root's list are shown.
[[gnu::noinline]] VWX::CWsPsp* OpenPerspective(wxFrame* pFrame, BENCH::CBenchWorkspace& workspace, VWX::CNode* pRoot)
{
  VWX::CWsPsp* pPsp = new VWX::CWsPsp(pFrame, workspace.Factory().GetMappingNode());
  pPsp->Populate();
  pPsp->OpenWindow(VWX::CNodePtr(pRoot), VWX::WND_LAUNCH_DEFAULT, 0);
  if (VWX::IWndDetail* pList = RootListOf(pPsp))
    pList->PopulateIfNecessary(true);
  return pPsp;
}

void WsPspRootFirstPopulation(benchmark::State& state)
{
  BENCH::TimeRootFirstPopulations(state, &PopulateRoot);
}
BENCHMARK(WsPspRootFirstPopulation)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

void WsPspOpen(benchmark::State& state)
{
  BENCH::CBenchWorkspace& workspace = BENCH::Workspace();
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"workspace perspective");
  pFrame->SetSize(1000, 700);
  for (auto _ : state)
  {
    state.PauseTiming();
    workspace.MakeFactory();
    VWX::CNode* pRoot = workspace.RootNode();
    state.ResumeTiming();
    VWX::CWsPsp* pPsp = OpenPerspective(pFrame, workspace, pRoot);
    VWX::IWndDetail* pList = RootListOf(pPsp);
    state.PauseTiming();
    const char* pszError = nullptr;
    if (pList == nullptr || !pList->IsPopulated() || pPsp->GetWsCtrler() == nullptr)
      pszError = "the perspective showed no list of the root";
    else if (ListsBelowTheRoot(pRoot))
      pszError = "the perspective listed a folder it does not show";
    pPsp->GetWxWnd()->Destroy();
    workspace.Release();
    if (pszError != nullptr)
    {
      state.SkipWithError(pszError);
      break;
    }
    state.ResumeTiming();
  }
  pFrame->Destroy();
}
BENCHMARK(WsPspOpen)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WsPspOpen", "WsPspRootFirstPopulation", 1.5);

} // namespace
