// The Streams perspective of "wide" (its one folder holding 10,000 streams)
// in the full client's own main window, over the local server the other
// Streams benchmarks share: the perspective shown by the perspectives
// toolbar's Repository command, its folder expanded in the tree, and the
// folder's list of 10,000 rows shown once the folder is selected. Each step
// reports the longest stretch the GUI thread went without turning its event
// loop, measured as the list benchmarks measure it (a timer of 1 ms ticks
// whenever the loop turns; the step starts on a turn, and the longest gap
// between ticks counts); the benchmark's time is the longest of the three,
// against a ceiling of 100 ms.
//
// The window benchmarks host the toolkit with its main window hidden and
// bare, so the full client runs in a child process of this program, started
// as its entry point starts it in a fresh HOME, and reports its figures to
// the parent.

#include "BenchChild.h"
#include "BenchChildPeak.h"
#include "BenchFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchStreamsSetting.h"
#include "BenchWindowHost.h"
#include "LocalServerRegistration.h"
#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXListView.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/defs.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace KOLVEX;

const char CHILD_WORK[] = "streams-psp-gaps";

// ---- The child: the full client --------------------------------------------------------

// A step that did not come to its end leaves its figure, and the rest,
// unset and says why.
struct TGaps
{
  double dShown = -1;
  double dExpanded = -1;
  double dListed = -1;
  std::string strWhy;
};

uint16_t s_nPort = 0;
std::string s_strOut;
bool s_bBodyRan = false;

// The step runs on the loop's first turn and the loop turns until the step
// is done; false when it was not within a minute, far beyond any stretch
// measured.
bool MeasureStep(const std::function<void()>& fnStep, const std::function<bool()>& fnDone, double& dLongest)
{
  const auto tGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  wxTheApp->CallAfter(fnStep);
  dLongest = BENCH::CLoopMeter([&] { return fnDone() || std::chrono::steady_clock::now() > tGiveUp; }).Run();
  return fnDone();
}

VWX::CStreamsPsp* ActiveStreamsPsp(VWX::CFrame& tFrame)
{
  return dynamic_cast<VWX::CStreamsPsp*>(tFrame.GetActivePerspective().GetPerspective());
}

VWX::CTreeView* TreeOf(VWX::CStreamsPsp* pPsp)
{
  return pPsp != nullptr && pPsp->GetCtrler() != nullptr ? pPsp->GetCtrler()->GetTreeView() : nullptr;
}

// The tree lists every child of the item's node below it.
bool ListsEveryChild(VWX::CTreeView& tTree, const wxTreeItemId& item)
{
  VWX::CNodePtr node = tTree.GetNodeFromItemId(item);
  const int nChildren = node ? node->GetChildren().GetCount() : 0;
  return nChildren > 0 && static_cast<int>(tTree.GetChildrenCount(item, false)) == nChildren;
}

// The list shows the node with a row for each of its children, all made.
bool ShowsEveryRow(VWX::CStreamsPsp& tPsp, const VWX::CNodePtr& node)
{
  VWX::CListView* pList = dynamic_cast<VWX::CListView*>(tPsp.GetDisplayIWnd());
  return pList != nullptr && pList->GetNode() == node && !pList->HasPendingWork() &&
         pList->GetItemCount() == static_cast<long>(node->GetChildren().GetCount()) && pList->GetItemCount() > 0;
}

// The top level's first stream folder.
wxTreeItemId FirstFolderItem(VWX::CTreeView& tTree)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
       item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
  {
    VWX::CNodePtr node = tTree.GetNodeFromItemId(item);
    if (node && node.GetType() == VWX::NODE_TYPE_STREAM &&
        static_cast<VWX::CStreamNode*>(static_cast<VWX::CNode*>(node))->IsFolder())
      return item;
  }
  return wxTreeItemId();
}

VWX::CReposNodePtr WideRepository()
{
  VRM::CServerInfo info = TEST::LocalServerRegistration(s_nPort);
  if (!info.Add())
    return VWX::CReposNodePtr();
  VWX::CConnectionNode* pServer =
    static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  pServer->Connect();
  VRO::CReposViewProxy* pView = nullptr;
  if (!pServer->GetConnection()->IsConnected() || !pServer->GetConnection()->GetReposByName(L"wide", pView))
    return VWX::CReposNodePtr();
  return pServer->GetConnectionFactory()->GetReposNode(pView);
}

// The three steps as a user takes them.
void WalkTheSteps(TGaps& tGaps)
{
  VWX::CFrame* pFrame = ::wxGetApp().GetFrame();
  VWX::CReposNodePtr repos = WideRepository();
  if (pFrame == nullptr || static_cast<VWX::CReposNode*>(repos) == nullptr)
  {
    tGaps.strWhy = "the client found no repository \"wide\" on port " + std::to_string(s_nPort);
    return;
  }
  pFrame->SetReposContext(repos, false);
  double dShown = 0;
  const bool bShown = MeasureStep(
    [pFrame] {
      wxCommandEvent tPress(wxEVT_TOOL, VWX::FrameDefs::ID_PSP_STREAMS);
      tPress.SetEventObject(pFrame);
      pFrame->ProcessWindowEvent(tPress);
    },
    [pFrame] {
      VWX::CTreeView* pTree = TreeOf(ActiveStreamsPsp(*pFrame));
      return pTree != nullptr && pTree->IsShownOnScreen() && pTree->GetChildrenCount(pTree->GetRootItem(), false) > 0;
    },
    dShown);
  if (!bShown)
  {
    VWX::CTreeView* pTree = TreeOf(ActiveStreamsPsp(*pFrame));
    tGaps.strWhy = std::string("the perspective's tree was not shown with its items (perspective ") +
                   (pTree != nullptr ? "with a tree" : "or tree missing") + ", window shown " +
                   std::to_string(pFrame->IsShownOnScreen()) + ")";
    return;
  }
  tGaps.dShown = dShown;
  VWX::CStreamsPsp* pPsp = ActiveStreamsPsp(*pFrame);
  VWX::CTreeView* pTree = TreeOf(pPsp);
  const wxTreeItemId folder = FirstFolderItem(*pTree);
  if (!folder.IsOk())
  {
    tGaps.strWhy = "the tree showed no stream folder";
    return;
  }
  double dExpanded = 0;
  if (!MeasureStep([pTree, folder] { pTree->Expand(folder); },
                   [pTree, folder] { return ListsEveryChild(*pTree, folder); }, dExpanded))
  {
    tGaps.strWhy = "the expanded folder listed " + std::to_string(pTree->GetChildrenCount(folder, false)) + " items";
    return;
  }
  tGaps.dExpanded = dExpanded;
  const VWX::CNodePtr node = pTree->GetNodeFromItemId(folder);
  double dListed = 0;
  if (MeasureStep([pTree, folder] { pTree->SelectItem(folder); }, [pPsp, node] { return ShowsEveryRow(*pPsp, node); },
                  dListed))
    tGaps.dListed = dListed;
  else
    tGaps.strWhy = "the folder's list was not shown with a row for each of its streams";
}

TGaps s_tGaps;

// The figures, then the child ends at once: the client's own end is not
// what is measured.
void RunBody()
{
  s_bBodyRan = true;
  WalkTheSteps(s_tGaps);
  std::ofstream(s_strOut) << s_tGaps.dShown << " " << s_tGaps.dExpanded << " " << s_tGaps.dListed << "\n"
                          << s_tGaps.strWhy << "\n";
  std::_Exit(0);
}

int OnLoopTick(void*, const TKVXUIProbeState*)
{
  if (!s_bBodyRan)
    RunBody();
  return 0;
}

// No box or dialog belongs to these steps: one that comes is answered, so
// that the run goes on, and fails the run.
int OnMessageBox(void*, const char* pszText, long)
{
  s_tGaps.strWhy = std::string("a message box came: ") + pszText;
  return wxID_OK;
}

int OnModal(void*, const char* pszTitle)
{
  s_tGaps.strWhy = std::string("a dialog came: ") + pszTitle;
  return wxID_CANCEL;
}

// On a fresh HOME the start's choice of a repository would be the Register
// Server wizard; the steps register the server themselves.
int OnSkip(void*, const char* pszStep)
{
  return std::string(pszStep) == "repos-choice" ? 1 : 0;
}

// PORT HOME OUT
int StreamsPspChild(int argc, char** argv)
{
  if (argc < 3)
    return 2;
  s_nPort = static_cast<uint16_t>(std::atoi(argv[0]));
  ::setenv("HOME", argv[1], 1);
  ::setenv("KOLVEX_RES_DIR", KOLVEX_GUI_BENCH_RES_DIR, 0);
  s_strOut = argv[2];
  TKVXUIProbe tProbe = TKVXUIProbe();
  tProbe.pfnLoopTick = &OnLoopTick;
  tProbe.pfnMessageBox = &OnMessageBox;
  tProbe.pfnModal = &OnModal;
  tProbe.pfnSkip = &OnSkip;
  kvxui_probe_install(&tProbe);
  KVXUI_RunGUI(nullptr);
  // Only a client that never reached its loop comes back here.
  return 1;
}
KOLVEX_BENCH_CHILD(CHILD_WORK, StreamsPspChild);

// ---- The parent: the benchmark ----------------------------------------------------------

void StreamsPspWideLongestGap(benchmark::State& state)
{
  BENCH::CStreamsSetting* pSetting =
    BENCH::ReadySetting<BENCH::CStreamsSetting>(state, "the seeded streams could not be reached");
  if (pSetting == nullptr)
    return;
  // Each step's longest stretch over the iterations.
  TGaps tWorst;
  for (auto _ : state)
  {
    BENCH::CBenchFolder tHome("kvx-streams-psp");
    const std::string strOut = tHome.Path() + "/gaps.txt";
    TGaps tGaps;
    if (tHome.Path().empty() ||
        !BENCH::RunChildWork(CHILD_WORK, {std::to_string(pSetting->Port()), tHome.Path(), strOut}))
    {
      state.SkipWithError("the client's child process failed");
      return;
    }
    std::ifstream tIn(strOut);
    tIn >> tGaps.dShown >> tGaps.dExpanded >> tGaps.dListed;
    std::getline(tIn >> std::ws, tGaps.strWhy);
    if (tGaps.dShown < 0 || tGaps.dExpanded < 0 || tGaps.dListed < 0 || !tGaps.strWhy.empty())
    {
      state.SkipWithError(("the steps did not hold: " + tGaps.strWhy).c_str());
      return;
    }
    state.SetIterationTime(std::max({tGaps.dShown, tGaps.dExpanded, tGaps.dListed}) / 1000.0);
    tWorst.dShown = std::max(tWorst.dShown, tGaps.dShown);
    tWorst.dExpanded = std::max(tWorst.dExpanded, tGaps.dExpanded);
    tWorst.dListed = std::max(tWorst.dListed, tGaps.dListed);
  }
  state.counters["shown_ms"] = tWorst.dShown;
  state.counters["expanded_ms"] = tWorst.dExpanded;
  state.counters["listed_ms"] = tWorst.dListed;
}
BENCHMARK(StreamsPspWideLongestGap)->Iterations(BENCH::SmokeOr(3))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_CEILING("StreamsPspWideLongestGap/iterations:3/manual_time", 0.1);
