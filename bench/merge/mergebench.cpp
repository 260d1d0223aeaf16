// kvx-mergebench: the three-way merge against the system's diff3 on a seeded
// corpus. Per case, after a warm-up, the median of the runs of ours (opening
// the three files to the first merged text and the diff rows, in a child
// process of its own so its peak memory is its own), alternating with
// "diff3 -m F1 BASE F2 >/dev/null". After the timed part the child checks
// the chunks and writes the bracketed text, which is compared with diff3's.
//
//   kvx-mergebench [--check] [--reps N] [--case NAME] [--dir DIR] [--keep]
//
// --check exits non-zero when a case misses its target: our time above
// diff3's, our peak memory above 1.5 times diff3's, or an invalid merge.
// Where diff itself is not minimal for base to file 1 or file 2 (counted
// against diff --minimal), at most a thousandth of diff3's bracketed blocks
// may differ; they are listed, and beside them how many places diff3 itself
// parts from its own text when its changes are diff --minimal's: where diff
// cuts its search short, equally short alignments place changes apart.

#include "MergeMarkers.h"
#include "diffprocess.h"
#include "mergecases.h"

#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VWMMergeData.h"
#include "VWXDiffData.h"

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

using KOLVEX::BENCH::CDiffProcess;
using KOLVEX::BENCH::CMergeCases;
using KOLVEX::BENCH::TMergeCase;
using KOLVEX::BENCH::TProcessResult;
using KOLVEX::VCM::TMergeChunk;
using KOLVEX::VWM::CMergeData;

namespace {

typedef std::chrono::steady_clock TClock;

const char* const MINIMAL_DIFF = "diff-minimal";

// The process's peak resident memory so far, in kB (0 when not told): read
// at the end of the timed part, so the checks and the bracketed text that
// follow it take no part in the measure.
long PeakRssKbSoFar()
{
  std::ifstream in("/proc/self/status");
  std::string strLine;
  while (std::getline(in, strLine))
  {
    if (strLine.compare(0, 6, "VmHWM:") == 0)
      return std::atol(strLine.c_str() + 6);
  }
  return 0;
}

double Since(TClock::time_point start)
{
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// --- ours, run in the child ------------------------------------------------------

bool Covers(const CMergeData& model, int nLines, int TMergeChunk::*pStart, int TMergeChunk::*pCount)
{
  int nNext = 0;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = model.m_arrMergeChunks[i];
    if (chunk.*pCount == 0 ? chunk.*pStart != -1 : chunk.*pStart != nNext)
      return false;
    nNext += chunk.*pCount;
  }
  return nNext == nLines;
}

bool SameLines(const KOLVEX::VCM::CDiffFile& a, int nStartA, int nCountA, const KOLVEX::VCM::CDiffFile& b,
               int nStartB, int nCountB)
{
  if (nCountA != nCountB)
    return false;
  for (int k = 0; k < nCountA; ++k)
  {
    size_t nLengthA = 0;
    size_t nLengthB = 0;
    const char* pA = a.GetLineData(nStartA + k, nLengthA);
    const char* pB = b.GetLineData(nStartB + k, nLengthB);
    if (nLengthA != nLengthB || std::memcmp(pA, pB, nLengthA) != 0)
      return false;
  }
  return true;
}

// The chunks cover each text once in order, alternate between same and
// changed, and each status says what its lines are.
bool ChunksAreValid(const CMergeData& model)
{
  if (!Covers(model, model.m_oBase.GetLineCount(), &TMergeChunk::nBaseStart, &TMergeChunk::nBaseCount) ||
      !Covers(model, model.m_oFile1.GetLineCount(), &TMergeChunk::nFile1Start, &TMergeChunk::nFile1Count) ||
      !Covers(model, model.m_oFile2.GetLineCount(), &TMergeChunk::nFile2Start, &TMergeChunk::nFile2Count))
    return false;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& c = model.m_arrMergeChunks[i];
    const bool bBase1 = SameLines(model.m_oBase, c.nBaseStart, c.nBaseCount, model.m_oFile1, c.nFile1Start, c.nFile1Count);
    const bool bBase2 = SameLines(model.m_oBase, c.nBaseStart, c.nBaseCount, model.m_oFile2, c.nFile2Start, c.nFile2Count);
    const bool b12 = SameLines(model.m_oFile1, c.nFile1Start, c.nFile1Count, model.m_oFile2, c.nFile2Start, c.nFile2Count);
    bool bKind = false;
    switch (c.tStatus)
    {
    case KOLVEX::VCM::eMergeUnchanged: bKind = bBase1 && bBase2; break;
    case KOLVEX::VCM::eMergeFile1: bKind = bBase2 && !bBase1; break;
    case KOLVEX::VCM::eMergeFile2: bKind = bBase1 && !bBase2; break;
    case KOLVEX::VCM::eMergeFile1And2: bKind = b12 && !bBase1; break;
    case KOLVEX::VCM::eMergeConflict: bKind = !b12; break;
    default: break;
    }
    const bool bAlternates =
      i == 0 || (c.tStatus == KOLVEX::VCM::eMergeUnchanged) !=
                  (model.m_arrMergeChunks[i - 1].tStatus == KOLVEX::VCM::eMergeUnchanged);
    if (!bKind || !bAlternates || c.nBaseCount + c.nFile1Count + c.nFile2Count == 0)
      return false;
  }
  return true;
}

int RunOurs(const char* pszBase, const char* pszFile1, const char* pszFile2, const char* pszMarks)
{
  const TClock::time_point start = TClock::now();
  KOLVEX::VFH::CFileReadStream aStreams[3];
  const char* apszPaths[3] = {pszBase, pszFile1, pszFile2};
  for (int k = 0; k < 3; ++k)
  {
    if (!aStreams[k].Open(KOLVEX::VCM::CString::FromUTF8Strict(apszPaths[k]), KOLVEX::VFH::CFileReadStream::OPEN_TEXT))
      return 3;
    aStreams[k].SetEncoding(KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encWide);
  }
  CMergeData model;
  model.Init(&aStreams[0], &aStreams[1], &aStreams[2]);
  for (KOLVEX::VFH::CFileReadStream& stream : aStreams)
    stream.Close();
  const double dRead = Since(start);

  TClock::time_point stage = TClock::now();
  model.m_oBase.GenerateHash(false, false);
  model.m_oFile1.GenerateHash(false, false);
  model.m_oFile2.GenerateHash(false, false);
  const double dHash = Since(stage);

  stage = TClock::now();
  model.DoMerge(model.m_oBase, model.m_oFile1, model.m_oFile2, false);
  const double dMerge = Since(stage);

  stage = TClock::now();
  // The result pane takes the merged text as UTF-8, in one buffer.
  KOLVEX::VWM::CResultBytes text;
  model.BuildResultText(text);
  const double dResult = Since(stage);

  stage = TClock::now();
  KOLVEX::VWX::CDiffData data;
  data.GenerateLinePairs(&model, false, 70, 4);
  const double dPairs = Since(stage);
  const double dTotal = Since(start);
  const long nPeakRssKb = PeakRssKbSoFar();

  int nConflicts = 0;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
    nConflicts += model.m_arrMergeChunks[i].tStatus == KOLVEX::VCM::eMergeConflict ? 1 : 0;
  std::printf("RESULT %d %d %d %.6f %.6f %.6f %.6f %.6f %.6f %ld\n", model.m_oBase.GetLineCount(),
              model.m_arrMergeChunks.GetCount(), nConflicts, dRead, dHash, dMerge, dResult, dPairs, dTotal,
              nPeakRssKb);
  std::fflush(stdout);

  // Past the measure: what is checked takes no part in it.
  text.Own().shrink_to_fit();
  const bool bValid = ChunksAreValid(model);
  std::string strMarked;
  KOLVEX::TEST::CMergeMarkers::Write(model, pszBase, pszFile1, pszFile2, strMarked);
  std::ofstream out(pszMarks, std::ios::binary);
  out.write(strMarked.data(), static_cast<std::streamsize>(strMarked.size()));
  out.close();
  std::printf("VALID %d\n", bValid && static_cast<bool>(out) ? 1 : 0);
  std::fflush(stdout);
  _exit(0);
}

// --- measuring ---------------------------------------------------------------------

struct TOursRun
{
  long nLines = 0;
  int nChunks = 0;
  int nConflicts = 0;
  double dRead = 0, dHash = 0, dMerge = 0, dResult = 0, dPairs = 0, dTotal = 0;
  long nPeakRssKb = 0;
  bool bValid = false;
};

bool RunOursChild(const std::string& strSelf, const TMergeCase& c, const std::string& strMarks, TOursRun& run)
{
  TProcessResult result;
  if (!CDiffProcess::Run({strSelf, "--ours", c.strBase, c.strFile1, c.strFile2, strMarks}, true, true, result) ||
      result.nExitCode != 0)
    return false;
  std::istringstream in(result.strOutput);
  std::string strTag;
  std::string strValid;
  int nValid = 0;
  in >> strTag >> run.nLines >> run.nChunks >> run.nConflicts >> run.dRead >> run.dHash >> run.dMerge >>
    run.dResult >> run.dPairs >> run.dTotal >> run.nPeakRssKb >> strValid >> nValid;
  run.bValid = strValid == "VALID" && nValid == 1;
  // The timed part's own peak; the whole child's where the system does not tell it.
  if (run.nPeakRssKb <= 0)
    run.nPeakRssKb = result.nPeakRssKb;
  return strTag == "RESULT";
}

std::vector<std::string> Diff3Args(const TMergeCase& c)
{
  return {"diff3", "-m", c.strFile1, c.strBase, c.strFile2};
}

std::string ReadAll(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where two texts part, as the line diff finds them: the first line of each
// place in the first text.
std::vector<int> PlacesApart(const std::string& strFirst, const std::string& strSecond)
{
  KOLVEX::VCM::CDiffFile first(INT32_MAX);
  KOLVEX::VCM::CDiffFile second(INT32_MAX);
  const std::pair<KOLVEX::VCM::CDiffFile*, const std::string*> aTexts[] = {{&first, &strFirst}, {&second, &strSecond}};
  for (const auto& text : aTexts)
  {
    const std::wstring strWide = KOLVEX::VCM::CString::FromUTF8Strict(*text.second).ToStdWstring();
    KOLVEX::VFH::CMemReadStream stream(strWide.data(), strWide.size() * sizeof(wchar_t), false);
    text.first->ReadFileData(&stream, false);
  }
  KOLVEX::VCM::CDiffManager manager;
  manager.DoDiff(first, second);
  std::vector<int> aPlaces;
  int nAt1 = 0;
  int nAt2 = 0;
  for (int i = 0; i < manager.m_arrLCS.GetCount(); ++i)
  {
    const KOLVEX::VCM::TLCSSequence& run = manager.m_arrLCS[i];
    if (run.nLeftStart > nAt1 || run.nRightStart > nAt2)
      aPlaces.push_back(nAt1 + 1);
    nAt1 = run.nLeftStart + run.nCount;
    nAt2 = run.nRightStart + run.nCount;
  }
  return aPlaces;
}

long ChangedLines(const std::vector<std::string>& aArgs)
{
  TProcessResult result;
  return CDiffProcess::Run(aArgs, true, false, result) ? result.nChangedLines : -1;
}

int CountLinesStarting(const std::string& strText, const char* pszStart)
{
  int nCount = 0;
  const size_t nLength = std::strlen(pszStart);
  for (size_t n = 0; n < strText.size();)
  {
    if (strText.compare(n, nLength, pszStart) == 0)
      ++nCount;
    const size_t nEnd = strText.find('\n', n);
    n = nEnd == std::string::npos ? strText.size() : nEnd + 1;
  }
  return nCount;
}

struct TCaseResult
{
  TOursRun ours;
  TProcessResult diff3;
  int nBlocks = 0;
  std::vector<int> aApart;
  // Where diff3 over diff --minimal's changes parts from diff3's own: what a
  // merge over minimal changes is held to at best.
  int nMinimalApart = -1;
  bool bDiffMinimal = true;
  bool bSameText = false;
  bool bMet = false;
};

template <class T>
T Median(std::vector<T> aValues, double T::*pMember)
{
  std::sort(aValues.begin(), aValues.end(), [pMember](const T& a, const T& b) { return a.*pMember < b.*pMember; });
  return aValues[aValues.size() / 2];
}

// diff --minimal as a program diff3 can be given, beside the case's files.
std::string MinimalDiffPath(const TMergeCase& c)
{
  return c.strBase.substr(0, c.strBase.rfind('/') + 1) + MINIMAL_DIFF;
}

bool WriteMinimalDiff(const std::string& strDir)
{
  const std::string strPath = strDir + "/" + MINIMAL_DIFF;
  std::ofstream out(strPath, std::ios::binary);
  out << "#!/bin/sh\nexec diff --minimal \"$@\"\n";
  out.close();
  return static_cast<bool>(out) && chmod(strPath.c_str(), 0700) == 0;
}

void CompareHere(const TMergeCase& c, const std::string& strMarks, TCaseResult& out)
{
  TProcessResult kept;
  CDiffProcess::Run(Diff3Args(c), true, true, kept);
  const std::string strOurs = ReadAll(strMarks);
  out.nBlocks = CountLinesStarting(kept.strOutput, "<<<<<<< ");
  out.bSameText = strOurs == kept.strOutput;
  if (!out.bSameText)
    out.aApart = PlacesApart(strOurs, kept.strOutput);
  for (const std::string* pFile : {&c.strFile1, &c.strFile2})
  {
    if (ChangedLines({"diff", c.strBase, *pFile}) != ChangedLines({"diff", "--minimal", c.strBase, *pFile}))
      out.bDiffMinimal = false;
  }
  if (out.bSameText || out.bDiffMinimal)
    return;
  TProcessResult minimal;
  if (CDiffProcess::Run({"diff3", "-m", "--diff-program=" + MinimalDiffPath(c), c.strFile1, c.strBase, c.strFile2},
                        true, true, minimal))
    out.nMinimalApart = static_cast<int>(PlacesApart(minimal.strOutput, kept.strOutput).size());
}

// Compared in a child process of its own: the texts compared take a few
// hundred megabytes, and a process started from this one afterwards would
// take its peak memory as the start of its own.
void Compare(const TMergeCase& c, const std::string& strMarks, TCaseResult& out)
{
  int aPipe[2];
  if (pipe(aPipe) != 0)
    return;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0)
  {
    close(aPipe[0]);
    TCaseResult here;
    CompareHere(c, strMarks, here);
    std::string strAnswer = std::to_string(here.nBlocks) + " " + (here.bSameText ? "1" : "0") + " " +
                            (here.bDiffMinimal ? "1" : "0") + " " + std::to_string(here.nMinimalApart);
    for (int nPlace : here.aApart)
      strAnswer += " " + std::to_string(nPlace);
    const ssize_t nWritten = write(aPipe[1], strAnswer.data(), strAnswer.size());
    _exit(nWritten == static_cast<ssize_t>(strAnswer.size()) ? 0 : 1);
  }
  close(aPipe[1]);
  std::string strAnswer;
  char aBuffer[65536];
  ssize_t nRead = 0;
  while ((nRead = read(aPipe[0], aBuffer, sizeof(aBuffer))) != 0)
  {
    if (nRead > 0)
      strAnswer.append(aBuffer, static_cast<size_t>(nRead));
    else if (errno != EINTR)
      break;
  }
  close(aPipe[0]);
  int nStatus = 0;
  while (pid > 0 && waitpid(pid, &nStatus, 0) < 0 && errno == EINTR)
  {
  }
  std::istringstream in(strAnswer);
  int nSame = 0;
  int nMinimal = 0;
  in >> out.nBlocks >> nSame >> nMinimal >> out.nMinimalApart;
  out.bSameText = nSame == 1;
  out.bDiffMinimal = nMinimal == 1;
  int nPlace = 0;
  while (in >> nPlace)
    out.aApart.push_back(nPlace);
}

bool MeasureCase(const std::string& strSelf, const TMergeCase& c, int nReps, const std::string& strMarks,
                 TCaseResult& out)
{
  TOursRun warm;
  TProcessResult diff3;
  if (!RunOursChild(strSelf, c, strMarks, warm) || !CDiffProcess::Run(Diff3Args(c), false, false, diff3))
    return false;
  std::vector<TOursRun> aOurs;
  std::vector<TProcessResult> aDiff3;
  for (int k = 0; k < nReps; ++k)
  {
    TOursRun run;
    if (!RunOursChild(strSelf, c, strMarks, run) || !CDiffProcess::Run(Diff3Args(c), false, false, diff3))
      return false;
    aOurs.push_back(run);
    aDiff3.push_back(diff3);
  }
  out.ours = Median(aOurs, &TOursRun::dTotal);
  out.diff3 = Median(aDiff3, &TProcessResult::dSeconds);
  out.ours.bValid = std::all_of(aOurs.begin(), aOurs.end(), [](const TOursRun& run) { return run.bValid; });
  out.ours.nPeakRssKb = std::max_element(aOurs.begin(), aOurs.end(), [](const TOursRun& a, const TOursRun& b) {
                          return a.nPeakRssKb < b.nPeakRssKb;
                        })->nPeakRssKb;
  Compare(c, strMarks, out);
  const bool bAllowed = out.bSameText || (!out.bDiffMinimal && out.aApart.size() * 1000 <= static_cast<size_t>(out.nBlocks));
  out.ours.bValid = out.ours.bValid && bAllowed;
  out.bMet = out.ours.bValid && out.ours.dTotal <= out.diff3.dSeconds &&
             out.ours.nPeakRssKb * 2 <= out.diff3.nPeakRssKb * 3;
  return true;
}

void PrintHeader()
{
  std::printf("\n%-18s %8s %7s %9s %7s %7s %7s %8s %7s %8s %8s %6s %9s %9s %5s %s\n", "case", "N", "chunks",
              "conflicts", "t_read", "t_hash", "t_merge", "t_result", "t_pairs", "t_total", "diff3", "ratio",
              "rss_kb", "diff3_kb", "valid", "target");
}

void PrintRow(const TMergeCase& c, const TCaseResult& r)
{
  const TOursRun& o = r.ours;
  const double dRatio = r.diff3.dSeconds > 0 ? o.dTotal / r.diff3.dSeconds : 0;
  std::printf("%-18s %8ld %7d %9d %7.3f %7.3f %7.3f %8.3f %7.3f %8.3f %8.3f %6.2f %9ld %9ld %5d %s\n",
              c.strName.c_str(), o.nLines, o.nChunks, o.nConflicts, o.dRead, o.dHash, o.dMerge, o.dResult, o.dPairs,
              o.dTotal, r.diff3.dSeconds, dRatio, o.nPeakRssKb, r.diff3.nPeakRssKb, o.bValid ? 1 : 0,
              r.bMet ? "met" : "MISSED");
  if (!r.bSameText)
  {
    std::printf("    bracketed text differs from diff3's at %zu of its %d blocks (diff %s minimal):", r.aApart.size(),
                r.nBlocks, r.bDiffMinimal ? "is" : "is not");
    for (size_t k = 0; k < r.aApart.size() && k < 20; ++k)
      std::printf(" %d", r.aApart[k]);
    std::printf("%s\n", r.aApart.size() > 20 ? " ..." : "");
    if (r.nMinimalApart >= 0)
      std::printf("    diff3 over diff --minimal's changes differs from diff3's at %d places\n", r.nMinimalApart);
  }
  std::fflush(stdout);
}

int Usage()
{
  std::fputs("usage: kvx-mergebench [--check] [--reps N] [--case NAME] [--dir DIR] [--keep]\n", stderr);
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 6 && std::strcmp(argv[1], "--ours") == 0)
    return RunOurs(argv[2], argv[3], argv[4], argv[5]);

  bool bCheck = false;
  bool bKeep = false;
  int nReps = 5;
  std::string strOnly;
  std::string strDir;
  for (int k = 1; k < argc; ++k)
  {
    const std::string strArg = argv[k];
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
  const bool bMadeDir = strDir.empty();
  if (bMadeDir)
  {
    char szTemplate[] = "/tmp/kvx-mergebench-XXXXXX";
    if (mkdtemp(szTemplate) == nullptr)
      return 1;
    strDir = szTemplate;
  }
  else if (mkdir(strDir.c_str(), 0700) != 0 && errno != EEXIST)
  {
    std::fprintf(stderr, "kvx-mergebench: cannot create %s\n", strDir.c_str());
    return 1;
  }
  char szSelf[4096] = {};
  const ssize_t nSelf = readlink("/proc/self/exe", szSelf, sizeof(szSelf) - 1);
  const std::string strProgram = nSelf > 0 ? std::string(szSelf, static_cast<size_t>(nSelf)) : argv[0];
  if (!CMergeCases::Write(strDir) || !WriteMinimalDiff(strDir))
  {
    std::fprintf(stderr, "kvx-mergebench: cannot write the corpus in %s\n", strDir.c_str());
    return 1;
  }
  const std::string strMarks = strDir + "/marked";
  const std::vector<TMergeCase> cases = CMergeCases::List(strDir);
  std::printf("median of %d runs alternating with diff3 -m after a warm-up; seconds; target: ratio <= 1.00, "
              "rss <= 1.5 x diff3's, valid\n",
              nReps);
  PrintHeader();
  int nMissed = 0;
  for (const TMergeCase& c : cases)
  {
    if (!strOnly.empty() && c.strName.find(strOnly) == std::string::npos)
      continue;
    TCaseResult result;
    if (!MeasureCase(strProgram, c, nReps, strMarks, result))
    {
      std::printf("%-18s could not be measured\n", c.strName.c_str());
      ++nMissed;
      continue;
    }
    PrintRow(c, result);
    nMissed += result.bMet ? 0 : 1;
  }
  if (bMadeDir && !bKeep)
  {
    for (const std::string& strName : CMergeCases::FileNames())
      unlink((strDir + "/" + strName).c_str());
    unlink(strMarks.c_str());
    unlink((strDir + "/" + MINIMAL_DIFF).c_str());
    rmdir(strDir.c_str());
  }
  std::printf("\n%d of %zu cases missed the target\n", nMissed, cases.size());
  return bCheck && nMissed > 0 ? 1 : 0;
}
