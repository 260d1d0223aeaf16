// The toolkit's floor under opening a workspace's perspective: in a frame
// like the perspective benchmark's, only the bare toolkit widgets an open
// shows (the two tabbed notebooks, the toolbar with the perspective's ten
// tools and the search box, the folder tree with the rows of its first
// screen, the Changesets page's tree and the root's list with its rows),
// built and laid out up to the point the perspective benchmark stops at,
// against the first population of the same workspace's root in the same
// run. No client class is made while it is measured: the images come from
// the client's frame beforehand, the names from the root's own listing.
// Whatever an open costs above this ratio is the client's to cut.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchWorkspaceTree.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"

#include <benchmark/benchmark.h>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <vector>

namespace {

using namespace KOLVEX;

// What the widgets show, gathered before the clock runs.
struct TShown
{
  std::vector<wxString> aFolders;
  wxString strRoot;
  std::vector<wxBitmap> aTools;
  std::vector<wxBitmap> aDisabledTools;
  wxImageList* pImages = nullptr;
  wxBitmap tRootImage;
  wxBitmap tChangesImage;
};

// The perspective's tools after Back, Forward and Up, by image, with a
// separator before each 0.
const int TOOL_IMAGES[] = {0, 1, 2, -1, 28, 48, 27, -1, 0, 5, 18, 4};
// The images of the perspective's own tab, its root and the Changesets tab.
const int ROOT_IMAGE = 5;
const int CHANGES_IMAGE = 27;
const int FOLDER_IMAGE = 1;
const int ROOT_LIST_COLUMNS = 6;

TShown Gather(BENCH::CBenchWorkspace& workspace)
{
  TShown tShown;
  workspace.MakeFactory();
  VWX::CNode* pRoot = workspace.RootNode();
  pRoot->Refresh(0, true, false);
  tShown.strRoot = wxString(pRoot->GetName().wc_str());
  for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
    tShown.aFolders.push_back(wxString(pRoot->GetChildren()[i]->GetName().wc_str()));
  workspace.Release();
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  for (int nImage : TOOL_IMAGES)
  {
    const VWX::ETBImageId nId = static_cast<VWX::ETBImageId>(nImage < 0 ? 0 : nImage);
    tShown.aTools.push_back(nImage < 0 ? wxBitmap() : pFrame->GetToolbarBitmap(nId));
    tShown.aDisabledTools.push_back(nImage < 0 ? wxBitmap() : pFrame->GetToolbarDisabledBitmap(nId));
  }
  tShown.pImages = pFrame->GetImageList();
  tShown.tRootImage = tShown.pImages->GetBitmap(ROOT_IMAGE);
  tShown.tChangesImage = tShown.pImages->GetBitmap(CHANGES_IMAGE);
  return tShown;
}

// A report list whose rows are asked as they are painted, as the root's is.
class CBareList : public wxListCtrl
{
public:
  CBareList(wxWindow* pParent, const std::vector<wxString>& aRows)
    : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_NONE | wxTAB_TRAVERSAL),
      m_aRows(aRows)
  {
  }

private:
  wxString OnGetItemText(long nItem, long nColumn) const override
  {
    return nColumn == 0 ? m_aRows[static_cast<size_t>(nItem)] : wxString();
  }

  const std::vector<wxString>& m_aRows;
};

const long TREE_STYLE = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT | wxTR_TWIST_BUTTONS | wxBORDER_NONE;

// The folder tree: the root open on as many folders as the tallest screen
// shows, each with one empty child row, as the client's tree gives a folder
// not yet listed, so that the toolkit draws its expand button.
wxTreeCtrl* MakeFolderTree(wxWindow* pParent, const TShown& tShown, size_t nRows)
{
  wxTreeCtrl* pTree = new wxTreeCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, TREE_STYLE);
  pTree->SetImageList(tShown.pImages);
  const wxTreeItemId root = pTree->AddRoot(tShown.strRoot, ROOT_IMAGE);
  pTree->Freeze();
  for (size_t i = 0; i < nRows && i < tShown.aFolders.size(); ++i)
  {
    const wxTreeItemId folder = pTree->AppendItem(root, tShown.aFolders[i], FOLDER_IMAGE);
    pTree->AppendItem(folder, wxString());
  }
  pTree->Thaw();
  pTree->Expand(root);
  return pTree;
}

void AddTools(wxToolBar* pToolBar, const TShown& tShown)
{
  for (size_t i = 0; i < tShown.aTools.size(); ++i)
  {
    if (!tShown.aTools[i].IsOk())
      pToolBar->AddSeparator();
    else
      pToolBar->AddTool(static_cast<int>(20000 + i), L"tool", tShown.aTools[i], tShown.aDisabledTools[i],
                        wxITEM_NORMAL, L"help", L"help");
  }
  pToolBar->AddStretchableSpace();
  wxSearchCtrl* pSearch = new wxSearchCtrl(pToolBar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(180, -1),
                                           wxTE_PROCESS_ENTER);
  pSearch->SetMinSize(wxSize(180, -1));
  pSearch->SetDescriptiveText(L"Filter");
  pSearch->ShowCancelButton(true);
  pToolBar->AddControl(pSearch, wxEmptyString);
  pToolBar->Realize();
}

const long LIST_NOTEBOOK_STYLE = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                 wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON | wxBORDER_NONE;
const long PAGE_NOTEBOOK_STYLE = wxAUI_NB_BOTTOM | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                 wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxBORDER_NONE;

// The frame of the perspective's windows, laid out before what fills it,
// as the cheapest order: each window added later is sized once, by its
// splitter or its notebook.
struct TBareFrame
{
  wxPanel* pWindow = nullptr;
  wxToolBar* pToolBar = nullptr;
  wxAuiNotebook* pLists = nullptr;
  wxSplitterWindow* pTreeSplitter = nullptr;
};

wxPanel* MakeSidePanel(wxWindow* pParent)
{
  return new wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SIMPLE);
}

TBareFrame MakeFrame(wxFrame* pFrame)
{
  TBareFrame tFrame;
  tFrame.pWindow = new wxPanel();
  tFrame.pWindow->Hide();
  tFrame.pWindow->Create(pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  wxSplitterWindow* pSplitter = new wxSplitterWindow(tFrame.pWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  pSplitter->SetMinimumPaneSize(20);
  wxPanel* pRight = MakeSidePanel(pSplitter);
  wxBoxSizer* pRightSizer = new wxBoxSizer(wxVERTICAL);
  tFrame.pToolBar = new wxToolBar(pRight, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL);
  tFrame.pToolBar->SetToolBitmapSize(wxSize(16, 16));
  pRightSizer->Add(tFrame.pToolBar, 0, wxEXPAND, 0);
  tFrame.pLists = new wxAuiNotebook(pRight, wxID_ANY, wxDefaultPosition, wxDefaultSize, LIST_NOTEBOOK_STYLE);
  pRightSizer->Add(tFrame.pLists, 1, wxEXPAND, 0);
  pRight->SetSizer(pRightSizer);
  wxPanel* pLeft = MakeSidePanel(pSplitter);
  pLeft->SetBackgroundColour(*wxWHITE);
  wxBoxSizer* pLeftSizer = new wxBoxSizer(wxVERTICAL);
  tFrame.pTreeSplitter = new wxSplitterWindow(pLeft, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
  pLeftSizer->Add(tFrame.pTreeSplitter, 1, wxEXPAND | wxTOP, 5);
  pLeft->SetSizer(pLeftSizer);
  pSplitter->SplitVertically(pLeft, pRight, 0);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pSplitter, 1, wxEXPAND, 0);
  tFrame.pWindow->SetSizer(pSizer);
  tFrame.pWindow->Layout();
  return tFrame;
}

// The folder tree over the page notebook with Changesets.
void FillTreeSide(wxSplitterWindow* pSplitter, const TShown& tShown, size_t nRows)
{
  wxTreeCtrl* pFolders = MakeFolderTree(pSplitter, tShown, nRows);
  wxAuiNotebook* pPages = new wxAuiNotebook(pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, PAGE_NOTEBOOK_STYLE);
  pSplitter->SplitHorizontally(pFolders, pPages, 0);
  pSplitter->SetMinimumPaneSize(20);
  wxPanel* pPage = new wxPanel(pPages);
  wxBoxSizer* pPageSizer = new wxBoxSizer(wxVERTICAL);
  wxTreeCtrl* pChanges = new wxTreeCtrl(pPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, TREE_STYLE | wxTR_HIDE_ROOT);
  pChanges->SetImageList(tShown.pImages);
  pChanges->AppendItem(pChanges->AddRoot(wxString()), L"Local Changesets", CHANGES_IMAGE);
  pPageSizer->Add(pChanges, 1, wxEXPAND, 0);
  pPage->SetSizer(pPageSizer);
  pPages->AddPage(pPage, L"Changesets", true, tShown.tChangesImage);
}

void FillListSide(wxAuiNotebook* pNotebook, const TShown& tShown)
{
  CBareList* pList = new CBareList(pNotebook, tShown.aFolders);
  for (int c = 0; c < ROOT_LIST_COLUMNS; ++c)
    pList->InsertColumn(c, L"Column", wxLIST_FORMAT_LEFT, 100);
  pList->SetItemCount(static_cast<long>(tShown.aFolders.size()));
  pNotebook->AddPage(pList, tShown.strRoot, true, tShown.tRootImage);
}

// The rows of a tree as tall as the tallest screen, as the folder tree's
// first batch.
size_t ScreenRows(wxWindow* pWindow)
{
  const int nHeight = wxGetDisplaySize().GetHeight();
  return static_cast<size_t>(nHeight / std::max(1, pWindow->GetCharHeight())) + 1;
}

[[gnu::noinline]] wxWindow* MakeBareWidgets(wxFrame* pFrame, const TShown& tShown, size_t nRows)
{
  const TBareFrame tFrame = MakeFrame(pFrame);
  AddTools(tFrame.pToolBar, tShown);
  FillTreeSide(tFrame.pTreeSplitter, tShown, nRows);
  FillListSide(tFrame.pLists, tShown);
  return tFrame.pWindow;
}

[[gnu::noinline]] void PopulateFloorRoot(VWX::CNode* pRoot)
{
  pRoot->Refresh(0, true, false);
}

void WsPspFloorRootFirstPopulation(benchmark::State& state)
{
  BENCH::TimeRootFirstPopulations(state, &PopulateFloorRoot);
}
BENCHMARK(WsPspFloorRootFirstPopulation)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

void WsPspFloor(benchmark::State& state)
{
  const TShown tShown = Gather(BENCH::Workspace());
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"workspace perspective");
  pFrame->SetSize(1000, 700);
  const size_t nRows = ScreenRows(pFrame);
  for (auto _ : state)
  {
    wxWindow* pWindow = MakeBareWidgets(pFrame, tShown, nRows);
    state.PauseTiming();
    pWindow->Destroy();
    state.ResumeTiming();
  }
  pFrame->Destroy();
}
BENCHMARK(WsPspFloor)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

// An open lists the root for its tree and its list as well: the least any
// open of these widgets can take is that listing and the widgets.
void WsPspFloorWithListing(benchmark::State& state)
{
  BENCH::CBenchWorkspace& workspace = BENCH::Workspace();
  const TShown tShown = Gather(workspace);
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"workspace perspective");
  pFrame->SetSize(1000, 700);
  const size_t nRows = ScreenRows(pFrame);
  for (auto _ : state)
  {
    state.PauseTiming();
    workspace.MakeFactory();
    state.ResumeTiming();
    PopulateFloorRoot(workspace.RootNode());
    wxWindow* pWindow = MakeBareWidgets(pFrame, tShown, nRows);
    state.PauseTiming();
    pWindow->Destroy();
    workspace.Release();
    state.ResumeTiming();
  }
  pFrame->Destroy();
}
BENCHMARK(WsPspFloorWithListing)->Iterations(KOLVEX::BENCH::SmokeOr(3))->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("WsPspFloor", "WsPspFloorRootFirstPopulation", 1.5);
KOLVEX_BENCH_RATIO("WsPspFloorWithListing", "WsPspFloorRootFirstPopulation", 1.5);

} // namespace
