// The annotate window over a long history, as the GUI thread lives it.
// From a stream file's "Show Annotated History" to the first paint of its
// rows: the history of BenchAnnotateHistory.h (10,000 lines, 1,000
// revisions) loaded into demo_dev with --load-history, the longest stretch
// the GUI thread goes without turning its event loop (measured as the list
// benchmarks measure it) at most 100 ms. And on a model of 100,000 lines, a
// text-size step and a switch of the view, each with its repaint, at most
// 100 ms of the same measure.

#include "BarePerspective.h"
#include "BenchAnnotateHistory.h"
#include "BenchListStall.h"
#include "BenchLocalLogin.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchTurnMeter.h"
#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VCMFilePath.h"
#include "VWAAnnotateTool.h"
#include "VWAAnnotateWnd.h"
#include "VWADataInterpreter.h"
#include "VWAFileData.h"
#include "VWAFrameKolvexAnnotate.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamNode.h"
#include "VWXTextCtrl.h"
#include "VWXWndDetail.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using BENCH::Milliseconds;
using BENCH::TClock;

const uint32_t DEMO_DEV = 2;
const uint32_t REVISIONS = BENCH::IsSmokeRun() ? 3 : BENCH::ANNOTATE_REVISIONS;
// MeasurePairs compares the window's line count with this number, so the model and the check have
// to share it.
const int MODEL_LINES = BENCH::IsSmokeRun() ? 10000 : 100000;
const int MODEL_CHANGES = 1000;

// The toolkit started before any member of a setting makes a window.
struct TToolkitFirst
{
  // As the first member of a setting it is constructed before the members below it, some of which
  // create a wxFrame in their own constructors.
  TToolkitFirst() { BENCH::EnsureGuiToolkit(); }
};

// A perspective whose windows go into a frame of its own, shown at once.
class CFramePerspective : public TEST::CBarePerspective
{
public:
  CFramePerspective() : m_pFrame(new wxFrame(nullptr, wxID_ANY, L"annotate", wxDefaultPosition, wxSize(900, 700)))
  {
    m_pFrame->Show();
  }
  // The annotate window is closed first, while its frame still exists; Destroy then disposes of
  // the frame, which is why m_pFrame is a raw pointer and is not deleted here.
  ~CFramePerspective() override
  {
    CloseWindow();
    m_pFrame->Destroy();
  }

  wxWindow* GetContainingWnd() override { return m_pFrame; }
  void Rest() const { BENCH::HideShown(m_pFrame); }
  void Resume() const { BENCH::ShowAndSettle(m_pFrame); }
  // The launch mode and the flags are ignored: whatever a command asks for, the node's window
  // replaces the one in this frame.
  void OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode, unsigned int) override { Show(*node); }
  // Afterwards m_pWindow is either the new annotate window or null. Null also covers a node that
  // returned a window of another type, and callers read it as a window that did not open.
  void Show(VWX::CNode& node)
  {
    CloseWindow();
    VWX::IWndDetail* pWnd = node.GetDisplayWnd(VWX::CPerspectivePtr(this), nullptr, 0);
    m_pWindow = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pWnd);
    if (m_pWindow == nullptr)
      return;
    m_pWindow->Populate();
    // The frame is already on the screen at its final size, so the new window is fitted to it by
    // hand before the layout.
    m_pWindow->SetSize(m_pFrame->GetClientSize());
    m_pWindow->Layout();
  }
  VWA::CFrameKolvexAnnotate* Window() const { return m_pWindow; }
  // Clearing the pointer makes a second call harmless, which matters because Show, the benchmark,
  // the setting's destructor and this class's destructor can each call it.
  void CloseWindow()
  {
    if (m_pWindow != nullptr)
      m_pWindow->Destroy();
    m_pWindow = nullptr;
  }

private:
  wxFrame* m_pFrame;
  VWA::CFrameKolvexAnnotate* m_pWindow = nullptr;
};

// demo_dev's big.txt with the benchmark history, logged in.
class CAnnotateSetting : public BENCH::CSharedSetting
{
public:
  // An early return leaves m_pFile null, which the benchmark reports as a missing server or file.
  // The perspective exists even then, because its member initializer has already run, so Rest and
  // Resume can use it.
  CAnnotateSetting() : m_tFolder("kvx-annotate-window")
  {
    // The history has to be ready before the server starts, since its list is part of the command
    // line: 2:big.txt: followed by strList.
    const BENCH::TAnnotateHistory& history = BENCH::AnnotateHistory(REVISIONS);
    if (m_tFolder.Path().empty() || history.strList.empty())
      return;
    m_pServer = std::make_unique<SRV::TEST::CServerProcess>(
      std::vector<std::string>{"--data", m_tFolder.Path() + "/data", "--port", "0", "--add-user", "ann", "--seed-demo",
                               "--load-history", std::to_string(DEMO_DEV) + ":big.txt:" + history.strList},
      m_tFolder.Path() + "/stderr.txt", "secret\n", 0, std::chrono::seconds(600));
    if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
      return;
    m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
    auto* pStream = static_cast<VWX::CStreamNode*>(m_pRepos->GetStreamNode(DEMO_DEV));
    if (pStream == nullptr)
      return;
    pStream->Refresh(0, true, false);
    // The type test comes before the name test and is what makes the static_cast to
    // CStreamFileNode valid.
    for (int n = 0; n < pStream->GetChildren().GetCount(); ++n)
      if (pStream->GetChildren()[n].GetType() == VWX::NODE_TYPE_STREAM_FILE &&
          pStream->GetChildren()[n]->GetTreeTxt() == VCM::CString(L"big.txt"))
        m_pFile = static_cast<VWX::CStreamFileNode*>(static_cast<VWX::CNode*>(pStream->GetChildren()[n]));
  }
  // Teardown runs against the flow of data: the window goes before the nodes it shows, the nodes
  // before the login's view, and the logout happens while the server, a member destroyed later, is
  // still there.
  ~CAnnotateSetting() override
  {
    m_pPerspective.reset();
    m_pRepos.reset();
    m_tLogin.LogOut();
  }

  void Rest() override { m_pPerspective->Rest(); }
  void Resume() override { m_pPerspective->Resume(); }
  VWX::CStreamFileNode* File() const { return m_pFile; }
  CFramePerspective& Perspective() { return *m_pPerspective; }

private:
  TToolkitFirst m_tToolkit;
  BENCH::CBenchFolder m_tFolder;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
  BENCH::CLocalLogin m_tLogin;
  std::unique_ptr<VWX::CReposNodeFactory> m_pRepos;
  VWX::CStreamFileNode* m_pFile = nullptr;
  // Declared above the perspective, so it is constructed before any annotate window and destroyed
  // after the last one.
  const VWA::CAnnotateTool m_tTool;
  std::unique_ptr<CFramePerspective> m_pPerspective = std::make_unique<CFramePerspective>();
};

void StreamAnnotateOpenLongestStall(benchmark::State& state)
{
  CAnnotateSetting& setting = BENCH::Setting<CAnnotateSetting>();
  if (setting.File() == nullptr)
  {
    state.SkipWithError("no server or no file");
    return;
  }
  CFramePerspective& perspective = setting.Perspective();
  unsigned int nLines = 0;
  for (auto _ : state)
  {
    // Window() must be null when the command starts, or the end condition below would paint the
    // previous window and stop at once.
    perspective.CloseWindow();
    bool bPainted = false;
    const TClock::time_point tStart = TClock::now();
    // The first paint of the rows ends the measure; it counts in it.
    const double dLongest =
      BENCH::LongestStall([&] { setting.File()->OnTreeCmd(20111, VWX::CPerspectivePtr(&perspective)); },
                          [&] {
                            VWA::CFrameKolvexAnnotate* pWindow = perspective.Window();
                            if (pWindow != nullptr && !bPainted)
                            {
                              BENCH::PaintNow(pWindow->GetAnnotateWnd()->GetTextCtrl());
                              bPainted = true;
                            }
                            // The worker count ends the wait when the command finishes without
                            // opening a window; nLines is then 0 and the benchmark reports an
                            // error.
                            return bPainted || VWX::CApplication::GetInstance()->GetCommandWorkerCount() == 0;
                          });
    // SetIterationTime takes seconds, so a longest stall of 80 ms is passed as 0.08 and stays
    // under the ceiling of 0.1. The total time is only a counter and has no limit.
    state.SetIterationTime(dLongest / 1000.0);
    state.counters["total_ms"] = Milliseconds(TClock::now() - tStart);
    nLines = perspective.Window() != nullptr ? perspective.Window()->GetAnnotateWnd()->GetNumberOfLines() : 0;
  }
  state.counters["lines"] = nLines;
  if (nLines == 0)
    state.SkipWithError("the window did not open");
}

// MODEL_LINES lines over MODEL_CHANGES changes, in runs of varying length,
// each change its own client and stream among a few.
VWA::CFileData* MakeLargeModel()
{
  auto* pData = new VWA::CFileData();
  for (int i = 0; i < MODEL_CHANGES; ++i)
  {
    VWA::TChange change;
    change.nChangeID = static_cast<uint32_t>(i + 1);
    change.oName = pData->oStringPool.AddString(wxString::Format(L"%d", i + 1));
    change.oClient = pData->oStringPool.AddString(wxString::Format(L"user%d@host", i % 7));
    change.oStream = pData->oStringPool.AddString(wxString::Format(L"stream%d", i % 3));
    // Time values fall by 60 per change, from 1700000000 for change 1 to 1699940060 for change
    // 1000, so the lowest index is the most recent.
    change.oTimestamp = VCM::CTimestamp(static_cast<int64_t>(1700000000 - 60 * i));
    change.oDescription = pData->oStringPool.AddString(wxString::Format(L"change %d", i + 1));
    pData->aChanges.Add(change);
  }
  // The fixed start value gives the same model in every run. The multiplication wraps in uint32_t,
  // which is well defined for unsigned types.
  uint32_t nSeed = 7;
  for (int n = 0; n < MODEL_LINES; ++n)
  {
    nSeed = nSeed * 1103515245u + 12345u;
    VWA::TLine line;
    line.oText = pData->oStringPool.AddString(wxString::Format(L"line %d of the large annotated text %u", n, nSeed));
    line.nChangeIndex = static_cast<int32_t>((n / 37 + (nSeed >> 20) % 3) % MODEL_CHANGES);
    pData->aLines.Add(line);
  }
  return pData;
}

// The window over the large model, made once.
class CLargeWindow : public BENCH::CSharedSetting
{
public:
  CLargeWindow() : m_tNode(nullptr, VCM::CFilePath(L"large.txt"), MakeLargeModel())
  {
    m_tPerspective.Show(m_tNode);
    // The first paint happens here, outside the timing, so that the first measured step does not
    // pay for it.
    if (VWA::CAnnotateWnd* pView = View())
      BENCH::PaintNow(pView->GetTextCtrl());
  }
  // The node is the last member and so is destroyed first; the window that shows it has to be
  // closed before that.
  ~CLargeWindow() override { m_tPerspective.CloseWindow(); }
  void Rest() override { m_tPerspective.Rest(); }
  void Resume() override { m_tPerspective.Resume(); }

  VWA::CAnnotateWnd* View() const
  {
    return m_tPerspective.Window() != nullptr ? m_tPerspective.Window()->GetAnnotateWnd() : nullptr;
  }

private:
  TToolkitFirst m_tToolkit;
  const VWA::CAnnotateTool m_tTool;
  CFramePerspective m_tPerspective;
  VWX::CAnnotateHistoryNode m_tNode;
};

// ProcessEvent runs the handlers before it returns, so the caller's clock covers the whole command
// and not just its queuing.
void Command(VWA::CAnnotateWnd& view, int nID)
{
  wxCommandEvent event(wxEVT_MENU, nID);
  event.SetEventObject(&view);
  view.GetEventHandler()->ProcessEvent(event);
}

// The step's time with the repaint it asks for; the longer of each pair.
// fnTook tells whether the first step of a pair did what it should.
template <typename TStep, typename TTook>
void MeasurePairs(benchmark::State& state, TStep fnStep, TTook fnTook)
{
  CLargeWindow& setting = BENCH::Setting<CLargeWindow>();
  VWA::CAnnotateWnd* pView = setting.View();
  if (pView == nullptr || pView->GetNumberOfLines() != static_cast<unsigned int>(MODEL_LINES))
  {
    state.SkipWithError("no window over the large model");
    return;
  }
  for (auto _ : state)
  {
    double dLongest = 0;
    for (const bool bFirst : {true, false})
    {
      const TClock::time_point tStart = TClock::now();
      fnStep(*pView, bFirst);
      BENCH::PaintNow(pView->GetTextCtrl());
      dLongest = std::max(dLongest, Milliseconds(TClock::now() - tStart));
      // The check runs after the clock has been read and costs the measure nothing. Without it a
      // command that was ignored would pass as a very fast one.
      if (bFirst && !fnTook(*pView))
      {
        state.SkipWithError("the step changed nothing");
        return;
      }
    }
    state.SetIterationTime(dLongest / 1000.0);
  }
}

void LargeAnnotateTextSizeStep(benchmark::State& state)
{
  // Shared by both lambdas: the step stores the size before its command, and the check expects a
  // larger one after the increase.
  int nBefore = 0;
  MeasurePairs(
    state,
    [&](VWA::CAnnotateWnd& view, bool bFirst) {
      nBefore = view.GetFontSize();
      Command(view, bFirst ? VWA::CAnnotateWnd::ID_INCREASE_TEXT_SIZE : VWA::CAnnotateWnd::ID_DECREASE_TEXT_SIZE);
    },
    [&](VWA::CAnnotateWnd& view) { return view.GetFontSize() > nBefore; });
}

void LargeAnnotateViewSwitch(benchmark::State& state)
{
  MeasurePairs(
    state,
    [](VWA::CAnnotateWnd& view, bool bFirst) {
      wxChoice* pChoice = view.GetViewSelector();
      const int nView = bFirst ? VWA::CAnnotateWnd::VIEW_USER : VWA::CAnnotateWnd::VIEW_RECENT;
      pChoice->SetSelection(nView);
      // SetSelection changes the control without sending wxEVT_CHOICE, so the event a user's
      // choice would cause is built and sent by hand, with the index in it.
      wxCommandEvent chosen(wxEVT_CHOICE, pChoice->GetId());
      chosen.SetEventObject(pChoice);
      chosen.SetInt(nView);
      pChoice->GetEventHandler()->ProcessEvent(chosen);
    },
    [](VWA::CAnnotateWnd& view) {
      return view.GetInterpreter()->GetDisplayName() == VCM::CString(L"Changes by User");
    });
}

BENCHMARK(StreamAnnotateOpenLongestStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LargeAnnotateTextSizeStep)->Iterations(BENCH::SmokeOr(5))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LargeAnnotateViewSwitch)->Iterations(BENCH::SmokeOr(5))->UseManualTime()->Unit(benchmark::kMillisecond);

// The names carry the suffixes Google Benchmark adds for Iterations and UseManualTime, so changing
// either registration means changing the name here. The limits are in seconds.
KOLVEX_BENCH_CEILING("StreamAnnotateOpenLongestStall/iterations:1/manual_time", 0.1);
KOLVEX_BENCH_CEILING("LargeAnnotateTextSizeStep/iterations:5/manual_time", 0.1);
KOLVEX_BENCH_CEILING("LargeAnnotateViewSwitch/iterations:5/manual_time", 0.1);

} // namespace
