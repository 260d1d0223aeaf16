// The text diff window on two million-line files of the diff corpus (seed
// 1, 1 % of the lines changed), opened by path in a diff panel in a frame:
// to the first paint of both panes, then 200 Page Down keys, Ctrl+End and
// Shift+F7 (the last change selected and shown). Against what the same run
// measures: the engine alone on the same files (reading, hashing, the
// matching and the rows), the longest wait of a 10 ms timer while the same
// keys run on a thousand-line pair, and one Page Down in the same window.
// The peak memory of the window and of the engine alone, each in a child
// process of its own, as a multiple of the two files' size.

#include "BenchChild.h"
#include "BenchChildPeak.h"
#include "BenchFolder.h"
#include "BenchRatio.h"
#include "BenchRun.h"
#include "BenchTickGaps.h"
#include "GuiBenchToolkit.h"
#include "diffcorpus.h"

#include "VCMDiffFile.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VWXDiff.h"
#include "VWXDiffData.h"
#include "VWXDiffHeaders.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using KOLVEX::BENCH::CDiffCorpus;
using KOLVEX::VWX::CDiff;
using KOLVEX::VWX::CTextDiffCtrl;
typedef std::chrono::steady_clock TClock;

// A smoke run pages through a small pair of files, once.
const int MILLION = KOLVEX::BENCH::IsSmokeRun() ? 20000 : 1000000;
const int PAGE_DOWNS = KOLVEX::BENCH::IsSmokeRun() ? 20 : 200;

double Seconds(TClock::time_point tFrom, TClock::time_point tTo)
{
  return std::chrono::duration<double>(tTo - tFrom).count();
}

// The files of a pair, written once into a directory of the run's own.
struct TPair
{
  std::string strLeft;
  std::string strRight;
  size_t nBytes = 0;
};

std::string Joined(const CDiffCorpus::TLines& lines)
{
  std::string strText;
  for (const std::string& strLine : lines)
    strText += strLine + "\n";
  return strText;
}

// The run's own folder, removed with the pairs when the program ends.
const std::string& RunDirectory()
{
  static KOLVEX::BENCH::CBenchFolder s_tDir("kolvex-textdiff-bench");
  return s_tDir.Path();
}

TPair WritePair(int nLines, const char* pszName)
{
  CDiffCorpus corpus(1);
  const CDiffCorpus::TLines first = corpus.MakeLines(nLines);
  const std::string strLeft = Joined(first);
  const std::string strRight = Joined(corpus.Change(first, 0.01));
  TPair tPair;
  tPair.strLeft = RunDirectory() + "/" + pszName + "-left.txt";
  tPair.strRight = RunDirectory() + "/" + pszName + "-right.txt";
  std::ofstream(tPair.strLeft, std::ios::binary) << strLeft;
  std::ofstream(tPair.strRight, std::ios::binary) << strRight;
  tPair.nBytes = strLeft.size() + strRight.size();
  return tPair;
}

const TPair& MillionPair()
{
  static const TPair s_tPair = WritePair(MILLION, "million");
  return s_tPair;
}

const TPair& ThousandPair()
{
  static const TPair s_tPair = WritePair(1000, "thousand");
  return s_tPair;
}

KOLVEX::VDB::TMIMERecord TextType()
{
  KOLVEX::VDB::TMIMERecord type;
  type.Type = L"text/plain";
  type.Flags = L"u";
  return type;
}

// The landed engine on the two files as the window reads them.
void CompareAlone(const TPair& tPair)
{
  KOLVEX::VCM::CDiffFile left;
  KOLVEX::VCM::CDiffFile right;
  for (auto* pSide : {&left, &right})
  {
    KOLVEX::VFH::CFileReadStream tStream;
    tStream.Open(wxString::FromUTF8(pSide == &left ? tPair.strLeft : tPair.strRight),
                 KOLVEX::VFH::CFileReadStream::OPEN_TEXT_ENCODED);
    tStream.SetEncoding(KOLVEX::VFH::encUTF8, KOLVEX::VFH::encWide);
    pSide->ReadFileData(&tStream, true);
    tStream.Close();
  }
  left.GenerateHash(true, false);
  right.GenerateHash(true, false);
  KOLVEX::VWX::CDiffData data;
  data.GenerateLinePairs(left, right, false, 70, 4);
  benchmark::DoNotOptimize(data.m_arrLinePairs.GetCount());
}

// What one session of the window measured.
struct TSession
{
  double dTotal = 0;
  double dLongestGap = 0;
  double dPageDown = 0;
  double dShiftF7 = 0;
  unsigned int nRows = 0;
  bool bLastChangeShown = false;
};

void Pump()
{
  wxTheApp->Yield(true);
}

void SendKey(wxWindow* pPane, int nKey, bool bCtrl)
{
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.SetEventObject(pPane);
  event.m_keyCode = nKey;
  event.SetControlDown(bCtrl);
  pPane->GetEventHandler()->ProcessEvent(event);
}

// The repaint of what the last step changed, and the tools' update-UI
// pass, as the loop would run them.
void ShowNow(CTextDiffCtrl* pCtrl)
{
  pCtrl->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  pCtrl->GetLeftCtrl()->Update();
  pCtrl->GetRightCtrl()->Update();
}

// A key as a user's key repeat delivers it: one per turn of the loop, which
// paints when the toolkit's frame comes and lets the timer tick.
void KeyTurn(wxWindow* pPane, CTextDiffCtrl* pCtrl, int nKey, bool bCtrl)
{
  SendKey(pPane, nKey, bCtrl);
  pCtrl->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  Pump();
}

// One step shown at once: the key or command, its repaint.
template <typename TStep>
double Timed(CTextDiffCtrl* pCtrl, TStep fnStep)
{
  const TClock::time_point tStart = TClock::now();
  fnStep();
  ShowNow(pCtrl);
  return Seconds(tStart, TClock::now());
}

TSession RunSession(const TPair& tPair)
{
  KOLVEX::BENCH::EnsureGuiToolkit();
  TSession tSession;
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, L"text diff", wxPoint(0, 0), wxSize(1000, 700));
  pFrame->Show();
  for (int i = 0; i < 20; ++i)
    Pump();
  int nLeftPaints = 0;
  int nRightPaints = 0;
  const TClock::time_point tStart = TClock::now();
  CDiff* pDiff =
    new CDiff(pFrame, nullptr, nullptr, wxString::FromUTF8(tPair.strLeft), nullptr, wxString::FromUTF8(tPair.strRight),
              TextType(), TextType(), KOLVEX::VWX::CDiffHeaders(L"bench", L"left", L"right"), false, 0);
  CTextDiffCtrl* pCtrl = pDiff->GetTextDiffWnd()->GetDiffCtrl();
  pCtrl->GetLeftCtrl()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++nLeftPaints;
    event.Skip();
  });
  pCtrl->GetRightCtrl()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    ++nRightPaints;
    event.Skip();
  });
  pFrame->Layout();
  while (nLeftPaints == 0 || nRightPaints == 0)
    Pump();
  tSession.nRows = pCtrl->GetNumberOfLines();

  // The timer ticks from the first paint until the last step's paints are
  // done.
  KOLVEX::BENCH::CTickGaps tTicks;
  tTicks.Start(10);
  wxWindow* pPane = pCtrl->GetRightCtrl();
  for (int i = 0; i < PAGE_DOWNS; ++i)
    KeyTurn(pPane, pCtrl, WXK_PAGEDOWN, false);
  KeyTurn(pPane, pCtrl, WXK_END, true);
  // Shift+F7 is the accelerator of the previous-changes command.
  tSession.dShiftF7 = Timed(pCtrl, [&] {
    wxCommandEvent command(wxEVT_MENU, CTextDiffCtrl::ID_PREVIOUS_CHANGES);
    pCtrl->GetEventHandler()->ProcessEvent(command);
  });
  tSession.dTotal = Seconds(tStart, TClock::now());
  const TClock::time_point tSettled = TClock::now() + std::chrono::milliseconds(200);
  while (TClock::now() < tSettled)
  {
    Pump();
    wxMilliSleep(1);
  }
  tTicks.Stop();
  tSession.dLongestGap = tTicks.Longest();
  const KOLVEX::VCM::CArray<unsigned int>& arrSelected = pCtrl->GetSelection();
  const unsigned int nTop = pCtrl->GetTopLine();
  tSession.bLastChangeShown = arrSelected.GetCount() > 0 && !pCtrl->HasNextChanges() && arrSelected[0] >= nTop &&
                              arrSelected[0] < nTop + static_cast<unsigned int>(pCtrl->GetLeftCtrl()->GetLineCount());
  // One Page Down shown at once, in the same window: the median of a few.
  std::vector<double> aPageDowns;
  for (int i = 0; i < 9; ++i)
  {
    SendKey(pPane, WXK_PAGEUP, false);
    ShowNow(pCtrl);
    aPageDowns.push_back(Timed(pCtrl, [&] { SendKey(pPane, WXK_PAGEDOWN, false); }));
  }
  std::sort(aPageDowns.begin(), aPageDowns.end());
  tSession.dPageDown = aPageDowns[aPageDowns.size() / 2];
  pFrame->Destroy();
  for (int i = 0; i < 10; ++i)
    Pump();
  return tSession;
}

// The window and the engine alone in turn, a few times each: the medians,
// so that what else the machine does at one moment weighs on neither.
struct TMillionRuns
{
  TSession tWindow;
  double dEngine = 0;
};

const int MILLION_RUNS = KOLVEX::BENCH::SmokeOr(3);

double Median(std::vector<double> aValues)
{
  std::sort(aValues.begin(), aValues.end());
  return aValues[aValues.size() / 2];
}

TMillionRuns RunMillion()
{
  std::vector<TSession> aSessions;
  std::vector<double> aEngine;
  for (int i = 0; i < MILLION_RUNS; ++i)
  {
    const TClock::time_point tStart = TClock::now();
    CompareAlone(MillionPair());
    aEngine.push_back(Seconds(tStart, TClock::now()));
    aSessions.push_back(RunSession(MillionPair()));
  }
  TMillionRuns tRuns;
  tRuns.dEngine = Median(aEngine);
  std::sort(aSessions.begin(), aSessions.end(),
            [](const TSession& a, const TSession& b) { return a.dTotal < b.dTotal; });
  tRuns.tWindow = aSessions[aSessions.size() / 2];
  std::vector<double> aGaps;
  for (const TSession& tSession : aSessions)
    aGaps.push_back(tSession.dLongestGap);
  tRuns.tWindow.dLongestGap = Median(aGaps);
  return tRuns;
}

const TMillionRuns& MillionRuns()
{
  static const TMillionRuns s_tRuns = RunMillion();
  return s_tRuns;
}

const TSession& MillionSession()
{
  return MillionRuns().tWindow;
}

const TSession& ThousandSession()
{
  static const TSession s_tSession = [] {
    std::vector<double> aGaps;
    for (int i = 0; i < MILLION_RUNS; ++i)
      aGaps.push_back(RunSession(ThousandPair()).dLongestGap);
    TSession tSession;
    tSession.dLongestGap = Median(aGaps);
    return tSession;
  }();
  return s_tSession;
}

void Report(benchmark::State& state, double dSeconds)
{
  for (auto _ : state)
    state.SetIterationTime(dSeconds);
}

void TextDiffEngineMillion(benchmark::State& state)
{
  Report(state, MillionRuns().dEngine);
}
BENCHMARK(TextDiffEngineMillion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TextDiffWindowMillion(benchmark::State& state)
{
  const TSession& tSession = MillionSession();
  if (tSession.nRows < static_cast<unsigned int>(MILLION))
    state.SkipWithError("the comparison has too few rows");
  state.counters["rows"] = tSession.nRows;
  Report(state, tSession.dTotal);
}
BENCHMARK(TextDiffWindowMillion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TextDiffLongestGapMillion(benchmark::State& state)
{
  Report(state, MillionSession().dLongestGap);
}
BENCHMARK(TextDiffLongestGapMillion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TextDiffLongestGapThousand(benchmark::State& state)
{
  Report(state, ThousandSession().dLongestGap);
}
BENCHMARK(TextDiffLongestGapThousand)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TextDiffShiftF7Million(benchmark::State& state)
{
  if (!MillionSession().bLastChangeShown)
    state.SkipWithError("Shift+F7 did not show the last change");
  Report(state, MillionSession().dShiftF7);
}
BENCHMARK(TextDiffShiftF7Million)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void TextDiffPageDownMillion(benchmark::State& state)
{
  Report(state, MillionSession().dPageDown);
}
BENCHMARK(TextDiffPageDownMillion)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Peak memory in child processes ---------------------------------------------------------

int EngineChild(int argc, char** argv)
{
  if (argc < 3)
    return 1;
  CompareAlone(TPair{argv[0], argv[1], 0});
  KOLVEX::BENCH::EndChildWithPeak(argv[2]);
}
KOLVEX_BENCH_CHILD("textdiff-engine", EngineChild);

int WindowChild(int argc, char** argv)
{
  if (argc < 3)
    return 1;
  RunSession(TPair{argv[0], argv[1], 0});
  KOLVEX::BENCH::EndChildWithPeak(argv[2]);
}
KOLVEX_BENCH_CHILD("textdiff-window", WindowChild);

long ChildPeakKb(const char* pszWork, const TPair& tPair)
{
  return KOLVEX::BENCH::ChildPeakKb(pszWork, {tPair.strLeft, tPair.strRight},
                                    RunDirectory() + "/" + pszWork + ".peak");
}

void TextDiffPeakMemoryMillion(benchmark::State& state)
{
  const TPair& tPair = MillionPair();
  long nWindowKb = 0;
  long nEngineKb = 0;
  for (auto _ : state)
  {
    nWindowKb = ChildPeakKb("textdiff-window", tPair);
    nEngineKb = ChildPeakKb("textdiff-engine", tPair);
  }
  if (nWindowKb <= 0 || nEngineKb <= 0)
  {
    state.SkipWithError("a child process failed");
    return;
  }
  const double dFilesKb = static_cast<double>(tPair.nBytes) / 1024.0;
  const double dWindowFiles = nWindowKb / dFilesKb;
  const double dWindowEngine = static_cast<double>(nWindowKb) / static_cast<double>(nEngineKb);
  state.counters["window_x_files"] = dWindowFiles;
  state.counters["engine_x_files"] = nEngineKb / dFilesKb;
  state.counters["window_x_engine"] = dWindowEngine;
  std::printf("text diff peak memory: the window %ld KiB (%.2f x the files), the engine alone %ld KiB (%.2f x the "
              "files); the window %.2f x the engine\n",
              nWindowKb, dWindowFiles, nEngineKb, nEngineKb / dFilesKb, dWindowEngine);
  // A smoke run's small files are mostly the toolkit's own memory, and its
  // targets are not enforced.
  if (!KOLVEX::BENCH::IsSmokeRun() && (dWindowFiles > 8.0 || dWindowEngine > 1.25))
    state.SkipWithError("the window's peak memory is over its target");
}
BENCHMARK(TextDiffPeakMemoryMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("TextDiffWindowMillion/iterations:1/manual_time", "TextDiffEngineMillion/iterations:1/manual_time",
                   1.5);
KOLVEX_BENCH_RATIO("TextDiffLongestGapMillion/iterations:1/manual_time",
                   "TextDiffLongestGapThousand/iterations:1/manual_time", 3.0);
KOLVEX_BENCH_RATIO("TextDiffShiftF7Million/iterations:1/manual_time",
                   "TextDiffPageDownMillion/iterations:1/manual_time", 2.0);
// A failed measurement of the peak memory counts as a missed target.
KOLVEX_BENCH_CEILING("TextDiffPeakMemoryMillion/iterations:1", 600.0);
