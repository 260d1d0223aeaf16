// The control tree and the undo history on a form of 2,000 controls, hidden:
// filling the tree from the form may cost at most half again as much as
// filling a plain tree with the same texts and images; undoing and redoing
// the deletion of the whole form at most twice as much as the deletion
// itself plus making the controls again; finding the last control by id
// takes at most a millisecond.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "GuiBenchToolkit.h"

#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFrame.h"
#include "VWEProperties.h"

#include <wx/frame.h>
#include <wx/treectrl.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CDisplayPanel;
using KOLVEX::VWE::CHistory;

// 100 panels, each with its sizer and 18 controls: 2,000 under the top.
const int PANELS = 100;
const int PER_PANEL = 18;
const CCtrlBase::TCtrlType KINDS[] = {CCtrlBase::ctrlStaticText, CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlCheckBox,
                                      CCtrlBase::ctrlComboBox, CCtrlBase::ctrlButton};
const int KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

// The designer with its control tree, shared by this family and destroyed
// once a later benchmark asks for a setting of its own: left alive, its
// form's windows would take idle events at every yield of later benchmarks.
class CDesignerSetting : public KOLVEX::BENCH::CSharedSetting
{
public:
  CDesignerSetting()
  {
    KOLVEX::BENCH::EnsureGuiToolkit();
    m_pHost = new wxFrame(nullptr, wxID_ANY, L"form");
    m_pDesigner = new KOLVEX::VWE::CFrame(m_pHost, nullptr);
  }
  ~CDesignerSetting() override { KOLVEX::BENCH::DestroyAtOnce(m_pHost); }
  KOLVEX::VWE::CFrame& Designer() const { return *m_pDesigner; }

private:
  wxFrame* m_pHost = nullptr;
  KOLVEX::VWE::CFrame* m_pDesigner = nullptr;
};

KOLVEX::VWE::CFrame& Designer()
{
  return KOLVEX::BENCH::Setting<CDesignerSetting>().Designer();
}

CDisplayPanel& Canvas()
{
  return *Designer().m_pDisplayPanel;
}

KOLVEX::VWE::CDisplayTree& Tree()
{
  return *Designer().GetControlTree();
}

void StartForm()
{
  Canvas().ResetHistory(KOLVEX::VCM::CString());
  Canvas().m_tHistory.m_nActiveState = CHistory::stateRecording;
}

// Each control with its own properties applied, as a form read from its
// stored text has them: its windows carry their fonts and colours.
void ApplyOwnProperties(CCtrlBase* pCtrl)
{
  KOLVEX::VWE::CProperties properties;
  pCtrl->GetProperties(properties);
  pCtrl->UpdateFromProperties(properties);
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    ApplyOwnProperties(pChild);
}

// A fresh form of 2,000 controls under one top sizer, as if loaded.
CCtrlBase* BuildForm()
{
  CDisplayPanel& canvas = Canvas();
  int nPos = 0;
  if (CCtrlBase* pOld = canvas.m_pRootCtrl->GetFirstChild(nPos))
  {
    canvas.SetSelection(pOld, false);
    canvas.DeleteSelectedCtrl();
  }
  StartForm();
  CCtrlBase* pTop = canvas.InsertCtrl(nullptr, nullptr, CCtrlBase::ctrlVerticalSizer, -1);
  for (int nPanel = 0; nPanel < PANELS; ++nPanel)
  {
    CCtrlBase* pSizer = canvas.AppendCtrl(canvas.AppendCtrl(pTop, CCtrlBase::ctrlPanel), CCtrlBase::ctrlVerticalSizer);
    for (int i = 0; i < PER_PANEL; ++i)
      canvas.AppendCtrl(pSizer, KINDS[i % KIND_COUNT]);
  }
  ApplyOwnProperties(pTop);
  StartForm();
  return pTop;
}

struct TItem
{
  std::wstring strText;
  int nImage;
  std::vector<TItem> aChildren;
};

TItem Mirror(CCtrlBase* pCtrl)
{
  TItem tItem{pCtrl->GetTreeText().ToStdWstring(), static_cast<int>(pCtrl->GetTreeImage()), {}};
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    tItem.aChildren.push_back(Mirror(pChild));
  return tItem;
}

void Fill(wxTreeCtrl& tree, const wxTreeItemId& tParent, const TItem& tItem)
{
  const wxTreeItemId tNew = tParent.IsOk() ? tree.AppendItem(tParent, tItem.strText, tItem.nImage)
                                           : tree.AddRoot(tItem.strText, tItem.nImage);
  for (const TItem& tChild : tItem.aChildren)
    Fill(tree, tNew, tChild);
  if (tParent.IsOk())
    tree.Expand(tParent);
  if (!tItem.aChildren.empty())
    tree.Expand(tNew);
}

void FormTreePopulate(benchmark::State& state)
{
  BuildForm();
  for (auto _ : state)
    Tree().Populate();
}
BENCHMARK(FormTreePopulate)->Unit(benchmark::kMillisecond);

void PlainTreeFillOfForm(benchmark::State& state)
{
  BuildForm();
  const TItem tRoot = Mirror(Canvas().m_pRootCtrl);
  wxTreeCtrl* pPlain = new wxTreeCtrl(Tree().GetParent(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxTR_HAS_BUTTONS | wxTR_NO_LINES);
  pPlain->SetImageList(Tree().GetImageList());
  for (auto _ : state)
  {
    pPlain->DeleteAllItems();
    Fill(*pPlain, wxTreeItemId(), tRoot);
  }
  pPlain->Destroy();
}
BENCHMARK(PlainTreeFillOfForm)->Unit(benchmark::kMillisecond);

// One action of 2,000 entries, undone and redone.
void FormUndoRedoDeletion(benchmark::State& state)
{
  for (auto _ : state)
  {
    state.PauseTiming();
    CCtrlBase* pTop = BuildForm();
    Canvas().SetSelection(pTop, true);
    Canvas().DeleteSelectedCtrl();
    state.ResumeTiming();
    Canvas().m_tHistory.Undo();
    Canvas().m_tHistory.Redo();
  }
}
BENCHMARK(FormUndoRedoDeletion)->Unit(benchmark::kMillisecond);

// The same controls made again as a replay makes them: tree items, no
// entries.
void Recreate(CCtrlBase* pParent, CCtrlBase* pAfter, const std::vector<std::pair<int, int>>& aKinds, size_t& nNext)
{
  CDisplayPanel& canvas = Canvas();
  const std::pair<int, int> tKind = aKinds[nNext++];
  CCtrlBase* pCtrl = canvas.InsertCtrl(pParent, pAfter, static_cast<CCtrlBase::TCtrlType>(tKind.first), -1);
  CCtrlBase* pLast = nullptr;
  for (int i = 0; i < tKind.second; ++i)
  {
    Recreate(pCtrl, pLast, aKinds, nNext);
    int nPos = 0;
    pLast = pCtrl->GetLastChild(nPos);
  }
}

void Kinds(CCtrlBase* pCtrl, std::vector<std::pair<int, int>>& aKinds)
{
  aKinds.emplace_back(pCtrl->GetCtrlType(), pCtrl->GetChildCount());
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    Kinds(pChild, aKinds);
}

void FormDeleteAndRemake(benchmark::State& state)
{
  for (auto _ : state)
  {
    state.PauseTiming();
    CCtrlBase* pTop = BuildForm();
    std::vector<std::pair<int, int>> aKinds;
    Kinds(pTop, aKinds);
    Canvas().SetSelection(pTop, true);
    state.ResumeTiming();
    Canvas().DeleteSelectedCtrl();
    Canvas().m_tHistory.m_nActiveState = CHistory::stateReplaying;
    size_t nNext = 0;
    Recreate(Canvas().m_pRootCtrl, nullptr, aKinds, nNext);
    Canvas().m_tHistory.m_nActiveState = CHistory::stateRecording;
    Canvas().RefitPanel(nullptr);
  }
}
BENCHMARK(FormDeleteAndRemake)->Unit(benchmark::kMillisecond);

void FormFindLastCtrlById(benchmark::State& state)
{
  CCtrlBase* pTop = BuildForm();
  int nPos = 0;
  CCtrlBase* pLastSizer = pTop->GetLastChild(nPos)->GetLastChild(nPos);
  const int32_t nId = pLastSizer->GetLastChild(nPos)->GetCtrlId();
  for (auto _ : state)
    benchmark::DoNotOptimize(Tree().GetCtrlBaseFromId(nId));
}
// A fixed count: each of the probe's five rounds would build the form of
// 2,000 controls again for lookups of some microseconds.
BENCHMARK(FormFindLastCtrlById)->Iterations(KOLVEX::BENCH::SmokeOr(20000))->Unit(benchmark::kMicrosecond);

} // namespace

KOLVEX_BENCH_RATIO("FormTreePopulate", "PlainTreeFillOfForm", 1.5);
KOLVEX_BENCH_RATIO("FormUndoRedoDeletion", "FormDeleteAndRemake", 2.0);
KOLVEX_BENCH_CEILING("FormFindLastCtrlById", 0.001);
