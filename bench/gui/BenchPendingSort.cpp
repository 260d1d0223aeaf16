// A pending changeset of 5,000 items, 500 of them in conflict, sorted by
// "Path" ascending as its list sorts it, against sorting the same 5,000
// path texts alone: at most twice as long. Whether an item is in conflict
// is asked at most once per item per sort (the resolve data looks each
// item up among the integration's items). A smoke run lists 500 items.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"
#include "VCMStringCompare.h"
#include "VROIntegState.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace KOLVEX;

const int ITEMS = BENCH::IsSmokeRun() ? 500 : 5000;
// One item in ten conflicts.
const int CONFLICT_EVERY = 10;

// An integration whose items are there without a workspace: every tenth
// file holds a text conflict.
class CListedIntegState : public VRO::CIntegState
{
public:
  CListedIntegState() : VRO::CIntegState(nullptr, VRW::CWorkspacePtr(), false, VCM::CString())
  {
    for (int n = 0; n < ITEMS; ++n)
    {
      TItem item;
      item.nItemID = static_cast<uint32_t>(n + 1);
      item.nFileID = static_cast<uint32_t>(n + 1);
      item.bConflict = n % CONFLICT_EVERY == 0;
      item.nConflictType = item.bConflict ? CONFLICT_TEXT : CONFLICT_NONE;
      m_aItems.push_back(item);
    }
  }
};

class CPendingSortSetting : public BENCH::CSharedSetting
{
public:
  CPendingSortSetting()
  {
    BENCH::EnsureGuiToolkit();
    VRO::TChange change;
    change.nID = 1;
    change.pszID = VCM::CString(L"1");
    change.nItemCount = static_cast<uint32_t>(ITEMS);
    change.bHasConflicts = true;
    m_pData = std::make_unique<VWX::CChangesetDlgResolveData>(change, nullptr, new CListedIntegState);
    m_pNode = std::make_unique<VWX::CPendingChangesetNode>(nullptr, change, m_pData.get(), true);
    // The rows come in the order the workspace lists them, not by path.
    std::vector<int> aOrder(ITEMS);
    for (int n = 0; n < ITEMS; ++n)
      aOrder[n] = n;
    std::shuffle(aOrder.begin(), aOrder.end(), std::mt19937(7));
    for (int n : aOrder)
    {
      VRO::TChangeItem item;
      item.nChangeID = 1;
      item.nItem = static_cast<uint32_t>(n + 1);
      item.tFileID = static_cast<uint32_t>(n + 1);
      item.pszPath = VCM::CFilePath(wxString::Format(L"src/module%02d/Part%04d.cpp", n % 37, n));
      m_aItems.push_back(std::make_unique<VWX::CPendingChangesetItemNode>(nullptr, item, m_pData.get()));
      m_aRows.push_back(VWX::CNodePtr(m_aItems.back().get()));
      m_aTexts.push_back(m_aItems.back()->GetListColTxt(VWX::CPendingChangesetNode::N_PATH_COL));
    }
  }
  ~CPendingSortSetting() override
  {
    m_aRows.clear();
    m_aItems.clear();
    m_pNode.reset();
    m_pData.reset();
  }

  VWX::CPendingChangesetNode& Node() const { return *m_pNode; }
  const std::vector<VWX::CNodePtr>& Rows() const { return m_aRows; }
  const std::vector<VCM::CString>& Texts() const { return m_aTexts; }

private:
  std::unique_ptr<VWX::CChangesetDlgResolveData> m_pData;
  std::unique_ptr<VWX::CPendingChangesetNode> m_pNode;
  std::vector<std::unique_ptr<VWX::CPendingChangesetItemNode>> m_aItems;
  std::vector<VWX::CNodePtr> m_aRows;
  std::vector<VCM::CString> m_aTexts;
};

// Conflicting items first, then by path, as the list's merge in steps
// orders them (stable, pair by pair through the node).
void PendingChangesetSortByPath(benchmark::State& state)
{
  CPendingSortSetting& setting = BENCH::Setting<CPendingSortSetting>();
  VWX::CPendingChangesetNode& node = setting.Node();
  unsigned long nMostQueries = 0;
  bool bOrdered = true;
  for (auto _ : state)
  {
    std::vector<VWX::CNodePtr> aRows = setting.Rows();
    const unsigned long nBefore = VWX::CPendingChangesetItemNode::GetConflictQueryCount();
    std::stable_sort(aRows.begin(), aRows.end(), [&node](const VWX::CNodePtr& a, const VWX::CNodePtr& b) {
      return node.Sort(a, b, VWX::CPendingChangesetNode::N_PATH_COL) < 0;
    });
    nMostQueries = std::max(nMostQueries, VWX::CPendingChangesetItemNode::GetConflictQueryCount() - nBefore);
    state.PauseTiming();
    // The conflicts lead, each group in path order.
    const int nConflicts = (ITEMS + CONFLICT_EVERY - 1) / CONFLICT_EVERY;
    for (int n = 0; n < ITEMS && bOrdered; ++n)
    {
      const VWX::CPendingChangesetItemNode* pItem =
        static_cast<const VWX::CPendingChangesetItemNode*>(static_cast<VWX::CNode*>(aRows[n]));
      bOrdered = pItem->HasConflicts() == (n < nConflicts);
      if (bOrdered && n > 0 && n != nConflicts)
      {
        const VWX::CPendingChangesetItemNode* pLast =
          static_cast<const VWX::CPendingChangesetItemNode*>(static_cast<VWX::CNode*>(aRows[n - 1]));
        bOrdered = VCM::StringCompare(pLast->GetPathText(), pItem->GetPathText(), true, false) <= 0;
      }
    }
    state.ResumeTiming();
  }
  state.counters["items"] = ITEMS;
  state.counters["conflict_queries_per_item"] = static_cast<double>(nMostQueries) / ITEMS;
  if (!bOrdered)
    state.SkipWithError("the rows came out of order");
  else if (nMostQueries > static_cast<unsigned long>(ITEMS))
    state.SkipWithError("more than one conflict query per item in a sort");
}

// The same path texts sorted alone, compared as the list compares texts.
void PendingChangesetPathTexts(benchmark::State& state)
{
  CPendingSortSetting& setting = BENCH::Setting<CPendingSortSetting>();
  for (auto _ : state)
  {
    std::vector<VCM::CString> aTexts = setting.Texts();
    std::stable_sort(aTexts.begin(), aTexts.end(), [](const VCM::CString& a, const VCM::CString& b) {
      return VCM::StringCompare(a, b, true, false) < 0;
    });
    benchmark::DoNotOptimize(aTexts.data());
  }
  state.counters["items"] = ITEMS;
}

BENCHMARK(PendingChangesetPathTexts)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));
BENCHMARK(PendingChangesetSortByPath)->Unit(benchmark::kMillisecond)->Iterations(BENCH::SmokeOr(20));

} // namespace

KOLVEX_BENCH_RATIO("PendingChangesetSortByPath/iterations:20", "PendingChangesetPathTexts/iterations:20", 2.0);
