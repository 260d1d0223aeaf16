// The tree-list view showing one expanded node of many children: filling
// it with the first paint, a refresh that changes nothing, a refresh after
// the last child moved to the front, and leaving the view. The baseline is
// the toolkit's plain tree filled, painted and emptied with as many items
// of the same texts and images. A view whose rows cost more with more
// siblings shows here as a ratio that grows with the count.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"

#include "VCMArray.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXTreeListView.h"

#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWX::CNode;
using KOLVEX::VWX::CNodePtr;
using KOLVEX::VWX::CTreeListView;

const KOLVEX::VWX::EImageId IMAGE = KOLVEX::VWX::IMG_APPLICATION;

class CBenchNode : public CNode
{
public:
  explicit CBenchNode(const CString& strName)
    : CNode(KOLVEX::VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMAGE, IMAGE, strName, 0)
  {
  }
  int GetListColCount() const override { return 1; }
  CString GetListColHeader(int) const override { return CString(L"Name"); }
  CString GetListColTxt(int) override { return GetTreeTxt(); }
  void DoRefresh(CArray<CNodePtr>& aChildren) override
  {
    for (CNode* pChild : apPlanned)
      aChildren.Add(CNodePtr(pChild));
  }

  std::vector<CNode*> apPlanned;
};

wxString ChildText(int i)
{
  return wxString::Format(L"src/module%d/File%d.cpp", i % 37, i);
}

wxFrame& Host()
{
  static wxFrame* s_pHost = nullptr;
  if (s_pHost == nullptr)
  {
    KOLVEX::BENCH::EnsureGuiToolkit();
    s_pHost = new wxFrame(nullptr, wxID_ANY, L"tree list", wxPoint(0, 0), wxSize(600, 500));
    s_pHost->Show();
  }
  return *s_pHost;
}

// The parent and its children, made once per count.
struct TNodes
{
  explicit TNodes(int nChildren) : tParent(CString(L"parent"))
  {
    for (int i = 0; i < nChildren; ++i)
    {
      apChildren.emplace_back(new CBenchNode(CString(ChildText(i))));
      apChildren.back()->SetIsTreeLeaf(true);
      tParent.apPlanned.push_back(apChildren.back().get());
    }
    tParent.Refresh(0, true, false);
  }
  // The last child first, or back again.
  void MoveLast(bool bToFront)
  {
    std::vector<CNode*>& apPlanned = tParent.apPlanned;
    if (bToFront)
      apPlanned.insert(apPlanned.begin(), apChildren.back().get());
    else
      apPlanned.push_back(apChildren.back().get());
    apPlanned.erase(bToFront ? apPlanned.end() - 1 : apPlanned.begin());
    tParent.Refresh(0, true, false);
  }

  CBenchNode tParent;
  std::vector<std::unique_ptr<CBenchNode>> apChildren;
};

void Paint(wxWindow* pWindow)
{
  pWindow->Refresh();
  pWindow->Update();
}

void TreeListViewFillRefreshLeave(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&Host());
  const int nChildren = static_cast<int>(state.range(0));
  TNodes tNodes(nChildren);
  CTreeListView* pView = new CTreeListView(&Host(), KOLVEX::VWX::CPerspectivePtr());
  pView->SetSize(Host().GetClientSize());
  for (auto _ : state)
  {
    pView->SetNode(CNodePtr(&tNodes.tParent));
    pView->PopulateIfNecessary(true);
    pView->GetBody()->GetRowCount();
    Paint(pView->GetBody());
    pView->Refresh(CNodePtr(&tNodes.tParent), false);
    state.PauseTiming();
    tNodes.MoveLast(true);
    state.ResumeTiming();
    pView->Refresh(CNodePtr(&tNodes.tParent), false);
    Paint(pView->GetBody());
    if (pView->GetBody()->GetRowCount() != static_cast<size_t>(nChildren) + 1)
      state.SkipWithError("the view does not show every child");
    pView->OnNavigateAway(true);
    state.PauseTiming();
    tNodes.MoveLast(false);
    state.ResumeTiming();
  }
  pView->Destroy();
  state.SetItemsProcessed(state.iterations() * nChildren);
}
BENCHMARK(TreeListViewFillRefreshLeave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void PlainTreeFillPaintEmpty(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&Host());
  const int nChildren = static_cast<int>(state.range(0));
  std::vector<wxString> astrTexts;
  for (int i = 0; i < nChildren; ++i)
    astrTexts.push_back(ChildText(i));
  wxTreeCtrl* pTree = new wxTreeCtrl(&Host(), wxID_ANY, wxPoint(0, 0), Host().GetClientSize(),
                                     wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
  if (KOLVEX::VWX::CFrameBase* pFrame = KOLVEX::VWX::GetMainFrameBase())
    pTree->SetImageList(pFrame->GetImageList());
  for (auto _ : state)
  {
    const wxTreeItemId root = pTree->AddRoot(L"");
    const wxTreeItemId parent = pTree->AppendItem(root, L"parent", IMAGE, IMAGE);
    for (const wxString& strText : astrTexts)
      pTree->AppendItem(parent, strText, IMAGE, IMAGE);
    pTree->Expand(parent);
    Paint(pTree);
    pTree->DeleteAllItems();
  }
  pTree->Destroy();
  state.SetItemsProcessed(state.iterations() * nChildren);
}
BENCHMARK(PlainTreeFillPaintEmpty)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("TreeListViewFillRefreshLeave/10000", "PlainTreeFillPaintEmpty/10000", 5.0);
// The ratio at ten times the children may grow by half at most.
KOLVEX_BENCH_RATIO("TreeListViewFillRefreshLeave/100000", "PlainTreeFillPaintEmpty/100000", 7.5);
