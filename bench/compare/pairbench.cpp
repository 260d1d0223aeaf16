// kvx-pairbench: the snapshot walk (CDataManager into a receiver that only
// counts) against "diff -rq L R" of the same two trees written to disk, warm
// cache, in the same run. Lists of 100,000 files in 5,110 folders, three
// deep, in the server's order:
//   C1  1 % of the files changed, 0.5 % removed, 0.5 % added: at most 1.0
//       times its diff -rq;
//   C3  identical trees: at most 1.0 times its diff -rq;
//   C2  two unrelated snapshots, no common name below the root (diff -rq
//       stops at the root there, so it is held to C1's diff -rq): at most
//       3 times C1's diff -rq.
// The trees are removed at the end.
//
//   kvx-pairbench [--check] [--reps N] [--dir DIR] [--keep]
//
// --check exits non-zero when a case misses its target.

#include "diffprocess.h"
#include "pairtrees.h"

#include "VWCCompareOutputBase.h"
#include "VWCDataManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using KOLVEX::BENCH::CDiffProcess;
using KOLVEX::BENCH::CPairTrees;
using KOLVEX::BENCH::TProcessResult;
using KOLVEX::VWC::CCompareOutputBase;
using KOLVEX::VWC::CDataManager;

namespace {

typedef std::chrono::steady_clock TClock;

class CCounter : public CCompareOutputBase
{
public:
  using CCompareOutputBase::AddFile;
  using CCompareOutputBase::AddFolder;
  void AddFolder(int, int, const KOLVEX::VCM::CString&, TState state) override { ++m_aStates[state]; }
  void CloseFolder(TState) override {}
  void AddFile(int, int, const KOLVEX::VCM::CString&, TState state) override { ++m_aStates[state]; }
  void BeginDataAdd() override {}
  void EndDataAdd() override {}
  long m_aStates[4] = {0, 0, 0, 0};
};

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Walk(const CPairTrees::TTree& left, const CPairTrees::TTree& right, CCounter& counter)
{
  const TClock::time_point start = TClock::now();
  CDataManager manager;
  manager.CreateTrees(left.list, right.list, &counter);
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// diff -rq exits 0 (same) or 1 (different); anything else is a failure.
bool Diff(const std::string& strLeft, const std::string& strRight, double& dSeconds)
{
  TProcessResult result;
  if (!CDiffProcess::Run({"diff", "-rq", strLeft, strRight}, false, false, result) || result.nExitCode > 1 ||
      result.nExitCode < 0)
    return false;
  dSeconds = result.dSeconds;
  return true;
}

struct TCase
{
  const char* pszName;
  int nChanged, nRemoved, nAdded;
  bool bUnrelated;
  // Held to this case's diff -rq, or (C2) to C1's.
  double dMaxRatio;
};

} // namespace

int main(int argc, char** argv)
{
  bool bCheck = false;
  bool bKeep = false;
  int nReps = 3;
  std::string strDir;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--check") == 0)
      bCheck = true;
    else if (std::strcmp(argv[i], "--keep") == 0)
      bKeep = true;
    else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc)
      nReps = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
      strDir = argv[++i];
    else
    {
      std::fprintf(stderr, "usage: kvx-pairbench [--check] [--reps N] [--dir DIR] [--keep]\n");
      return 2;
    }
  }
  if (strDir.empty())
  {
    char szTemplate[] = "/tmp/kvx-pairbench-XXXXXX";
    if (mkdtemp(szTemplate) == nullptr)
    {
      std::perror("mkdtemp");
      return 2;
    }
    strDir = szTemplate;
  }
  const TCase cases[] = {{"C1", 10, 5, 5, false, 1.0}, {"C3", 0, 0, 0, false, 1.0}, {"C2", 0, 0, 0, true, 3.0}};
  double dC1Diff = 0;
  bool bMissed = false;
  std::printf("%-4s %10s %10s %8s %8s  %s\n", "case", "walk s", "diff -rq s", "ratio", "target",
              "same/changed/left/right");
  for (const TCase& c : cases)
  {
    CPairTrees::TTree left, right;
    CPairTrees::Make(c.nChanged, c.nRemoved, c.nAdded, c.bUnrelated, left, right);
    double dDiff = dC1Diff;
    const std::string strLeft = strDir + "/" + c.pszName + "-L";
    const std::string strRight = strDir + "/" + c.pszName + "-R";
    if (!c.bUnrelated)
    {
      if (!CPairTrees::Write(left, strLeft) || !CPairTrees::Write(right, strRight))
      {
        std::fprintf(stderr, "%s: cannot write the trees under %s\n", c.pszName, strDir.c_str());
        return 2;
      }
    }
    std::vector<double> aWalks, aDiffs;
    CCounter counter;
    double dWarm = 0;
    if (!c.bUnrelated && !Diff(strLeft, strRight, dWarm))
    {
      std::fprintf(stderr, "%s: diff -rq failed\n", c.pszName);
      return 2;
    }
    Walk(left, right, counter);
    for (int r = 0; r < nReps; ++r)
    {
      counter = CCounter();
      aWalks.push_back(Walk(left, right, counter));
      double dSeconds = 0;
      if (!c.bUnrelated && Diff(strLeft, strRight, dSeconds))
        aDiffs.push_back(dSeconds);
    }
    if (!c.bUnrelated)
    {
      dDiff = Median(aDiffs);
      if (std::strcmp(c.pszName, "C1") == 0)
        dC1Diff = dDiff;
    }
    const double dWalk = Median(aWalks);
    const double dRatio = dDiff > 0 ? dWalk / dDiff : 0;
    const bool bOk = dDiff > 0 && dRatio <= c.dMaxRatio;
    bMissed = bMissed || !bOk;
    std::printf("%-4s %10.4f %10.4f %8.3f %8.1f  %ld/%ld/%ld/%ld%s%s\n", c.pszName, dWalk, dDiff, dRatio, c.dMaxRatio,
                counter.m_aStates[0], counter.m_aStates[1], counter.m_aStates[2], counter.m_aStates[3],
                c.bUnrelated ? "  (against C1's diff -rq)" : "", bOk ? "" : "  MISSED");
    if (!bKeep)
    {
      CPairTrees::Remove(strLeft);
      CPairTrees::Remove(strRight);
    }
  }
  if (!bKeep)
    rmdir(strDir.c_str());
  return bCheck && bMissed ? 1 : 0;
}
