// kvx-diffbench: the text diff engine against the system's diff on a seeded
// corpus. Per case, alternating after a warm-up, the median of the runs of
// our engine (opening the files to the finished rows, in a child process of
// its own so its peak memory is its own) and of "diff L R"; "diff --minimal"
// once gives the minimal edit count the engine must reach.
//
//   kvx-diffbench [--check] [--reps N] [--case NAME] [--dir DIR] [--keep]
//
// --check exits non-zero when a case misses its target (ratio above 1.0, an
// edit count above the minimum, or malformed runs).

#include "diffcorpus.h"
#include "diffprocess.h"
#include "diffutf8stream.h"

#include "VCMDiffFile.h"
#include "VFHMemReadStream.h"
#include "VWXDiffData.h"
#include "kolvex/wire/WIRESHA1.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using KOLVEX::BENCH::CDiffCorpus;
using KOLVEX::BENCH::CDiffProcess;
using KOLVEX::BENCH::TProcessResult;

namespace {

typedef std::chrono::steady_clock TClock;

// Seconds as a fraction, on a clock that does not jump when the system time is set.
double Since(TClock::time_point start)
{
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// --- the engine, run in the child --------------------------------------------

std::wstring Normalised(const KOLVEX::VCM::CDiffFile& file, int nLine, bool bIgnoreWhiteSpace)
{
  std::wstring strLine = file.GetLineString(nLine).ToStdWstring();
  // Drops white space altogether instead of folding it, as diff's -w ignores it: "a  b" and "ab"
  // become equal.
  if (bIgnoreWhiteSpace)
    strLine.erase(std::remove_if(strLine.begin(), strLine.end(), [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }),
                  strLine.end());
  return strLine;
}

// Runs in order, at least one line, not abutting, closed by (N1, N2, 0), and
// every matched pair equal under the setting.
bool RunsAreValid(const KOLVEX::VWX::CDiffData& data, const KOLVEX::VCM::CDiffFile& left,
                  const KOLVEX::VCM::CDiffFile& right, bool bIgnoreWhiteSpace)
{
  // Even two files without a match need the closing entry, so an empty list is malformed.
  const int nRuns = data.m_arrLCS.GetCount();
  if (nRuns == 0)
    return false;
  // For files of 5 and 7 lines the closing entry is (5, 7, 0).
  const KOLVEX::VCM::TLCSSequence& last = data.m_arrLCS[nRuns - 1];
  if (last.nLeftStart != left.GetLineCount() || last.nRightStart != right.GetLineCount() || last.nCount != 0)
    return false;
  int nEnd1 = 0;
  int nEnd2 = 0;
  for (int k = 0; k + 1 < nRuns; ++k)
  {
    const KOLVEX::VCM::TLCSSequence& run = data.m_arrLCS[k];
    // A run that starts where the last one ended on both sides should have been part of it: after
    // (0, 0, 3), a run at (3, 3) is refused and one at (3, 4) passes. The first run is exempt, as
    // it may start at (0, 0), which is also where the ends start.
    if (run.nCount < 1 || run.nLeftStart < nEnd1 || run.nRightStart < nEnd2 ||
        (k > 0 && run.nLeftStart == nEnd1 && run.nRightStart == nEnd2))
      return false;
    // Compares the text itself, so two different lines paired because of equal hashes are found
    // out.
    for (int n = 0; n < run.nCount; ++n)
    {
      if (Normalised(left, run.nLeftStart + n, bIgnoreWhiteSpace) !=
          Normalised(right, run.nRightStart + n, bIgnoreWhiteSpace))
        return false;
    }
    nEnd1 = run.nLeftStart + run.nCount;
    nEnd2 = run.nRightStart + run.nCount;
  }
  return nEnd1 <= left.GetLineCount() && nEnd2 <= right.GetLineCount();
}

// The whole life of the child: it reads, hashes and pairs, then prints one RESULT line that
// RunEngineChild parses. It returns 3 when a file can't be opened and 4 when its text is
// malformed; a finished run leaves through _exit with 0.
int RunEngine(const std::string& strLeft, const std::string& strRight, bool bIgnoreWhiteSpace)
{
  // The files are decoded as they are read, like the core's file streams do.
  TClock::time_point start = TClock::now();
  KOLVEX::VCM::CDiffFile left;
  KOLVEX::VCM::CDiffFile right;
  KOLVEX::VCM::CDiffFile* aFiles[2] = {&left, &right};
  const std::string* aPaths[2] = {&strLeft, &strRight};
  double dDecode = 0;
  for (int k = 0; k < 2; ++k)
  {
    KOLVEX::BENCH::CUtf8ReadStream stream;
    if (!stream.Open(*aPaths[k]))
      return 3;
    aFiles[k]->ReadFileData(&stream, true);
    // Known only after the read, because the decoding happens during it.
    if (stream.IsMalformed())
      return 4;
    dDecode += stream.GetDecodeSeconds();
  }
  // The decoding ran inside the reading, so it is taken out to show the two apart: 0.30 s elapsed
  // with 0.12 s of decoding leaves 0.18 s.
  double dRead = Since(start) - dDecode;

  TClock::time_point stage = TClock::now();
  // Both sides are hashed under the same setting and before the pairing; otherwise equal lines
  // could not be recognised as equal.
  left.GenerateHash(bIgnoreWhiteSpace, false);
  right.GenerateHash(bIgnoreWhiteSpace, false);
  double dHash = Since(stage);

  stage = TClock::now();
  KOLVEX::VWX::CDiffData data;
  data.GenerateLinePairs(left, right, false, 70, 4);
  double dPairs = Since(stage);
  // Taken before the counting and the validity check, so neither adds to the engine's time.
  double dTotal = Since(start);

  long nMatched = 0;
  for (int k = 0; k < data.m_arrLCS.GetCount(); ++k)
    nMatched += data.m_arrLCS[k].nCount;
  // Lines on either side without a partner, that is deletions plus insertions. Files of 5 and 7
  // lines with 4 matched give 12 - 8 = 4. The closing entry adds nothing to nMatched.
  long nEdits = left.GetLineCount() + right.GetLineCount() - 2 * nMatched;
  bool bValid = RunsAreValid(data, left, right, bIgnoreWhiteSpace);
  std::printf("RESULT %d %d %ld %ld %d %d %.6f %.6f %.6f %.6f %.6f\n", left.GetLineCount(), right.GetLineCount(),
              nMatched, nEdits, data.GetDiffTotal(), bValid ? 1 : 0, dDecode, dRead, dHash, dPairs, dTotal);
  // _exit does not flush the stream, and without this the RESULT line could be lost in the buffer.
  std::fflush(stdout);
  // The process ends here: freeing the rows is not part of the measure.
  _exit(0);
}

// --- the corpus ----------------------------------------------------------------

struct TCase
{
  // The --case option matches any part of this name.
  std::string strName;
  std::string strLeft;
  std::string strRight;
  // Goes to the engine and to diff alike, as their edit counts are compared.
  bool bIgnoreWhiteSpace;
};

void WriteLines(const std::string& strPath, const CDiffCorpus::TLines& lines)
{
  std::string strText = CDiffCorpus::Join(lines);
  std::ofstream out(strPath, std::ios::binary);
  out.write(strText.data(), static_cast<std::streamsize>(strText.size()));
  // Closed before the test, so that a failure to write out the last buffer is noticed too.
  out.close();
  if (!out)
  {
    std::fprintf(stderr, "kvx-diffbench: cannot write %s\n", strPath.c_str());
    // Ends the corpus child with 1, which MakeCorpus reports as a failure.
    std::exit(1);
  }
  // The digest shows whether two runs measured the same corpus.
  std::printf("  %-14s %10zu bytes  sha1 %s\n", strPath.substr(strPath.rfind('/') + 1).c_str(), strText.size(),
              KOLVEX::WIRE::CSHA1::ToHex(KOLVEX::WIRE::CSHA1::Of(strText.data(), strText.size())).c_str());
}

CDiffCorpus::TLines LongLines(CDiffCorpus& corpus)
{
  CDiffCorpus::TLines lines = corpus.MakeLongLines(10000, 500, 5000);
  CDiffCorpus::TLines huge = corpus.MakeLongLines(8, 70000, 100000);
  // Spreads the huge lines evenly and away from both ends. With 10,000 lines the first goes to
  // index 1 * 10000 / 9 = 1111 and the second to 2 * 10001 / 9 = 2222, as each insertion has made
  // the list longer.
  for (size_t k = 0; k < huge.size(); ++k)
    lines.insert(lines.begin() + static_cast<long>((k + 1) * lines.size() / (huge.size() + 1)), huge[k]);
  return lines;
}

// The long lines of 70,000 characters and more keep their place; two of
// them change only after character 65,536, which the display cuts away.
CDiffCorpus::TLines ChangeLongLines(CDiffCorpus& corpus, const CDiffCorpus::TLines& lines)
{
  CDiffCorpus::TLines changed;
  int nHuge = 0;
  for (const std::string& strLine : lines)
  {
    // The limit tells the two kinds made by LongLines apart: ordinary lines are asked for with 500
    // to 5,000 characters, huge ones with 70,000 or more. Change both functions together.
    if (strLine.size() < 70000)
    {
      // Changed one line at a time, which keeps the huge lines out of it; the result is appended
      // whole, however many lines it has.
      CDiffCorpus::TLines one = corpus.Change({strLine}, 0.05, [&corpus]() { return corpus.MakeLongLines(1, 500, 5000)[0]; });
      changed.insert(changed.end(), one.begin(), one.end());
      continue;
    }
    changed.push_back(nHuge < 2 ? corpus.ReplaceWordAfter(strLine, 65536) : strLine);
    ++nHuge;
  }
  return changed;
}

// Written by a child process of its own: the corpus passes through a few
// hundred megabytes, and a process started from this one inherits its peak
// memory as the start of its own.
void WriteCorpus(const std::string& strDir)
{
  std::printf("corpus in %s\n", strDir.c_str());
  auto path = [&strDir](const char* pszName) { return strDir + "/" + pszName; };
  CDiffCorpus::TLines first;
  {
    // Each block has generators of its own, so a change in one leaves the other blocks' files
    // alone. Within a block the order of the calls matters, as they draw from the same generator.
    CDiffCorpus corpus(1);
    first = corpus.MakeLines(1000000);
    WriteLines(path("first.left"), first);
    WriteLines(path("first.right"), corpus.Change(first, 0.01));
    WriteLines(path("first.copy"), first);
    WriteLines(path("first.ws"), corpus.ChangeWhiteSpace(first, 0.01));
  }
  WriteLines(path("empty"), {});
  {
    CDiffCorpus corpus(2);
    CDiffCorpus::TLines lines = corpus.MakeLines(200000);
    WriteLines(path("heavy.left"), lines);
    WriteLines(path("heavy.right"), corpus.Change(lines, 0.30));
  }
  {
    CDiffCorpus corpus(3);
    CDiffCorpus::TLines lines = LongLines(corpus);
    WriteLines(path("long.left"), lines);
    WriteLines(path("long.right"), ChangeLongLines(corpus, lines));
  }
  {
    // Two generators with different seeds, so neither side is derived from the other.
    CDiffCorpus one(4);
    CDiffCorpus other(5);
    WriteLines(path("unrelated.left"), one.MakeLines(20000));
    WriteLines(path("unrelated.right"), other.MakeLines(20000));
  }
  {
    CDiffCorpus corpus(6);
    CDiffCorpus::TLines lines = corpus.MakeRepetitive(200000, 1000);
    WriteLines(path("repeat.left"), lines);
    // New lines come from the same maker as the old ones, so that they don't stand out as lines of
    // another kind.
    WriteLines(path("repeat.right"),
               corpus.Change(lines, 0.10, [&corpus]() { return corpus.MakeRepetitive(1, 1000)[0]; }));
  }
  for (int nLines : {2000, 8000})
  {
    CDiffCorpus corpus(7);
    CDiffCorpus::TLines lines = corpus.MakeTabbedLines(nLines);
    // CaseList and the clean-up in main spell these names out, so another size has to be added
    // there as well.
    const std::string strName = "tabs" + std::to_string(nLines);
    WriteLines(strDir + "/" + strName + ".left", lines);
    WriteLines(strDir + "/" + strName + ".right",
               corpus.Change(lines, 0.02, [&corpus]() { return corpus.MakeTabbedLine(); }));
  }
  std::fflush(stdout);
}

bool MakeCorpus(const std::string& strDir)
{
  // Text still in the buffer would be copied into the child and printed twice.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0)
    return false;
  if (pid == 0)
  {
    WriteCorpus(strDir);
    // Returning would let the child run on into the measuring; WriteCorpus has already flushed its
    // output.
    _exit(0);
  }
  int nStatus = 0;
  while (waitpid(pid, &nStatus, 0) < 0)
  {
    // A wait broken off by a signal is taken up again; any other error is a failure.
    if (errno != EINTR)
      return false;
  }
  // A child killed by a signal has no exit status to trust, so it must have exited by itself and
  // with 0.
  return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

std::vector<TCase> CaseList(const std::string& strDir)
{
  auto path = [&strDir](const char* pszName) { return strDir + "/" + pszName; };
  // The file names must be those of WriteCorpus. Five cases share first.left, in one of them as
  // the right side.
  return {
    {"1M lines 1%", path("first.left"), path("first.right"), false},
    {"200k lines 30%", path("heavy.left"), path("heavy.right"), false},
    {"1M vs empty", path("first.left"), path("empty"), false},
    {"empty vs 1M", path("empty"), path("first.left"), false},
    {"1M identical", path("first.left"), path("first.copy"), false},
    {"long lines 5%", path("long.left"), path("long.right"), false},
    {"unrelated 20k", path("unrelated.left"), path("unrelated.right"), false},
    {"repetitive 200k", path("repeat.left"), path("repeat.right"), false},
    {"1M white space -w", path("first.left"), path("first.ws"), true},
    {"tabbed source 2k", path("tabs2000.left"), path("tabs2000.right"), false},
    {"tabbed source 8k", path("tabs8000.left"), path("tabs8000.right"), false},
  };
}

// --- measuring -----------------------------------------------------------------

struct TEngineRun
{
  // Apart from the peak memory, which the parent gets from the process result, these come from the
  // RESULT line; the times are in seconds.
  long nLines1 = 0, nLines2 = 0, nMatched = 0, nEdits = 0;
  int nBlocks = 0;
  bool bValid = false;
  double dDecode = 0, dRead = 0, dHash = 0, dPairs = 0, dTotal = 0;
  long nPeakRssKb = 0;
};

bool RunEngineChild(const std::string& strSelf, const TCase& c, TEngineRun& run)
{
  // Starts this same program again; main sees --engine first and goes straight to RunEngine.
  std::vector<std::string> aArgs = {strSelf, "--engine", c.strLeft, c.strRight};
  if (c.bIgnoreWhiteSpace)
    aArgs.push_back("-w");
  TProcessResult result;
  if (!CDiffProcess::Run(aArgs, true, true, result) || result.nExitCode != 0)
    return false;
  // Reads the fields in exactly the order in which RunEngine prints them, so the two must change
  // together.
  std::istringstream in(result.strOutput);
  std::string strTag;
  int nValid = 0;
  in >> strTag >> run.nLines1 >> run.nLines2 >> run.nMatched >> run.nEdits >> run.nBlocks >> nValid >> run.dDecode >>
    run.dRead >> run.dHash >> run.dPairs >> run.dTotal;
  run.bValid = nValid == 1;
  run.nPeakRssKb = result.nPeakRssKb;
  return strTag == "RESULT";
}

std::vector<std::string> DiffArgs(const TCase& c, bool bMinimal)
{
  std::vector<std::string> aArgs = {"diff"};
  if (bMinimal)
    aArgs.push_back("--minimal");
  if (c.bIgnoreWhiteSpace)
    aArgs.push_back("-w");
  aArgs.push_back(c.strLeft);
  aArgs.push_back(c.strRight);
  return aArgs;
}

// Returns the whole run that holds the median, so all the figures in a row belong to one run. With
// an even number it is the upper of the middle two: of 4 runs, the third fastest. The list must
// not be empty, which main ensures by at least one repetition.
template <class T>
T Median(std::vector<T> aValues, double T::*pMember)
{
  std::sort(aValues.begin(), aValues.end(), [pMember](const T& a, const T& b) { return a.*pMember < b.*pMember; });
  return aValues[aValues.size() / 2];
}

struct TCaseResult
{
  TEngineRun engine;
  TProcessResult diff;
  // Stays at a value that is no real count until diff --minimal has run.
  long nMinimal = -1;
  long nHunks = 0;
  bool bMet = false;
};

bool MeasureCase(const std::string& strSelf, const TCase& c, int nReps, TCaseResult& out)
{
  // The results of this round are dropped; it brings files and programs into the cache.
  TEngineRun warm;
  TProcessResult diffRun;
  if (!RunEngineChild(strSelf, c, warm) || !CDiffProcess::Run(DiffArgs(c, false), false, false, diffRun))
    return false;
  std::vector<TEngineRun> aEngine;
  std::vector<TProcessResult> aDiff;
  // Engine and diff take turns, so a slow spell of the machine falls on both.
  for (int k = 0; k < nReps; ++k)
  {
    TEngineRun run;
    if (!RunEngineChild(strSelf, c, run))
      return false;
    aEngine.push_back(run);
    if (!CDiffProcess::Run(DiffArgs(c, false), false, false, diffRun))
      return false;
    aDiff.push_back(diffRun);
  }
  out.engine = Median(aEngine, &TEngineRun::dTotal);
  out.diff = Median(aDiff, &TProcessResult::dSeconds);
  // Hunks are counted in a run of its own, so the counting does not weigh on the timed ones.
  TProcessResult counted;
  if (!CDiffProcess::Run(DiffArgs(c, false), true, false, counted))
    return false;
  out.nHunks = counted.nHunks;
  TProcessResult minimal;
  if (!CDiffProcess::Run(DiffArgs(c, true), true, false, minimal))
    return false;
  out.nMinimal = minimal.nChangedLines;
  // The edit count must equal the minimum: one below it is a miss too, since it would mean the two
  // count differently. Equal times still meet the target.
  out.bMet = out.engine.bValid && out.engine.nEdits == out.nMinimal && out.engine.dTotal <= out.diff.dSeconds;
  return true;
}

void PrintHeader()
{
  // The widths are those of PrintRow; a column changed here must change there.
  std::printf("\n%-18s %8s %8s %8s %7s %7s %6s %6s %32s %8s %8s %6s %7s %7s %5s %s\n", "case", "N1", "N2", "L", "D",
              "D_min", "hunks", "blocks", "ours ms (load+dec/read/hash/pairs)", "ours ms", "diff ms", "ratio",
              "RSS MB", "diff MB", "valid", "target");
}

void PrintRow(const TCase& c, const TCaseResult& r)
{
  const TEngineRun& e = r.engine;
  char szStages[64];
  std::snprintf(szStages, sizeof(szStages), "%.0f/%.0f/%.0f/%.0f", e.dDecode * 1e3, e.dRead * 1e3, e.dHash * 1e3,
                e.dPairs * 1e3);
  // For display only, with 0 in place of a division by zero. The verdict comes from bMet, so a
  // ratio of 1.004 prints as 1.00 beside MISSED.
  double dRatio = r.diff.dSeconds > 0 ? e.dTotal / r.diff.dSeconds : 0;
  std::printf("%-18s %8ld %8ld %8ld %7ld %7ld %6ld %6d %32s %8.1f %8.1f %6.2f %7.1f %7.1f %5s %s\n",
              c.strName.c_str(), e.nLines1, e.nLines2, e.nMatched, e.nEdits, r.nMinimal, r.nHunks, e.nBlocks,
              szStages, e.dTotal * 1e3, r.diff.dSeconds * 1e3, dRatio, e.nPeakRssKb / 1024.0,
              r.diff.nPeakRssKb / 1024.0, e.bValid ? "yes" : "NO", r.bMet ? "met" : "MISSED");
  std::fflush(stdout);
}

int Usage()
{
  std::fputs("usage: kvx-diffbench [--check] [--reps N] [--case NAME] [--dir DIR] [--keep]\n", stderr);
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  // Handled before the options and before any directory is made, so a child does nothing but
  // measure.
  if (argc >= 4 && std::strcmp(argv[1], "--engine") == 0)
    return RunEngine(argv[2], argv[3], argc >= 5 && std::strcmp(argv[4], "-w") == 0);

  bool bCheck = false;
  bool bKeep = false;
  int nReps = 5;
  std::string strOnly;
  std::string strDir;
  for (int k = 1; k < argc; ++k)
  {
    std::string strArg = argv[k];
    // An option that lacks its value falls through to the usage text. A repetition count that is
    // no number reads as 0 and is raised to 1.
    if (strArg == "--check")
      bCheck = true;
    else if (strArg == "--keep")
      bKeep = true;
    else if (strArg == "--reps" && k + 1 < argc)
      nReps = std::max(1, std::atoi(argv[++k]));
    else if (strArg == "--case" && k + 1 < argc)
      strOnly = argv[++k];
    else if (strArg == "--dir" && k + 1 < argc)
      strDir = argv[++k];
    else
      return Usage();
  }
  // Only a directory made here is cleaned up at the end; one given with --dir keeps its corpus
  // even without --keep.
  bool bMadeDir = strDir.empty();
  if (bMadeDir)
  {
    char szTemplate[] = "/tmp/kvx-diffbench-XXXXXX";
    if (mkdtemp(szTemplate) == nullptr)
      return 1;
    strDir = szTemplate;
  }
  else if (mkdir(strDir.c_str(), 0700) != 0 && errno != EEXIST)
  {
    std::fprintf(stderr, "kvx-diffbench: cannot create %s\n", strDir.c_str());
    return 1;
  }
  const std::string strSelf = "/proc/self/exe";
  char szSelf[4096] = {};
  // readlink adds no terminator, so the string is built from the returned length; if it fails,
  // argv[0] has to do.
  ssize_t nSelf = readlink(strSelf.c_str(), szSelf, sizeof(szSelf) - 1);
  const std::string strProgram = nSelf > 0 ? std::string(szSelf, static_cast<size_t>(nSelf)) : argv[0];

  // The whole corpus is written even with --case, which narrows only the measuring.
  if (!MakeCorpus(strDir))
  {
    std::fprintf(stderr, "kvx-diffbench: cannot write the corpus in %s\n", strDir.c_str());
    return 1;
  }
  std::vector<TCase> cases = CaseList(strDir);
  std::printf("median of %d alternating runs after a warm-up; target: ratio <= 1.00 and D = D_min\n", nReps);
  PrintHeader();
  int nMissed = 0;
  for (const TCase& c : cases)
  {
    // Any part of the name will do: "1M" selects five cases.
    if (!strOnly.empty() && c.strName.find(strOnly) == std::string::npos)
      continue;
    TCaseResult result;
    if (!MeasureCase(strProgram, c, nReps, result))
    {
      std::printf("%-18s could not be measured\n", c.strName.c_str());
      // A case that could not be measured counts as missed, so --check fails on it as well.
      ++nMissed;
      continue;
    }
    PrintRow(c, result);
    nMissed += result.bMet ? 0 : 1;
  }
  if (bMadeDir && !bKeep)
  {
    // rmdir removes only an empty directory, so a corpus file not named here would leave it
    // behind.
    for (const char* pszName : {"first.left", "first.right", "first.copy", "first.ws", "empty", "heavy.left",
                                "heavy.right", "long.left", "long.right", "unrelated.left", "unrelated.right",
                                "repeat.left", "repeat.right", "tabs2000.left", "tabs2000.right",
                                "tabs8000.left", "tabs8000.right"})
      unlink((strDir + "/" + pszName).c_str());
    rmdir(strDir.c_str());
  }
  std::printf("\n%d of %zu cases missed the target\n", nMissed, cases.size());
  // Without --check a miss still exits with 0.
  return bCheck && nMissed > 0 ? 1 : 0;
}
