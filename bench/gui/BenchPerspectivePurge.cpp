// 100,000 node deletions through the application's idle pass while ten
// perspectives each remember 200 other nodes, against the same deletions
// with no perspective: every deletion reaches every perspective, which
// must find out at a glance that the node is not in its history rather
// than scan it. The nodes go 100 to a pass, as a refresh drops them: the
// deferred list itself is searched per deletion, and a longer list would
// measure that search instead.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

#include <wx/app.h>
#include <wx/event.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace KOLVEX::VWX;

const int DELETIONS = 100000;
const int PER_PASS = 100;
const int PERSPECTIVES = 10;
const int HISTORY = 200;

int s_nDeleted = 0;

class CBenchNode : public CNode
{
public:
  CBenchNode()
    : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION,
            KOLVEX::VCM::CString(), 0)
  {
  }
  ~CBenchNode() override { ++s_nDeleted; }
};

class CBenchPerspective : public CPerspective
{
public:
  CBenchPerspective() : CPerspective(PSP_WORKSPACES, KOLVEX::VCM::CString(), IMG_APPLICATION, 0) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
};

void DeleteThroughTheIdlePass(benchmark::State& state, int nPerspectives)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  std::vector<std::unique_ptr<CBenchNode>> aRemembered;
  std::vector<std::unique_ptr<CBenchPerspective>> aPerspectives;
  for (int p = 0; p < nPerspectives; ++p)
  {
    aPerspectives.emplace_back(new CBenchPerspective);
    for (int i = 0; i < HISTORY; ++i)
    {
      aRemembered.emplace_back(new CBenchNode);
      aPerspectives.back()->SetDisplayNode(CNodePtr(aRemembered.back().get()));
    }
  }
  wxTheApp->ProcessPendingEvents();
  s_nDeleted = 0;
  std::vector<CBenchNode*> aDoomed(DELETIONS);
  for (auto _ : state)
  {
    state.PauseTiming();
    for (CBenchNode*& pNode : aDoomed)
      pNode = new CBenchNode;
    state.ResumeTiming();
    for (int nFirst = 0; nFirst < DELETIONS; nFirst += PER_PASS)
    {
      for (int i = nFirst; i < nFirst + PER_PASS; ++i)
        aDoomed[i]->Delete();
      wxIdleEvent tIdle;
      wxTheApp->ProcessEvent(tIdle);
    }
  }
  const bool bKept = nPerspectives == 0 || aPerspectives.back()->GetHistory().GetCount() == HISTORY;
  if (s_nDeleted != DELETIONS * static_cast<int>(state.iterations()) || !bKept)
    state.SkipWithError("the idle passes did not delete the nodes, or a history lost an entry");
  aPerspectives.clear();
  aRemembered.clear();
}

void DeletionsWithTenHistories(benchmark::State& state)
{
  DeleteThroughTheIdlePass(state, PERSPECTIVES);
}
BENCHMARK(DeletionsWithTenHistories)->Unit(benchmark::kMillisecond);

void DeletionsWithoutPerspectives(benchmark::State& state)
{
  DeleteThroughTheIdlePass(state, 0);
}
BENCHMARK(DeletionsWithoutPerspectives)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("DeletionsWithTenHistories", "DeletionsWithoutPerspectives", 1.5);
