// The two trees of the stream compare filled with the pairs of two
// snapshots of 100,000 files (1 % changed, 0.5 % removed, 0.5 % added, the
// pairing benchmark's C1 lists), through a window that adds every pair to
// both trees, then laid out, painted and emptied for the next comparison.
// The walk's calls are recorded once and replayed: the walk has its own
// benchmark (kvx-pairbench).
// The baseline is two of the toolkit's plain trees filled with the same
// labels and images, painted and emptied, in the same run.

#include "BenchRatio.h"
#include "BenchShownWhileUsed.h"
#include "GuiBenchToolkit.h"
#include "pairtrees.h"

#include "VWCCompareOutputBase.h"
#include "VWCCompareTree.h"
#include "VWCCompareTreeWnd.h"
#include "VWCDataManager.h"
#include "VWXMainFrame.h"

#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using KOLVEX::BENCH::CPairTrees;
using KOLVEX::VWC::CCompareOutputBase;
using KOLVEX::VWC::CCompareTree;
using KOLVEX::VWC::CCompareTreeData;

// Made at first use and kept for the whole run, because both benchmarks put their trees into it.
// Its 800 pixels of width hold two trees of 400 side by side.
wxFrame& Host()
{
  static wxFrame* s_pHost = nullptr;
  if (s_pHost == nullptr)
  {
    KOLVEX::BENCH::EnsureGuiToolkit();
    s_pHost = new wxFrame(nullptr, wxID_ANY, L"compare trees", wxPoint(0, 0), wxSize(800, 500));
    s_pHost->Show();
  }
  return *s_pHost;
}

// One call makes both sides, whichever is asked for first, since the two lists belong together as
// a pair. Later calls hand out the same lists.
const CPairTrees::TTree& Side(bool bLeft)
{
  static CPairTrees::TTree s_left, s_right;
  static bool s_bMade = false;
  if (!s_bMade)
  {
    CPairTrees::Make(10, 5, 5, false, s_left, s_right);
    s_bMade = true;
  }
  return bLeft ? s_left : s_right;
}

// The window that holds both trees, as far as filling them needs: each
// pair goes to both trees with the types of its state, and each tree's
// scroll bookkeeping is applied to it in step.
class CFillingWnd : public KOLVEX::VWC::ICompareTreeWnd, public CCompareOutputBase
{
public:
  CFillingWnd()
  {
    // The trees are children of the shared frame and report back to this object, left one first
    // with true as its side.
    m_pLeft = new CCompareTree(&Host(), this, true);
    m_pRight = new CCompareTree(&Host(), this, false);
    m_pLeft->SetSize(0, 0, 400, 500);
    m_pRight->SetSize(400, 0, 400, 500);
  }
  ~CFillingWnd() override
  {
    // The frame outlives this object, so the trees have to be destroyed here; left in the frame
    // they would keep a pointer to a window that is gone.
    m_pLeft->Destroy();
    m_pRight->Destroy();
  }

  KOLVEX::VWC::TCompareRowStyle GetRowStyle(CCompareTreeData::TType eType) const override
  {
    KOLVEX::VWC::TCompareRowStyle tStyle;
    tStyle.m_text = *wxBLACK;
    tStyle.m_background = eType == CCompareTreeData::typeMatching ? *wxWHITE : wxColour(240, 220, 220);
    tStyle.m_hilight = *wxBLUE;
    tStyle.m_font = m_pLeft->GetFont();
    return tStyle;
  }
  void OnItemSelected(CCompareTree*, CCompareTreeData*) override {}
  void OnItemExpanded(CCompareTree*, CCompareTreeData*) override {}
  void OnItemCollapsed(CCompareTree*, CCompareTreeData*) override {}
  void SetScrollbars(CCompareTree* pTree, int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                     bool bNoRefresh) override
  {
    // The flag is up just for the forwarded call and is taken back right after it.
    pTree->SetInSync(true);
    pTree->SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
    pTree->SetInSync(false);
  }
  void ScrollBy(int, TScrollType) override {}
  int GetScrollPos(int) const override { return 0; }

  void AddFolder(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state) override
  {
    m_pLeft->AddFolder(nLeft, strName, LeftType(state));
    m_pRight->AddFolder(nRight, strName, RightType(state));
  }
  void CloseFolder(TState state) override
  {
    m_pLeft->CloseFolder(LeftType(state));
    m_pRight->CloseFolder(RightType(state));
  }
  void AddFile(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state) override
  {
    m_pLeft->AddFile(nLeft, strName, LeftType(state));
    m_pRight->AddFile(nRight, strName, RightType(state));
  }
  void BeginDataAdd() override {}
  void EndDataAdd() override
  {
    m_pLeft->ClearBadFolders(15);
    m_pRight->ClearBadFolders(15);
  }

  static CCompareTreeData::TType LeftType(TState state)
  {
    // Indexed by the state's number, so the order has to follow TState. The two tables differ in
    // the last two entries: state 2 is typeAdded on the left and typeMissing on the right, state 3
    // the other way round.
    static const CCompareTreeData::TType s_aTypes[] = {CCompareTreeData::typeMatching, CCompareTreeData::typeChanged,
                                                       CCompareTreeData::typeAdded, CCompareTreeData::typeMissing};
    return s_aTypes[state];
  }
  static CCompareTreeData::TType RightType(TState state)
  {
    static const CCompareTreeData::TType s_aTypes[] = {CCompareTreeData::typeMatching, CCompareTreeData::typeChanged,
                                                       CCompareTreeData::typeMissing, CCompareTreeData::typeAdded};
    return s_aTypes[state];
  }

  CCompareTree* m_pLeft;
  CCompareTree* m_pRight;
};

// What the walk told its receiver, to tell it again.
class CRecordedWalk : public CCompareOutputBase
{
public:
  enum TKind
  {
    KIND_FOLDER,
    KIND_FILE,
    KIND_CLOSE
  };
  // One call of the walk. A KIND_CLOSE entry fills the numbers with -1 and the name with an empty
  // string, and Replay reads just its state.
  struct TCall
  {
    TKind eKind;
    int nLeft, nRight;
    KOLVEX::VCM::CString strName;
    TState eState;
  };

  void AddFolder(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state) override
  {
    m_aCalls.push_back({KIND_FOLDER, nLeft, nRight, strName, state});
  }
  void CloseFolder(TState state) override { m_aCalls.push_back({KIND_CLOSE, -1, -1, KOLVEX::VCM::CString(), state}); }
  void AddFile(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state) override
  {
    m_aCalls.push_back({KIND_FILE, nLeft, nRight, strName, state});
  }
  void BeginDataAdd() override {}
  void EndDataAdd() override {}

  // The calls must come in their recorded order, because a CloseFolder names no folder and relies
  // on the AddFolder before it. The begin and end calls are not recorded; Replay makes one of each
  // around the whole.
  void Replay(CCompareOutputBase& output) const
  {
    output.BeginDataAdd();
    for (const TCall& tCall : m_aCalls)
    {
      if (tCall.eKind == KIND_FOLDER)
        output.AddFolder(tCall.nLeft, tCall.nRight, tCall.strName, tCall.eState);
      else if (tCall.eKind == KIND_FILE)
        output.AddFile(tCall.nLeft, tCall.nRight, tCall.strName, tCall.eState);
      else
        output.CloseFolder(tCall.eState);
    }
    output.EndDataAdd();
  }

  std::vector<TCall> m_aCalls;
};

// The walk runs once, at the first use, with the recorder as its receiver. Later callers replay
// the same calls, so no iteration pays for pairing.
const CRecordedWalk& Walk()
{
  static CRecordedWalk s_walk;
  if (s_walk.m_aCalls.empty())
  {
    KOLVEX::VWC::CDataManager tManager;
    tManager.CreateTrees(Side(true).list, Side(false).list, &s_walk);
  }
  return s_walk;
}

// Refresh merely marks the window as dirty; Update makes it paint now, inside the timing, instead
// of at some later turn of the event loop.
void Paint(wxWindow* pWindow)
{
  pWindow->Refresh();
  pWindow->Update();
}

// The rows of one tree as the compare trees show them: labels and images.
struct TRows
{
  // Both vectors share one index: entry n of each belongs to row n.
  std::vector<wxString> astrLabels;
  std::vector<int> anImages;
};

// Read off a pair of compare trees filled from the recorded walk, so that the plain trees get
// exactly the labels and images those show. The window used for it lives just for this first call.
const TRows& Rows(bool bLeft)
{
  static TRows s_aRows[2];
  static bool s_bMade = false;
  if (!s_bMade)
  {
    CFillingWnd tWnd;
    Walk().Replay(tWnd);
    for (int nSide = 0; nSide < 2; ++nSide)
    {
      CCompareTree* pTree = nSide == 0 ? tWnd.m_pLeft : tWnd.m_pRight;
      for (size_t nRow = 0; nRow < pTree->GetRowCount(); ++nRow)
      {
        const wxTreeItemId item = pTree->GetRowItem(nRow);
        s_aRows[nSide].astrLabels.push_back(pTree->GetItemText(item));
        s_aRows[nSide].anImages.push_back(pTree->GetItemImage(item));
      }
    }
    s_bMade = true;
  }
  return s_aRows[bLeft ? 0 : 1];
}

void CompareTreesFillPaint(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&Host());
  // Called for its side effect: it makes the lists, records the walk and reads the rows before the
  // timed loop begins.
  Rows(true);
  CFillingWnd tWnd;
  const size_t nRows = Rows(true).astrLabels.size();
  for (auto _ : state)
  {
    Walk().Replay(tWnd);
    for (CCompareTree* pTree : {tWnd.m_pLeft, tWnd.m_pRight})
    {
      // Each pair goes to both trees, so the left side's row count holds for the right one too.
      if (pTree->GetRowCount() != nRows)
        state.SkipWithError("the trees do not show every row");
      Paint(pTree);
    }
    // A new comparison starts from the roots' children deleted.
    for (CCompareTree* pTree : {tWnd.m_pLeft, tWnd.m_pRight})
      pTree->DeleteChildren(pTree->GetRootItem());
  }
  // Two trees of nRows rows each make the items of one iteration; the baseline counts the same
  // way, so the rates compare.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * nRows));
}
BENCHMARK(CompareTreesFillPaint)->Unit(benchmark::kMillisecond);

// The baseline adds the rows flat below a hidden root, without the nesting, the row styles or the
// scroll bookkeeping of the compare trees.
void PlainTreesFillPaint(benchmark::State& state)
{
  const KOLVEX::BENCH::CShownWhileUsed tShown(&Host());
  wxTreeCtrl* apTrees[2];
  for (int nSide = 0; nSide < 2; ++nSide)
  {
    apTrees[nSide] =
      new wxTreeCtrl(&Host(), wxID_ANY, wxPoint(400 * nSide, 0), wxSize(400, 500), wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    // SetImageList leaves the list with the frame, so destroying these trees does not delete it.
    // Without a main frame the trees have no images.
    if (KOLVEX::VWX::CFrameBase* pFrame = KOLVEX::VWX::GetMainFrameBase())
      apTrees[nSide]->SetImageList(pFrame->GetImageList());
  }
  for (auto _ : state)
  {
    for (int nSide = 0; nSide < 2; ++nSide)
    {
      const TRows& tRows = Rows(nSide == 0);
      // Needed in each iteration, because DeleteAllItems below removes the root as well.
      const wxTreeItemId root = apTrees[nSide]->AddRoot(L"Root");
      for (size_t n = 0; n < tRows.astrLabels.size(); ++n)
        apTrees[nSide]->AppendItem(root, tRows.astrLabels[n], tRows.anImages[n], tRows.anImages[n]);
      Paint(apTrees[nSide]);
    }
    // Emptying is inside the timing, as it is for the compare trees.
    for (wxTreeCtrl* pTree : apTrees)
      pTree->DeleteAllItems();
  }
  // The shared frame stays, so trees left in it would still be there for the next benchmark.
  for (wxTreeCtrl* pTree : apTrees)
    pTree->Destroy();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * Rows(true).astrLabels.size()));
}
BENCHMARK(PlainTreesFillPaint)->Unit(benchmark::kMillisecond);

} // namespace

// Filling, painting and emptying the compare trees may take up to twice the time of the plain
// ones.
KOLVEX_BENCH_RATIO("CompareTreesFillPaint", "PlainTreesFillPaint", 2.0);
