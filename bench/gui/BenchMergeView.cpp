// The merge dialog on the merge benchmark's case "1M 1% each" (a million
// lines, each file changing 1 % of them): from construction to the first
// paint of its three panes, then 200 Page Down keys in the result pane
// with the side panes following (the longest wait of a 10 ms timer), the
// dialog standing idle with its tool bar (the same timer), next conflict
// from the top through the last one (the longest step), and a side taken
// for the last chunk. Every figure against the engine alone on
// the same files in the same run: reading, merging, the diff rows and the
// first merged text, as kvx-mergebench times them. And the peak memory of
// the dialog's session against the engine alone's, each in a child process
// of its own.

#include "BenchChild.h"
#include "BenchChildPeak.h"
#include "BenchFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchTickGaps.h"
#include "GuiBenchToolkit.h"
#include "mergecases.h"

#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VROMIMEAppConfig.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeFrame.h"
#include "VWMMergeTextCtrl.h"
#include "VWMResultBytes.h"
#include "VWXDiffData.h"
#include "VWXTextCtrl.h"

#include <wx/toolbar.h>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using KOLVEX::VWM::CMergeCtrl;
using KOLVEX::VWM::CMergeFrame;
typedef std::chrono::steady_clock TClock;

const int PAGE_DOWNS = 200;
// How long the dialog stands idle while the timer's ticks are watched.
const int IDLE_MS = 1000;

double Seconds(TClock::time_point tFrom, TClock::time_point tTo)
{
  return std::chrono::duration<double>(tTo - tFrom).count();
}

// A directory of the run's own, removed with the corpus (some hundreds of
// megabytes) when the program ends.
const std::string& RunDirectory()
{
  static KOLVEX::BENCH::CBenchFolder s_tDir("kolvex-mergeview-bench");
  return s_tDir.Path();
}

// The case's files, written once into the run's directory; the corpus's
// other cases are not written, since nothing here reads them.
const KOLVEX::BENCH::TMergeCase& MillionCase()
{
  static const KOLVEX::BENCH::TMergeCase s_tCase = [] {
    const std::string& strDir = RunDirectory();
    if (strDir.empty() || !KOLVEX::BENCH::CMergeCases::WriteMillionEach(strDir))
      std::fprintf(stderr, "the merge corpus could not be written to %s\n", strDir.c_str());
    for (const KOLVEX::BENCH::TMergeCase& tCase : KOLVEX::BENCH::CMergeCases::List(strDir))
      if (tCase.strName == "1M 1% each")
        return tCase;
    return KOLVEX::BENCH::TMergeCase();
  }();
  return s_tCase;
}

struct CStreams
{
  explicit CStreams(const KOLVEX::BENCH::TMergeCase& tCase)
  {
    const std::string* apPaths[3] = {&tCase.strBase, &tCase.strFile1, &tCase.strFile2};
    for (int k = 0; k < 3; ++k)
    {
      aStreams[k].Open(wxString::FromUTF8(*apPaths[k]), KOLVEX::VFH::CFileReadStream::OPEN_TEXT);
      aStreams[k].SetEncoding(KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encWide);
    }
  }
  KOLVEX::VFH::CFileReadStream aStreams[3];
};

double EngineAlone(const KOLVEX::BENCH::TMergeCase& tCase)
{
  const TClock::time_point tStart = TClock::now();
  CStreams tStreams(tCase);
  KOLVEX::VWM::CMergeData model;
  model.Init(&tStreams.aStreams[0], &tStreams.aStreams[1], &tStreams.aStreams[2]);
  model.GenerateMergeChunks(false, false);
  KOLVEX::VWX::CDiffData data;
  data.GenerateLinePairs(&model, false, 70, 4);
  KOLVEX::VWM::CResultBytes text;
  model.BuildResultText(text);
  benchmark::DoNotOptimize(text.GetSize());
  return Seconds(tStart, TClock::now());
}

void Pump()
{
  wxTheApp->Yield(true);
}

struct TSession
{
  double dFirstPaint = 0;
  double dLongestGap = 0;
  double dTakeLast = 0;
  double dLongestConflictStep = 0;
  double dIdleLongestGap = 0;
  int nConflictSteps = 0;
};

KOLVEX::VDB::TMIMERecord TextType()
{
  KOLVEX::VDB::TMIMERecord type;
  type.Type = L"text/plain";
  type.Flags = L"A";
  return type;
}

// The dialog merges as the engine alone does, every byte of a line
// counting: the file type's default ignores whitespace, which costs the
// merge a normalised copy of every line the engine's figure never makes.
void MergeExactly()
{
  KOLVEX::VRO::CMIMEAppConfig config;
  KOLVEX::VRO::TMIMEAppFilter filter;
  if (!config.GetMIMEFilterFromType(TextType().Type, KOLVEX::VCM::CString(), filter))
  {
    filter.strType = L"text";
    filter.strSubType = L"plain";
    config.AddMIMEFilter(filter);
  }
  if (!config.SetIgnoreMIMEWhitespace(filter, false))
    std::fprintf(stderr, "the merge dialog's file type could not be set to compare exactly\n");
}

TSession RunSession(const KOLVEX::BENCH::TMergeCase& tCase)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  MergeExactly();
  TSession tSession;
  const std::string strResult = tCase.strFile1 + ".result";
  ::unlink(strResult.c_str());
  {
    std::FILE* pFile = std::fopen(strResult.c_str(), "w");
    if (pFile != nullptr)
      std::fclose(pFile);
  }
  int nPaints[3] = {0, 0, 0};
  const TClock::time_point tStart = TClock::now();
  CStreams tStreams(tCase);
  CMergeFrame* pFrame = new CMergeFrame(nullptr, &tStreams.aStreams[0], &tStreams.aStreams[1], &tStreams.aStreams[2],
                                        KOLVEX::VCM::CString(wxString::FromUTF8(strResult)), TextType(),
                                        KOLVEX::VWM::CMergeHeaders(L"bench", L"file 1", L"file 2"), false);
  CMergeCtrl* pCtrl = pFrame->GetMergeCtrl();
  wxWindow* apPanes[3] = {pCtrl->GetLeftCtrl(), pCtrl->GetRightCtrl(), pCtrl->GetResultCtrl()};
  for (int k = 0; k < 3; ++k)
    apPanes[k]->Bind(wxEVT_PAINT, [&nPaints, k](wxPaintEvent& event) {
      ++nPaints[k];
      event.Skip();
    });
  pFrame->SetSize(1000, 700);
  pFrame->Show();
  while (nPaints[0] == 0 || nPaints[1] == 0 || nPaints[2] == 0)
    Pump();
  tSession.dFirstPaint = Seconds(tStart, TClock::now());

  KOLVEX::BENCH::CTickGaps tTicks;
  tTicks.Start(10);
  KOLVEX::VWM::CMergeTextCtrl* pResult = pCtrl->GetResultCtrl();
  pResult->SetFocus();
  for (int i = 0; i < PAGE_DOWNS; ++i)
  {
    pResult->PageDown();
    Pump();
  }
  const TClock::time_point tSettled = TClock::now() + std::chrono::milliseconds(200);
  while (TClock::now() < tSettled)
  {
    Pump();
    wxMilliSleep(1);
  }
  tTicks.Stop();
  tSession.dLongestGap = tTicks.Longest();

  // The dialog standing idle, its tool bar asking its update-UI answers.
  tTicks.Start(10);
  const TClock::time_point tIdleEnd = TClock::now() + std::chrono::milliseconds(IDLE_MS);
  while (TClock::now() < tIdleEnd)
  {
    Pump();
    wxMilliSleep(1);
  }
  tTicks.Stop();
  tSession.dIdleLongestGap = tTicks.Longest();

  // Next conflict from the top through the last one, as the tool sends it,
  // each step until the panes have painted.
  pCtrl->SetSelection(KOLVEX::VCM::CArray<unsigned int>());
  while (pCtrl->HasNextConflict())
  {
    const TClock::time_point tStep = TClock::now();
    wxCommandEvent event(wxEVT_MENU, CMergeCtrl::ID_NEXT_CONFLICT);
    event.SetEventObject(pFrame->GetToolBar());
    pFrame->GetEventHandler()->ProcessEvent(event);
    for (wxWindow* pPane : apPanes)
      pPane->Update();
    tSession.dLongestConflictStep = std::max(tSession.dLongestConflictStep, Seconds(tStep, TClock::now()));
    ++tSession.nConflictSteps;
  }

  // The last chunk that is not unchanged, selected by its first row.
  KOLVEX::VWM::CMergeData& model = pFrame->GetMergeData();
  const KOLVEX::VWX::CDiffData& rows = pCtrl->GetDiffData();
  int nLast = model.m_arrMergeChunks.GetCount() - 1;
  while (nLast > 0 && model.m_arrMergeChunks[nLast].tStatus == KOLVEX::VCM::eMergeUnchanged)
    --nLast;
  const KOLVEX::VCM::TMergeChunk& chunk = model.m_arrMergeChunks[nLast];
  KOLVEX::VCM::CArray<unsigned int> arrRows;
  for (int r = rows.m_arrLinePairs.GetCount() - 1; r >= 0 && arrRows.GetCount() == 0; --r)
    if (rows.m_arrLinePairs[r].m_nLine1 == chunk.nFile1Start || rows.m_arrLinePairs[r].m_nLine2 == chunk.nFile2Start)
      arrRows.Add(static_cast<unsigned int>(r));
  pCtrl->SetSelection(arrRows);
  const TClock::time_point tTake = TClock::now();
  pCtrl->TakeSelected(KOLVEX::VWM::CChunkText::eTakeFile1);
  pResult->Update();
  tSession.dTakeLast = Seconds(tTake, TClock::now());

  pFrame->Destroy();
  for (int i = 0; i < 10; ++i)
    Pump();
  ::unlink(strResult.c_str());
  return tSession;
}

struct TRuns
{
  TSession tDialog;
  double dEngine = 0;
};

double Median(std::vector<double> aValues)
{
  std::sort(aValues.begin(), aValues.end());
  return aValues[aValues.size() / 2];
}

const TRuns& Runs()
{
  static const TRuns s_tRuns = [] {
    std::vector<double> aEngine;
    std::vector<TSession> aSessions;
    for (int i = 0; i < KOLVEX::BENCH::SmokeOr(3); ++i)
    {
      aEngine.push_back(EngineAlone(MillionCase()));
      aSessions.push_back(RunSession(MillionCase()));
    }
    TRuns tRuns;
    tRuns.dEngine = Median(aEngine);
    auto fnMedian = [&aSessions](double TSession::*pField) {
      std::vector<double> aValues;
      for (const TSession& tSession : aSessions)
        aValues.push_back(tSession.*pField);
      return Median(aValues);
    };
    tRuns.tDialog.dFirstPaint = fnMedian(&TSession::dFirstPaint);
    tRuns.tDialog.dLongestGap = fnMedian(&TSession::dLongestGap);
    tRuns.tDialog.dTakeLast = fnMedian(&TSession::dTakeLast);
    tRuns.tDialog.dLongestConflictStep = fnMedian(&TSession::dLongestConflictStep);
    tRuns.tDialog.dIdleLongestGap = fnMedian(&TSession::dIdleLongestGap);
    tRuns.tDialog.nConflictSteps = aSessions.back().nConflictSteps;
    return tRuns;
  }();
  return s_tRuns;
}

void Report(benchmark::State& state, double dSeconds)
{
  for (auto _ : state)
    state.SetIterationTime(dSeconds);
  state.counters["x_engine"] = dSeconds / Runs().dEngine;
}

void BM_MergeEngineAlone(benchmark::State& state)
{
  Report(state, Runs().dEngine);
}
BENCHMARK(BM_MergeEngineAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MergeDialogToFirstPaint(benchmark::State& state)
{
  Report(state, Runs().tDialog.dFirstPaint);
}
BENCHMARK(BM_MergeDialogToFirstPaint)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MergeResultPageDownLongestGap(benchmark::State& state)
{
  Report(state, Runs().tDialog.dLongestGap);
}
BENCHMARK(BM_MergeResultPageDownLongestGap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MergeTakeLastChunk(benchmark::State& state)
{
  Report(state, Runs().tDialog.dTakeLast);
}
BENCHMARK(BM_MergeTakeLastChunk)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MergeNextConflictLongestStep(benchmark::State& state)
{
  Report(state, Runs().tDialog.dLongestConflictStep);
  state.counters["steps"] = Runs().tDialog.nConflictSteps;
}
BENCHMARK(BM_MergeNextConflictLongestStep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MergeIdleLongestGap(benchmark::State& state)
{
  Report(state, Runs().tDialog.dIdleLongestGap);
}
BENCHMARK(BM_MergeIdleLongestGap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Peak memory in child processes ---------------------------------------------------------

// Arguments: base, file 1, file 2, the file the peak goes to in KiB.
template <class FWork>
int RunChildWork(int argc, char** argv, FWork fnWork)
{
  if (argc < 4)
    return 1;
  KOLVEX::BENCH::TMergeCase tCase;
  tCase.strBase = argv[0];
  tCase.strFile1 = argv[1];
  tCase.strFile2 = argv[2];
  fnWork(tCase);
  KOLVEX::BENCH::EndChildWithPeak(argv[3]);
}

int EngineChild(int argc, char** argv)
{
  return RunChildWork(argc, argv, [](const KOLVEX::BENCH::TMergeCase& tCase) { EngineAlone(tCase); });
}
KOLVEX_BENCH_CHILD("mergeview-engine", EngineChild);

int DialogChild(int argc, char** argv)
{
  return RunChildWork(argc, argv, [](const KOLVEX::BENCH::TMergeCase& tCase) { RunSession(tCase); });
}
KOLVEX_BENCH_CHILD("mergeview-dialog", DialogChild);

long ChildPeakKb(const char* pszWork)
{
  const KOLVEX::BENCH::TMergeCase& tCase = MillionCase();
  return KOLVEX::BENCH::ChildPeakKb(pszWork, {tCase.strBase, tCase.strFile1, tCase.strFile2},
                                    RunDirectory() + "/" + pszWork + ".peak");
}

void BM_MergeDialogPeakMemory(benchmark::State& state)
{
  long nDialogKb = 0;
  long nEngineKb = 0;
  for (auto _ : state)
  {
    nDialogKb = ChildPeakKb("mergeview-dialog");
    nEngineKb = ChildPeakKb("mergeview-engine");
  }
  if (nDialogKb <= 0 || nEngineKb <= 0)
  {
    state.SkipWithError("a child process failed");
    return;
  }
  const double dRatio = static_cast<double>(nDialogKb) / static_cast<double>(nEngineKb);
  state.counters["dialog_kb"] = static_cast<double>(nDialogKb);
  state.counters["engine_kb"] = static_cast<double>(nEngineKb);
  state.counters["x_engine"] = dRatio;
  std::printf("merge dialog peak memory: the dialog %ld KiB, the engine alone %ld KiB; the dialog %.2f x the engine\n",
              nDialogKb, nEngineKb, dRatio);
  if (!KOLVEX::BENCH::IsSmokeRun() && dRatio > 1.5)
    state.SkipWithError("the dialog's peak memory is over its target");
}
BENCHMARK(BM_MergeDialogPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("BM_MergeDialogToFirstPaint/iterations:1/manual_time",
                   "BM_MergeEngineAlone/iterations:1/manual_time", 1.5);
KOLVEX_BENCH_RATIO("BM_MergeResultPageDownLongestGap/iterations:1/manual_time",
                   "BM_MergeEngineAlone/iterations:1/manual_time", 0.1);
KOLVEX_BENCH_RATIO("BM_MergeTakeLastChunk/iterations:1/manual_time", "BM_MergeEngineAlone/iterations:1/manual_time",
                   0.05);
KOLVEX_BENCH_RATIO("BM_MergeNextConflictLongestStep/iterations:1/manual_time",
                   "BM_MergeEngineAlone/iterations:1/manual_time", 0.05);
KOLVEX_BENCH_RATIO("BM_MergeIdleLongestGap/iterations:1/manual_time", "BM_MergeEngineAlone/iterations:1/manual_time",
                   0.05);
// A failed measurement of the peak memory counts as a missed target.
KOLVEX_BENCH_CEILING("BM_MergeDialogPeakMemory/iterations:1", 600.0);
