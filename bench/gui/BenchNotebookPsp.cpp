// 100,000 refreshes of node windows for nodes no window shows, on a
// notebook perspective with 30 tabs, against a plain perspective with the
// same 30 registered windows: the notebook perspective must tell at a glance
// that no tab shows the node before it refreshes the windows as the plain
// one does.

#include "BenchRatio.h"
#include "GuiBenchToolkit.h"

#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXNotebook.h"
#include "VWXNotebookPsp.h"
#include "VWXPerspective.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace KOLVEX::VWX;

const int CALLS = 100000;
const int TABS = 30;
// Call i of the timed loop takes node i % 100, so each of these nodes is asked for 1,000 times in
// one iteration.
const int UNSHOWN = 100;

class CBenchNode : public CNode
{
public:
  CBenchNode()
    : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION,
            KOLVEX::VCM::CString(L"bench"), 0)
  {
  }
};

// A node's window that counts the refreshes meant for its node.
class CBenchWnd : public wxPanel, public IWndDetail
{
public:
  CBenchWnd(wxWindow* pParent, CPerspectivePtr perspective)
    : wxPanel(pParent), IWndDetail(perspective, WND_TYPE_LIST_VIEW, false)
  {
  }
  wxWindow* GetWxWnd() override { return this; }
  void Populate() override {}
  // Only a call that names the window's current node adds to the count; the flag is ignored.
  void Refresh(CNodePtr node, bool) override
  {
    if (node == GetNode())
      ++nMine;
  }
  int nMine = 0;
};

class CPlainPerspective : public CPerspective
{
public:
  CPlainPerspective() : CPerspective(PSP_WORKSPACES, KOLVEX::VCM::CString(L"Plain"), IMG_APPLICATION, 0) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
};

// Panel and perspective in one object: as a child window it is deleted by its wxWidgets parent, so
// the scene keeps no owning pointer to it.
class CBenchNotebookPsp : public wxPanel, public CNotebookPsp
{
public:
  explicit CBenchNotebookPsp(wxWindow* pParent)
    : wxPanel(pParent), CNotebookPsp(PSP_WORKSPACE, KOLVEX::VCM::CString(L"Bench notebook"), IMG_APPLICATION,
                                     CReposNodePtr(), CMappingFolderNodePtr(), 0)
  {
  }
  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
};

// One frame with 30 windows, each set to its own node from aShown, under either kind of
// perspective. The nodes in aUnshown are given to no window.
struct CScene
{
  explicit CScene(bool bNotebook)
    : pHost(new wxFrame(nullptr, wxID_ANY, L"notebook perspective", wxPoint(0, 0), wxSize(900, 600)))
  {
    for (int i = 0; i < TABS; ++i)
      aShown.emplace_back(new CBenchNode);
    for (int i = 0; i < UNSHOWN; ++i)
      aUnshown.emplace_back(new CBenchNode);
    if (bNotebook)
    {
      CBenchNotebookPsp* pNotebookPsp = new CBenchNotebookPsp(pHost);
      pNotebookPsp->RefreshWnd();
      pPerspective = pNotebookPsp;
      for (int i = 0; i < TABS; ++i)
      {
        CBenchWnd* pWnd = new CBenchWnd(pNotebookPsp->GetNotebook(), CPerspectivePtr(pNotebookPsp));
        pNotebookPsp->GetNotebook()->AddNewWindow(pWnd, KOLVEX::VCM::CString(L"tab"), KOLVEX::VCM::CString(),
                                                   IMG_APPLICATION, 0, pWnd);
        // The tab's page info and the window itself must name the same node, aShown[i]: the first
        // tells the notebook what the tab shows, the second is what CBenchWnd::Refresh compares
        // with.
        CNotebook::TPageInfo info(pWnd, CNodePtr(aShown[i].get()));
        pNotebookPsp->GetNotebook()->SetPageInfo(pWnd, info);
        pWnd->SetNode(CNodePtr(aShown[i].get()));
      }
    }
    else
    {
      pPlain.reset(new CPlainPerspective);
      pPerspective = pPlain.get();
      for (int i = 0; i < TABS; ++i)
      {
        CBenchWnd* pWnd = new CBenchWnd(pHost, CPerspectivePtr(pPlain.get()));
        pWnd->SetNode(CNodePtr(aShown[i].get()));
      }
    }
    // Events queued while the windows were built are handled here, before the caller starts
    // timing.
    wxTheApp->ProcessPendingEvents();
  }
  ~CScene()
  {
    // Destroy() only schedules a top-level window for deletion; the idle pass after it deletes the
    // frame and its child windows. Both run before the members are destroyed, so the nodes and the
    // plain perspective outlive the windows that refer to them.
    pHost->Destroy();
    wxTheApp->ProcessIdle();
  }

  std::vector<std::unique_ptr<CBenchNode>> aShown;
  std::vector<std::unique_ptr<CBenchNode>> aUnshown;
  wxFrame* pHost;
  std::unique_ptr<CPlainPerspective> pPlain;
  // Borrowed in both cases: the notebook perspective belongs to the frame's window tree, the plain
  // one to pPlain.
  CPerspective* pPerspective = nullptr;
};

void RefreshUnshownNodes(benchmark::State& state, bool bNotebook)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  CScene tScene(bNotebook);
  // With fewer windows the two timings would not compare like with like, and the check after the
  // loop reads window 0.
  if (tScene.pPerspective->GetWindows().GetCount() != TABS)
  {
    state.SkipWithError("the windows did not register");
    return;
  }
  for (auto _ : state)
  {
    for (int i = 0; i < CALLS; ++i)
      tScene.pPerspective->RefreshNodeWindows(CNodePtr(tScene.aUnshown[i % UNSHOWN].get()), false);
  }
  // Once the timing is over, a shown node must still get through, or a perspective that refreshed
  // nothing would look fast. Window 0 is expected to be the one set to aShown[0], and its count
  // must rise; if it was 0 before, at least 1 is needed. A window of another type gives a null
  // pointer, which fails too.
  const CBenchWnd* pFirst = dynamic_cast<const CBenchWnd*>(tScene.pPerspective->GetWindows()[0]);
  const int nBefore = pFirst != nullptr ? pFirst->nMine : 0;
  tScene.pPerspective->RefreshNodeWindows(CNodePtr(tScene.aShown[0].get()), false);
  if (pFirst == nullptr || pFirst->nMine <= nBefore)
    state.SkipWithError("a shown node's window was not refreshed");
}

void NotebookPerspectiveWithThirtyTabs(benchmark::State& state)
{
  RefreshUnshownNodes(state, true);
}
BENCHMARK(NotebookPerspectiveWithThirtyTabs)->Unit(benchmark::kMillisecond);

void PlainPerspectiveWithThirtyWindows(benchmark::State& state)
{
  RefreshUnshownNodes(state, false);
}
BENCHMARK(PlainPerspectiveWithThirtyWindows)->Unit(benchmark::kMillisecond);

} // namespace

// If the plain perspective takes 100 ms, the notebook one may take up to 150 ms.
KOLVEX_BENCH_RATIO("NotebookPerspectiveWithThirtyTabs", "PlainPerspectiveWithThirtyWindows", 1.5);
