// The tree view listing 100,000 children of its view node (the expansion of
// the hidden root) with the first paint, then a refresh that changes
// nothing. The baseline fills the toolkit's plain tree with as many items of
// the same texts and images, lays them out and paints it. A merge that walks siblings from
// the front shows here as a ratio far above the target.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include "VCMArray.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXTreeView.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace KOLVEX;

const VWX::EImageId TREE_IMAGE = VWX::IMG_APPLICATION;

class CTreeBenchNode : public VWX::CNode
{
public:
  explicit CTreeBenchNode(const wxString& strName)
    : VWX::CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, TREE_IMAGE, TREE_IMAGE,
                 VCM::CString(strName), 0)
  {
  }
  void DoRefresh(VCM::CArray<VWX::CNodePtr>& aChildren) override
  {
    for (VWX::CNode* pChild : apChildren)
      aChildren.Add(VWX::CNodePtr(pChild));
  }
  std::vector<VWX::CNode*> apChildren;
};

wxString TreeChildText(int i)
{
  return wxString::Format(L"depot/part%d/Item%d.h", i % 41, i);
}

wxFrame& TreeHost()
{
  static wxFrame* s_pHost = nullptr;
  if (s_pHost == nullptr)
  {
    BENCH::EnsureGuiToolkit();
    s_pHost = new wxFrame(nullptr, wxID_ANY, L"tree view", wxPoint(0, 0), wxSize(600, 500));
    s_pHost->Show();
  }
  return *s_pHost;
}

void PaintNow(wxWindow* pWindow)
{
  pWindow->Refresh();
  pWindow->Update();
}

void TreeViewExpandAndRefresh(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&TreeHost());
  const int nChildren = static_cast<int>(state.range(0));
  CTreeBenchNode tParent(L"parent");
  std::vector<std::unique_ptr<CTreeBenchNode>> apOwned;
  for (int i = 0; i < nChildren; ++i)
  {
    apOwned.emplace_back(new CTreeBenchNode(TreeChildText(i)));
    apOwned.back()->SetIsTreeLeaf(true);
    tParent.apChildren.push_back(apOwned.back().get());
  }
  tParent.Refresh(0, true, false);
  for (auto _ : state)
  {
    VWX::CTreeView* pView = new VWX::CTreeView(&TreeHost(), VWX::CPerspectivePtr(), VWX::CNodePtr(&tParent),
                                               wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    pView->SetSize(TreeHost().GetClientSize());
    pView->Populate();
    // A large set of children goes in a slice per idle turn: timed until
    // the last is in, as a user waits for it.
    for (int nTurns = 0; pView->HasPendingChildren() && nTurns < 100000; ++nTurns)
      wxTheApp->ProcessIdle();
    PaintNow(pView);
    pView->Refresh(VWX::CNodePtr(&tParent), false);
    PaintNow(pView);
    if (pView->GetChildrenCount(pView->GetRootItem(), false) != static_cast<size_t>(nChildren))
    {
      delete pView;
      state.SkipWithError("the view does not list every child");
      break;
    }
    state.PauseTiming();
    delete pView;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * nChildren);
}
BENCHMARK(TreeViewExpandAndRefresh)->Arg(100000)->Unit(benchmark::kMillisecond);

void PlainTreeFillAndPaint(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&TreeHost());
  const int nChildren = static_cast<int>(state.range(0));
  std::vector<wxString> astrTexts;
  for (int i = 0; i < nChildren; ++i)
    astrTexts.push_back(TreeChildText(i));
  for (auto _ : state)
  {
    wxTreeCtrl* pTree = new wxTreeCtrl(&TreeHost(), wxID_ANY, wxPoint(0, 0), TreeHost().GetClientSize(),
                                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    if (VWX::CFrameBase* pFrame = VWX::GetMainFrameBase())
      pTree->SetImageList(pFrame->GetImageList());
    // Filled frozen, as any program fills a large tree: the thaw lays the
    // items out, which the toolkit's tree otherwise leaves to an idle pass
    // the benchmark never runs.
    pTree->Freeze();
    const wxTreeItemId root = pTree->AddRoot(L"");
    for (const wxString& strText : astrTexts)
      pTree->AppendItem(root, strText, TREE_IMAGE, TREE_IMAGE);
    pTree->Thaw();
    PaintNow(pTree);
    state.PauseTiming();
    delete pTree;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * nChildren);
}
BENCHMARK(PlainTreeFillAndPaint)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("TreeViewExpandAndRefresh/100000", "PlainTreeFillAndPaint/100000", 3.0);
