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

VWX::CNode* RootOf(BENCH::CBenchWorkspace& workspace)
{
  return static_cast<VWX::CNode*>(workspace.Factory().GetMappingNode().operator->());
}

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

void WsPspRootFirstPopulation(benchmark::State& state)
{
  BENCH::CBenchWorkspace& workspace = BENCH::Workspace();
  for (auto _ : state)
  {
    state.PauseTiming();
    workspace.MakeFactory();
    state.ResumeTiming();
    RootOf(workspace)->Refresh(0, true, false);
    state.PauseTiming();
    workspace.Release();
    state.ResumeTiming();
  }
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
    VWX::CNode* pRoot = RootOf(workspace);
    state.ResumeTiming();
    VWX::CWsPsp* pPsp = new VWX::CWsPsp(pFrame, workspace.Factory().GetMappingNode());
    pPsp->Populate();
    pPsp->OpenWindow(VWX::CNodePtr(pRoot), VWX::WND_LAUNCH_DEFAULT, 0);
    VWX::IWndDetail* pList = pPsp->GetNotebook() != nullptr ? pPsp->GetNotebook()->GetCurrentWndDetail() : nullptr;
    if (pList != nullptr)
      pList->PopulateIfNecessary(true);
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
