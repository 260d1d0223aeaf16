// The engine's edit count against the system's diff with --minimal on
// reduced benchmark cases: both must find the same minimal count.

#include "TempHome.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"
#include "diffcorpus.h"
#include "diffprocess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using KOLVEX::BENCH::CDiffCorpus;
using KOLVEX::BENCH::CDiffProcess;
using KOLVEX::BENCH::TProcessResult;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CDiffManager;

namespace {

// One input pair for both tools. bIgnoreWhiteSpace has to reach the engine's hashes and the diff
// command alike, or the two counts answer different questions.
struct TQualityCase
{
  const char* pszName;
  CDiffCorpus::TLines aLeft;
  CDiffCorpus::TLines aRight;
  bool bIgnoreWhiteSpace;
};

void ReadLines(CDiffFile& file, const CDiffCorpus::TLines& lines)
{
  // The corpus is ASCII: widening each byte is its decoding.
  const std::string strBytes = CDiffCorpus::Join(lines);
  std::wstring strText(strBytes.begin(), strBytes.end());
  KOLVEX::VFH::CMemReadStream stream(strText.data(), strText.size() * sizeof(wchar_t), false);
  file.ReadFileData(&stream, true);
}

// Counts inserted plus deleted lines. A matched line is present on both sides and so is taken off
// twice: with 5 and 6 lines and 4 matched, 11 - 8 leaves 3 edits. The hashes are made before
// DoDiff, with the case flag off on both sides.
long EngineEdits(const TQualityCase& c)
{
  CDiffFile left;
  CDiffFile right;
  ReadLines(left, c.aLeft);
  ReadLines(right, c.aRight);
  left.GenerateHash(c.bIgnoreWhiteSpace, false);
  right.GenerateHash(c.bIgnoreWhiteSpace, false);
  CDiffManager manager;
  manager.DoDiff(left, right);
  long nMatched = 0;
  for (int k = 0; k < manager.m_arrLCS.GetCount(); ++k)
    nMatched += manager.m_arrLCS[k].nCount;
  return static_cast<long>(c.aLeft.size() + c.aRight.size()) - 2 * nMatched;
}

// ASSERT_TRUE needs a function returning void and leaves only this helper; the test records the
// failure and goes on.
void WriteFile(const std::string& strPath, const CDiffCorpus::TLines& lines)
{
  std::ofstream out(strPath, std::ios::binary);
  out << CDiffCorpus::Join(lines);
  ASSERT_TRUE(out.good()) << strPath;
}

std::vector<TQualityCase> MakeCases()
{
  std::vector<TQualityCase> cases;
  {
    CDiffCorpus corpus(2);
    CDiffCorpus::TLines lines = corpus.MakeLines(20000);
    cases.push_back({"changed 30 %", lines, corpus.Change(lines, 0.30), false});
  }
  {
    CDiffCorpus corpus(8);
    CDiffCorpus::TLines lines = corpus.MakeRepetitive(20000, 1000);
    // Replacement lines are drawn from MakeRepetitive as well, so the changed side stays as
    // repetitive as the original.
    CDiffCorpus::TLines changed = corpus.Change(lines, 0.10, [&corpus]() { return corpus.MakeRepetitive(1, 1000)[0]; });
    cases.push_back({"repetitive", lines, changed, false});
  }
  {
    CDiffCorpus first(6);
    CDiffCorpus second(7);
    cases.push_back({"unrelated", first.MakeLines(5000), second.MakeLines(5000), false});
  }
  {
    CDiffCorpus corpus(1);
    CDiffCorpus::TLines lines = corpus.MakeLines(20000);
    // Lines are changed first and white space second, so the pair has real edits to count besides
    // the differences that must be ignored.
    CDiffCorpus::TLines changed = corpus.ChangeWhiteSpace(corpus.Change(lines, 0.05), 0.05);
    cases.push_back({"white space ignored", lines, changed, true});
  }
  return cases;
}

} // namespace

TEST(DiffQuality, MinimalLikeTheSystemDiff)
{
  KOLVEX::TEST::CTempHome directory;
  const std::string strLeft = directory.GetPath() + "/left.txt";
  const std::string strRight = directory.GetPath() + "/right.txt";
  for (const TQualityCase& c : MakeCases())
  {
    // Adds the case's name to any failure below, since all cases share one test body and the same
    // two file paths.
    SCOPED_TRACE(c.pszName);
    WriteFile(strLeft, c.aLeft);
    WriteFile(strRight, c.aRight);
    std::vector<std::string> aArgs = {"diff", "--minimal"};
    if (c.bIgnoreWhiteSpace)
      aArgs.push_back("-w");
    aArgs.push_back(strLeft);
    aArgs.push_back(strRight);
    TProcessResult result;
    ASSERT_TRUE(CDiffProcess::Run(aArgs, true, false, result)) << "diff could not be started";
    // diff exits with 0 for equal files, 1 for different ones and 2 for trouble. Only 2 is an
    // error here, as the cases are meant to differ.
    ASSERT_NE(result.nExitCode, 2) << "diff reported trouble";
    // Keeps the comparison below from passing on 0 against 0.
    EXPECT_GT(result.nChangedLines, 0);
    EXPECT_EQ(EngineEdits(c), result.nChangedLines);
  }
}
