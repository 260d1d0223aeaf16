// Random merges, seeded: the chunks keep the engine's promises over every
// option setting, random model calls keep them contiguous, and on files of
// unique lines the bracketed text is the system's diff3's, byte for byte.

#include "MergeFixture.h"
#include "MergeMarkers.h"
#include "VWMMergeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using KOLVEX::TEST::CMergeFixture;
using KOLVEX::TEST::CMergeMarkers;
using KOLVEX::TEST::RunDiff3;
using KOLVEX::TEST::TChildResult;
using KOLVEX::VCM::TMergeChunk;
using KOLVEX::VWM::CMergeData;

namespace {

typedef std::vector<std::string> TLines;

// A small generator that depends on nothing but its seed, so each run of a test meets the same
// cases. One object serves all the cases of a test: an added, dropped or reordered draw changes
// everything that comes after it.
class CRandom
{
public:
  explicit CRandom(uint64_t nSeed) : m_nState(nSeed) {}
  uint64_t Next()
  {
    uint64_t z = (m_nState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // From 0 to n - 1; n must be above 0, since the remainder by 0 is undefined.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Chance(0) never holds and Chance(100) always does, but either uses up a draw.
  bool Chance(int nPercent) { return Below(100) < nPercent; }

private:
  uint64_t m_nState;
};

// Lines that differ only in white space or case, so the options matter.
const char* const POOL[] = {"", "a", "A", "a b", "a  b", "x", "X", "}", "\ty", "y"};

// Each line gets its line end, the last one too, so no lines at all give an empty file rather than
// one empty line.
std::string Join(const TLines& lines)
{
  std::string strText;
  for (const std::string& strLine : lines)
    strText += strLine + "\n";
  return strText;
}

// Each line changes with the given chance: replaced, deleted, or a line
// added after it.
TLines Edit(CRandom& random, const TLines& base, int nPercent, const std::function<std::string()>& makeLine)
{
  TLines lines;
  // The loop below can only add after a line. This draw lets a line appear before the first one,
  // or in a file whose base is empty.
  if (random.Chance(nPercent))
    lines.push_back(makeLine());
  for (const std::string& strLine : base)
  {
    if (!random.Chance(nPercent))
    {
      lines.push_back(strLine);
      continue;
    }
    switch (random.Below(3))
    {
    case 0:
      // makeLine may return the very text it replaces when it draws from a small pool, so an edit
      // is not always a difference. The checks therefore compare the lines and do not rely on what
      // was edited here.
      lines.push_back(makeLine());
      break;
    case 1:
      break;
    default:
      lines.push_back(strLine);
      lines.push_back(makeLine());
      break;
    }
  }
  return lines;
}

// A line as the matching sees it under the settings.
std::string Normal(const std::string& strLine, bool bWhitespace, bool bCase)
{
  std::string strOut;
  for (char c : strLine)
  {
    // White space is dropped altogether, not reduced to one blank: "a b" and "a  b" both become
    // "ab", and "\ty" becomes "y". With only the case ignored "a b" becomes "A B".
    if (bWhitespace && (c == ' ' || c == '\t'))
      continue;
    strOut += bCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return strOut;
}

bool SameLines(const TLines& a, int nStartA, int nCountA, const TLines& b, int nStartB, int nCountB, bool bWhitespace,
               bool bCase)
{
  // Two sides without lines are equal, and the loop is then not entered, so a start of -1 is never
  // used as an index.
  if (nCountA != nCountB)
    return false;
  for (int k = 0; k < nCountA; ++k)
  {
    if (Normal(a[static_cast<size_t>(nStartA + k)], bWhitespace, bCase) !=
        Normal(b[static_cast<size_t>(nStartB + k)], bWhitespace, bCase))
      return false;
  }
  return true;
}

// Every line of the version in exactly one chunk, in order; no side of a
// chunk starts anywhere when it has no lines.
void ExpectCovers(const CMergeData& model, const TLines& lines, int TMergeChunk::*pStart, int TMergeChunk::*pCount,
                  const std::string& strWhere)
{
  // nNext is the first line no chunk has claimed yet. Chunks with 2, 0 and 3 lines must start at
  // 0, -1 and 2 and leave nNext at 5, the size of the file. The member pointers choose the
  // version, so one function serves the base and both files.
  int nNext = 0;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = model.m_arrMergeChunks[i];
    ASSERT_GE(chunk.*pCount, 0) << strWhere << " chunk " << i;
    if (chunk.*pCount == 0)
    {
      ASSERT_EQ(chunk.*pStart, -1) << strWhere << " chunk " << i;
      continue;
    }
    ASSERT_EQ(chunk.*pStart, nNext) << strWhere << " chunk " << i;
    nNext += chunk.*pCount;
  }
  ASSERT_EQ(nNext, static_cast<int>(lines.size())) << strWhere;
}

void ExpectContiguous(const CMergeData& model, const std::string& strWhere)
{
  // In the merged text an empty chunk keeps its place instead of starting at -1: counts of 2, 0
  // and 3 need the starts 0, 2 and 2. This holds only once the result text has been built, so the
  // test calls it after that.
  int nNext = 0;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = model.m_arrMergeChunks[i];
    ASSERT_EQ(chunk.nMergeStart, nNext) << strWhere << " chunk " << i;
    ASSERT_GE(chunk.nMergeCount, 0) << strWhere << " chunk " << i;
    nNext += chunk.nMergeCount;
  }
}

void ExpectChunkKinds(const CMergeData& model, const TLines& base, const TLines& file1, const TLines& file2,
                      bool bWhitespace, bool bCase, const std::string& strWhere)
{
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& c = model.m_arrMergeChunks[i];
    // The three comparisons use the settings the merge ran under; lines that differ only in
    // ignored white space or case must count as equal here too.
    const bool bBase1 =
      SameLines(base, c.nBaseStart, c.nBaseCount, file1, c.nFile1Start, c.nFile1Count, bWhitespace, bCase);
    const bool bBase2 =
      SameLines(base, c.nBaseStart, c.nBaseCount, file2, c.nFile2Start, c.nFile2Count, bWhitespace, bCase);
    const bool b12 =
      SameLines(file1, c.nFile1Start, c.nFile1Count, file2, c.nFile2Start, c.nFile2Count, bWhitespace, bCase);
    // A chunk needs a line in at least one version, so three empty files can have no chunks.
    ASSERT_GT(c.nBaseCount + c.nFile1Count + c.nFile2Count, 0) << strWhere << " chunk " << i;
    switch (c.tStatus)
    {
    case KOLVEX::VCM::eMergeUnchanged:
      ASSERT_TRUE(bBase1 && bBase2) << strWhere << " chunk " << i;
      break;
    case KOLVEX::VCM::eMergeFile1:
      ASSERT_TRUE(bBase2 && !bBase1) << strWhere << " chunk " << i;
      break;
    case KOLVEX::VCM::eMergeFile2:
      ASSERT_TRUE(bBase1 && !bBase2) << strWhere << " chunk " << i;
      break;
    case KOLVEX::VCM::eMergeFile1And2:
      // With both files alike and file 1 unlike the base, file 2 is unlike the base as well and
      // needs no test of its own.
      ASSERT_TRUE(b12 && !bBase1) << strWhere << " chunk " << i;
      break;
    case KOLVEX::VCM::eMergeConflict:
      // Only the difference between the two files is asked for, not how either stands to the base.
      ASSERT_TRUE(!b12) << strWhere << " chunk " << i;
      break;
    default:
      FAIL() << strWhere << " chunk " << i << " has status " << static_cast<int>(c.tStatus);
    }
    if (i > 0)
    {
      const bool bSame = c.tStatus == KOLVEX::VCM::eMergeUnchanged;
      const bool bSameBefore = model.m_arrMergeChunks[i - 1].tStatus == KOLVEX::VCM::eMergeUnchanged;
      // Unchanged and changed chunks take turns. Two neighbours of the same sort, such as a
      // conflict right after a change in file 1, fail here.
      ASSERT_NE(bSame, bSameBefore) << strWhere << " chunks " << i - 1 << " and " << i;
    }
  }
}

// Calls as the result pane and the side-taking make them.
void RunRandomCalls(CRandom& random, CMergeData& model, const std::string& strWhere)
{
  const int nChunks = model.m_arrMergeChunks.GetCount();
  // A merge of empty files has no chunks, and the last one could not be read.
  for (int nCall = 0; nCall < 12 && nChunks > 0; ++nCall)
  {
    const TMergeChunk& last = model.m_arrMergeChunks[nChunks - 1];
    // Taken anew for each call, since the call before may have made the merged text longer or
    // shorter.
    const int nLines = last.nMergeStart + last.nMergeCount;
    // Goes up to nLines + 1, so calls at the end of the text and just past it are tried too; the
    // added 2 also keeps Below from getting 0 when no lines are left.
    const unsigned int nLine = static_cast<unsigned int>(random.Below(nLines + 2));
    switch (random.Below(4))
    {
    case 0:
      model.OnMergeLineCountChange(nLine, 1 + random.Below(4));
      break;
    case 1:
      // Takes away 1 to 6 lines, which may be more than the chunk at nLine has, or more than
      // follow it.
      model.OnMergeLineCountChange(nLine, -(1 + random.Below(6)));
      break;
    case 2:
      model.SetModifiedLines(nLine, static_cast<unsigned int>(random.Below(4)));
      break;
    default:
    {
      // Drawn once, because both calls must be about the same chunk.
      const int nIndex = random.Below(nChunks);
      model.PropogateMergeLineCountChanges(nIndex, static_cast<unsigned int>(random.Below(6)));
      model.UnsetModifiedLinesFromChunk(nIndex);
      break;
    }
    }
    // Checked after each call, so that a failure names the call that broke the order and not a
    // later one.
    ExpectContiguous(model, strWhere + " after call " + std::to_string(nCall));
  }
}

TEST(MergeInvariants, HoldOnRandomMerges)
{
  CRandom random(20261217);
  for (int nCase = 0; nCase < 2000; ++nCase)
  {
    // Only the first 4 to 8 lines of the pool are used. In up to 60 base lines they repeat often,
    // which gives the matching many equal lines to choose between.
    const int nDistinct = 4 + random.Below(5);
    auto makeLine = [&]() { return std::string(POOL[random.Below(nDistinct)]); };
    TLines base;
    for (int n = random.Below(61); n > 0; --n)
      base.push_back(makeLine());
    const TLines file1 = Edit(random, base, random.Below(31), makeLine);
    const TLines file2 = Edit(random, base, random.Below(31), makeLine);
    // The two low bits of the case number run through the four settings in turn: case 6 has the
    // bits 10 at the end, so case is ignored and white space is not. Each setting gets 500 of the
    // 2000 cases.
    const bool bWhitespace = (nCase & 1) != 0;
    const bool bCase = (nCase & 2) != 0;
    const std::string strWhere = "case " + std::to_string(nCase);

    CMergeFixture fixture(Join(base), Join(file1), Join(file2));
    CMergeData model;
    fixture.Load(model, bWhitespace, bCase);
    ExpectCovers(model, base, &TMergeChunk::nBaseStart, &TMergeChunk::nBaseCount, strWhere + " base");
    ExpectCovers(model, file1, &TMergeChunk::nFile1Start, &TMergeChunk::nFile1Count, strWhere + " file 1");
    ExpectCovers(model, file2, &TMergeChunk::nFile2Start, &TMergeChunk::nFile2Count, strWhere + " file 2");
    ExpectChunkKinds(model, base, file1, file2, bWhitespace, bCase, strWhere);
    KOLVEX::VCM::CString strText;
    model.BuildResultText(strText);
    // The bytes of the merged text (copied a span of lines at a time) are the
    // text's, line by line.
    std::string strBytes;
    model.BuildResultText(strBytes);
    EXPECT_EQ(strText.ToUTF8String(), strBytes) << strWhere;
    ExpectContiguous(model, strWhere);
    // Comes last, since these calls change the model that the checks above compare with the files.
    RunRandomCalls(random, model, strWhere);
    // A fatal assertion in a helper returns from that helper only. Without this test the remaining
    // cases would run on and bury the first failure.
    if (HasFatalFailure())
      return;
  }
}

TEST(MergeInvariants, UniqueLinesMergeAsTheSystemsDiff3)
{
  CRandom random(4711);
  for (int nCase = 0; nCase < 300; ++nCase)
  {
    int nNew = 0;
    // The counter is shared by both files, so no added line equals another or a line of the base.
    // Equal lines then have just one possible match, and the only change both files can make alike
    // is to delete the same lines.
    auto makeLine = [&]() { return "new " + std::to_string(nNew++); };
    TLines base;
    for (int n = random.Below(61); n > 0; --n)
      base.push_back("line " + std::to_string(base.size()));
    const TLines file1 = Edit(random, base, random.Below(31), makeLine);
    const TLines file2 = Edit(random, base, random.Below(31), makeLine);
    CMergeFixture fixture(Join(base), Join(file1), Join(file2));
    CMergeData model;
    fixture.Load(model);
    std::string strMarked;
    // The paths are put together just as RunDiff3 does it, directory, slash and name. diff3 writes
    // the names it was given into its marker lines, and the texts are compared whole.
    CMergeMarkers::Write(model, fixture.Path("base"), fixture.Path("f1"), fixture.Path("f2"), strMarked);
    const TChildResult diff3 = RunDiff3(fixture.GetDir(), "f1", "base", "f2", false);
    ASSERT_EQ(strMarked, diff3.strStdout) << "case " << nCase;
    // Only a conflict shows the base after "|||||||"; a change both made
    // alike is bracketed without it.
    ASSERT_EQ(model.HasConflict(), diff3.strStdout.find("||||||| ") != std::string::npos) << "case " << nCase;
  }
}

} // namespace
