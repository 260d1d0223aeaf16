/*
 * Generates the merge benchmark's input files and lists which of them make up each case. The
 * writing runs in a forked child, which draws lines from seeded corpus objects and reports success
 * only through its exit status. The listing builds paths alone and touches no disk, so the files
 * must first be written to the same folder.
 */
#include "mergecases.h"

#include "diffcorpus.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace KOLVEX {
namespace BENCH {

namespace {

const int STRETCH = 10000;
const int BORDER = 3;

// A failed write ends the whole process with status 1. In the forked child, that status is how the
// failure reaches the parent.
void WriteLines(const std::string& strPath, const CDiffCorpus::TLines& lines)
{
  const std::string strText = CDiffCorpus::Join(lines);
  std::ofstream out(strPath, std::ios::binary);
  out.write(strText.data(), static_cast<std::streamsize>(strText.size()));
  // Closing before the test flushes the buffer, so an error that shows up only then, such as a
  // full disk, is caught too.
  out.close();
  if (!out)
  {
    std::fprintf(stderr, "kvx-mergebench: cannot write %s\n", strPath.c_str());
    std::exit(1);
  }
}

// Each side changes only its own 10,000-line stretches (file 1 the even,
// file 2 the odd ones), never within 3 lines of a border: no change of one
// can meet a change of the other.
CDiffCorpus::TLines ChangeStretches(CDiffCorpus& corpus, const CDiffCorpus::TLines& lines, int nParity)
{
  CDiffCorpus::TLines changed;
  for (size_t nFrom = 0; nFrom < lines.size(); nFrom += STRETCH)
  {
    const size_t nTo = std::min(lines.size(), nFrom + STRETCH);
    // With nFrom = 30000 the stretch number is 3, so the parity is 1 and only file 2 changes it.
    const bool bMine = static_cast<int>((nFrom / STRETCH) % 2) == nParity;
    // A last stretch of 6 lines or fewer is all border and is copied whole; 7 lines leave one to
    // change.
    if (!bMine || nTo - nFrom <= 2 * BORDER)
    {
      changed.insert(changed.end(), lines.begin() + static_cast<long>(nFrom), lines.begin() + static_cast<long>(nTo));
      continue;
    }
    changed.insert(changed.end(), lines.begin() + static_cast<long>(nFrom),
                   lines.begin() + static_cast<long>(nFrom + BORDER));
    const CDiffCorpus::TLines inner(lines.begin() + static_cast<long>(nFrom + BORDER),
                                    lines.begin() + static_cast<long>(nTo - BORDER));
    const CDiffCorpus::TLines edited = corpus.Change(inner, 0.01);
    changed.insert(changed.end(), edited.begin(), edited.end());
    changed.insert(changed.end(), lines.begin() + static_cast<long>(nTo - BORDER), lines.begin() + static_cast<long>(nTo));
  }
  return changed;
}

CDiffCorpus::TLines LongLines(CDiffCorpus& corpus)
{
  CDiffCorpus::TLines lines = corpus.MakeLongLines(10000, 500, 5000);
  const CDiffCorpus::TLines huge = corpus.MakeLongLines(8, 70000, 100000);
  // Spreads the huge lines evenly, the size being read anew after each insertion: with 10,000
  // lines and 8 huge ones the first goes in at 10000 / 9 = 1111, the second at 2 * 10001 / 9 =
  // 2222. None lands at the very start or end.
  for (size_t k = 0; k < huge.size(); ++k)
    lines.insert(lines.begin() + static_cast<long>((k + 1) * lines.size() / (huge.size() + 1)), huge[k]);
  return lines;
}

CDiffCorpus::TLines ChangeLong(CDiffCorpus& corpus, const CDiffCorpus::TLines& lines)
{
  return corpus.Change(lines, 0.05, [&corpus]() { return corpus.MakeLongLines(1, 500, 5000)[0]; });
}

} // namespace

// These names are repeated by hand in WriteAll and List; a file added to one must be added here
// too. After WriteMillionEach only the three m1 files have been written.
std::vector<std::string> CMergeCases::FileNames()
{
  return {"m1.base", "m1.f1",     "m1.f2",     "stretch.f1", "stretch.f2", "heavy.base", "heavy.f1",
          "heavy.f2", "same.f",   "empty",     "long.base",  "long.f1",    "long.f2"};
}

// Each block has its own corpus and base, freed before the next block starts. Within a block the
// calls share one generator, so their order is part of what fixes the files' contents.
void CMergeCases::WriteAll(const std::string& strDir, bool bMillionEachOnly)
{
  auto path = [&strDir](const char* pszName) { return strDir + "/" + pszName; };
  {
    CDiffCorpus corpus(11);
    const CDiffCorpus::TLines base = corpus.MakeLines(1000000);
    WriteLines(path("m1.base"), base);
    WriteLines(path("m1.f1"), corpus.Change(base, 0.01));
    WriteLines(path("m1.f2"), corpus.Change(base, 0.01));
    if (bMillionEachOnly)
      return;
    WriteLines(path("stretch.f1"), ChangeStretches(corpus, base, 0));
    WriteLines(path("stretch.f2"), ChangeStretches(corpus, base, 1));
    WriteLines(path("same.f"), corpus.Change(base, 0.01));
  }
  WriteLines(path("empty"), {});
  {
    CDiffCorpus corpus(12);
    const CDiffCorpus::TLines base = corpus.MakeLines(200000);
    WriteLines(path("heavy.base"), base);
    WriteLines(path("heavy.f1"), corpus.Change(base, 0.30));
    WriteLines(path("heavy.f2"), corpus.Change(base, 0.30));
  }
  {
    CDiffCorpus corpus(13);
    const CDiffCorpus::TLines base = LongLines(corpus);
    WriteLines(path("long.base"), base);
    WriteLines(path("long.f1"), ChangeLong(corpus, base));
    WriteLines(path("long.f2"), ChangeLong(corpus, base));
  }
}

bool CMergeCases::Write(const std::string& strDir)
{
  return WriteInChild(strDir, false);
}

bool CMergeCases::WriteMillionEach(const std::string& strDir)
{
  return WriteInChild(strDir, true);
}

bool CMergeCases::WriteInChild(const std::string& strDir, bool bMillionEachOnly)
{
  // Output still buffered at the fork would be copied into the child, and std::exit in WriteLines
  // would print it a second time.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0)
    return false;
  if (pid == 0)
  {
    WriteAll(strDir, bMillionEachOnly);
    // Leaves without running the exit handlers and static destructors inherited from the parent.
    _exit(0);
  }
  int nStatus = 0;
  // A signal may interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(pid, &nStatus, 0) < 0)
  {
    if (errno != EINTR)
      return false;
  }
  // A child killed by a signal has no exit status and counts as a failure.
  return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

std::vector<TMergeCase> CMergeCases::List(const std::string& strDir)
{
  auto path = [&strDir](const char* pszName) { return strDir + "/" + pszName; };
  return {
    {"1M 1% each", path("m1.base"), path("m1.f1"), path("m1.f2")},
    {"1M stretches", path("m1.base"), path("stretch.f1"), path("stretch.f2")},
    {"200k 30% each", path("heavy.base"), path("heavy.f1"), path("heavy.f2")},
    {"1M identical", path("m1.base"), path("m1.base"), path("m1.base")},
    {"f1 = f2 != base", path("m1.base"), path("same.f"), path("same.f")},
    {"f1 empty, f2 1%", path("m1.base"), path("empty"), path("m1.f2")},
    {"f2 empty, f1 base", path("m1.base"), path("m1.base"), path("empty")},
    {"long lines 5%", path("long.base"), path("long.f1"), path("long.f2")},
  };
}

} // namespace BENCH
} // namespace KOLVEX
