// The diff rows of two files and of a merge result: statuses, blocks,
// lookups, the flags and the pool of edit scripts.

#include "DiffTextStream.h"
#include "KVXArrayIndexOutOfRange.h"
#include "VCMDiffFile.h"
#include "VWMMergeData.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

using KOLVEX::EArrayIndexOutOfRange;
using KOLVEX::TEST::JoinLines;
using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CString;
using KOLVEX::VCM::CStringRef;
using KOLVEX::VCM::TMergeChunk;
using KOLVEX::VCM::TMergeStatus;
using KOLVEX::VWM::CMergeData;
using KOLVEX::VWX::CDiffData;
using namespace KOLVEX::VWX;

namespace {

// Two files read for display, hashed exactly, compared at the defaults.
class CTwoFiles
{
public:
  CTwoFiles(const std::wstring& strLeft, const std::wstring& strRight, int nMaxLines = CDiffFile::DEFAULT_MAX_LINES,
            int nMaxLength = CDiffFile::DEFAULT_MAX_LINE_LENGTH)
    : left(nMaxLines, nMaxLength), right(nMaxLines, nMaxLength)
  {
    ReadText(left, strLeft);
    ReadText(right, strRight);
    left.GenerateHash(false, false);
    right.GenerateHash(false, false);
  }

  void Compare(bool bIgnoreCase = false, unsigned short nPercent = 50) { data.GenerateLinePairs(left, right, bIgnoreCase, nPercent, 4); }

  CDiffFile left;
  CDiffFile right;
  CDiffData data;
};

void AddChunk(CMergeData& merge, TMergeStatus eKind, int nStart1, int nCount1, int nStart2, int nCount2)
{
  TMergeChunk chunk;
  chunk.tStatus = eKind;
  chunk.nFile1Start = nStart1;
  chunk.nFile1Count = nCount1;
  chunk.nFile2Start = nStart2;
  chunk.nFile2Count = nCount2;
  merge.m_arrMergeChunks.Add(chunk);
}

} // namespace

TEST(DiffDataRows, WorkedExample)
{
  CTwoFiles files(JoinLines({L"A", L"B", L"C", L"D"}), JoinLines({L"A", L"X", L"Y", L"C", L"D"}));
  files.Compare();
  CDiffData& data = files.data;
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 5);
  EXPECT_EQ(data.GetDiffCount(0), 0);
  for (unsigned int nRow = 1; nRow <= 4; ++nRow)
    EXPECT_EQ(data.GetDiffCount(nRow), 1) << nRow;
  EXPECT_EQ(data.GetDiffTotal(), 1);
  EXPECT_EQ(data.GetConflictTotal(), 0);
  EXPECT_EQ(data.GetConflictCount(4), 0);

  unsigned int nRow = 99;
  EXPECT_TRUE(data.GetDiffLineFromFile12(2, 3, nRow));
  EXPECT_EQ(nRow, 3u);
  EXPECT_TRUE(data.GetDiffLineFromFile12(-1, 2, nRow));
  EXPECT_EQ(nRow, 2u);
  EXPECT_FALSE(data.GetDiffLineFromFile12(1, 2, nRow));
  EXPECT_EQ(nRow, 5u);

  int nLine = 0;
  CString strText(L"stale");
  data.GetLineInfo1(2, nLine, strText);
  EXPECT_EQ(nLine, -1);
  EXPECT_EQ(strText, "");
  data.GetLineInfo2(2, nLine, strText);
  EXPECT_EQ(nLine, 2);
  EXPECT_EQ(strText, "Y");

  try
  {
    data.GetStatus1(5);
    FAIL() << "row 5 does not exist";
  }
  catch (const EArrayIndexOutOfRange& e)
  {
    EXPECT_EQ(e.GetErrorMessage(), "Array index (5) out of range");
  }
}

TEST(DiffDataRows, PaneStatuses)
{
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    TLineStatus eStored;
    TLineStatus eStatus1;
    TLineStatus eStatus2;
  };
  const TCase cases[] = {
    {L"a\nb\n", L"a\n", eLineLeftOnly, eLineMissing, eLineLeftOnly},
    {L"a\n", L"a\nb\n", eLineRightOnly, eLineRightOnly, eLineMissing},
    {L"a\nb\n", L"a\nc\n", eLineModified, eLineModified, eLineModified},
  };
  for (const TCase& c : cases)
  {
    CTwoFiles files(c.strLeft, c.strRight);
    files.Compare();
    ASSERT_EQ(files.data.m_arrLinePairs.GetCount(), 2);
    EXPECT_EQ(files.data.m_arrLinePairs[1].m_eStatus, c.eStored);
    EXPECT_EQ(files.data.GetStatus1(1), c.eStatus1);
    EXPECT_EQ(files.data.GetStatus2(1), c.eStatus2);
    EXPECT_EQ(files.data.GetStatus1(0), eLineSame);
  }
}

TEST(DiffDataFlags, EitherFileCutAtTheLineLimit)
{
  std::wstring strEleven;
  for (int i = 0; i < 11; ++i)
    strEleven += std::to_wstring(i) + L"\n";
  const std::wstring strThree = JoinLines({L"0", L"1", L"2"});
  for (bool bMirror : {false, true})
  {
    CTwoFiles files(bMirror ? strThree : strEleven, bMirror ? strEleven : strThree, 10, 20);
    files.Compare();
    EXPECT_TRUE(files.data.HasTooManyLines()) << bMirror;
    EXPECT_FALSE(files.data.HasLongLine()) << bMirror;
  }
}

TEST(DiffDataFlags, CutTextsStillDiffer)
{
  const std::wstring strSame(20, L'p');
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    bool bLongLine;
  };
  const TCase cases[] = {
    {strSame + L"1\n", strSame + L"2\n", true},
    {std::wstring(L"a\0b\n", 4), std::wstring(L"a\0c\n", 4), false},
  };
  for (const TCase& c : cases)
  {
    CTwoFiles files(c.strLeft, c.strRight, 10, 20);
    files.Compare();
    ASSERT_EQ(files.data.m_arrLinePairs.GetCount(), 1);
    EXPECT_EQ(files.data.m_arrLinePairs[0].m_eStatus, eLineModified);
    EXPECT_EQ(files.data.HasLongLine(), c.bLongLine);
    EXPECT_EQ(files.data.GetDiffTotal(), 1);
  }
}

TEST(DiffDataFlags, LongLineFromEitherFile)
{
  const std::wstring strLong(21, L'w');
  for (bool bMirror : {false, true})
  {
    CTwoFiles files(bMirror ? L"x\n" : strLong, bMirror ? strLong : L"x\n", 10, 20);
    files.Compare();
    EXPECT_TRUE(files.data.HasLongLine());
    const CDiffData::TLinePair& row = files.data.m_arrLinePairs[0];
    EXPECT_EQ((bMirror ? row.m_refText2 : row.m_refText1).GetString().length(), 20u);
  }
}

TEST(DiffDataTabs, RowsAndScriptsUseTheExpandedText)
{
  CTwoFiles files(L"a\tb = 1;\n", L"a\tb = 2;\n");
  files.data.GenerateLinePairs(files.left, files.right, false, 0, 4);
  const CDiffData::TLinePair& row = files.data.m_arrLinePairs[0];
  EXPECT_EQ(row.m_refText1.GetString(), "a   b = 1;");
  EXPECT_EQ(row.m_refEdits.GetString(), "S8L1R1S1");
  files.data.GenerateLinePairs(files.left, files.right, false, 0, 8);
  EXPECT_EQ(files.data.m_arrLinePairs[0].m_refText2.GetString(), "a       b = 2;");
}

TEST(DiffDataMerge, ChunksOfEveryKind)
{
  CMergeData merge;
  ReadText(merge.m_oFile1, JoinLines({L"a", L"b1", L"c", L"d", L"e"}), false);
  ReadText(merge.m_oFile2, JoinLines({L"a", L"b2", L"c", L"x", L"e", L"f"}), false);
  AddChunk(merge, KOLVEX::VCM::eMergeUnchanged, 0, 1, 0, 1);
  AddChunk(merge, KOLVEX::VCM::eMergeFile2, 1, 1, 1, 1);
  AddChunk(merge, KOLVEX::VCM::eMergeUnchanged, 2, 1, 2, 1);
  AddChunk(merge, KOLVEX::VCM::eMergeConflict, 3, 1, 3, 1);
  AddChunk(merge, KOLVEX::VCM::eMergeUnchanged, 4, 1, 4, 1);
  // Both files deleted the same base line: nothing to show.
  AddChunk(merge, KOLVEX::VCM::eMergeFile1And2, -1, 0, -1, 0);
  AddChunk(merge, KOLVEX::VCM::eMergeFile2, -1, 0, 5, 1);

  // Flags of an earlier two-file run stay through merge runs.
  CTwoFiles cut(std::wstring(30, L'z'), L"z\n", 10, 20);
  cut.data.GenerateLinePairs(cut.left, cut.right, false, 0, 4);
  ASSERT_TRUE(cut.data.HasLongLine());
  CDiffData& data = cut.data;

  for (int nRun = 0; nRun < 2; ++nRun)
  {
    data.GenerateLinePairs(&merge, false, 0, 4);
    struct TRow
    {
      TLineStatus eStatus;
      int nLine1;
      int nLine2;
      const wchar_t* pszScript;
    };
    const TRow rows[] = {
      {eLineSame, 0, 0, L""},        {eLineModifiedMerge, 1, 1, L"S1L1R1"}, {eLineSame, 2, 2, L""},
      {eLineConflict, 3, 3, L""},    {eLineSame, 4, 4, L""},                {eLineRightOnly, -1, 5, L""},
    };
    ASSERT_EQ(data.m_arrLinePairs.GetCount(), 6) << nRun;
    for (int r = 0; r < 6; ++r)
    {
      const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
      EXPECT_EQ(row.m_eStatus, rows[r].eStatus) << r;
      EXPECT_EQ(row.m_nLine1, rows[r].nLine1) << r;
      EXPECT_EQ(row.m_nLine2, rows[r].nLine2) << r;
      EXPECT_EQ(row.m_refEdits.GetString(), rows[r].pszScript) << r;
    }
    ASSERT_EQ(data.GetDiffTotal(), 3);
    const unsigned int aBlockRows[] = {1, 3, 5};
    for (int b = 0; b < 3; ++b)
    {
      EXPECT_EQ(data.m_arrDiffBlocks[b].m_nFirst, aBlockRows[b]);
      EXPECT_EQ(data.m_arrDiffBlocks[b].m_nLast, aBlockRows[b]);
    }
    ASSERT_EQ(data.GetConflictTotal(), 1);
    EXPECT_EQ(data.m_arrConflictBlocks[0].m_nFirst, 3u);
    EXPECT_EQ(data.GetConflictCount(2), 0);
    EXPECT_EQ(data.GetConflictCount(3), 1);
    EXPECT_EQ(data.GetDiffCount(5), 3);
    EXPECT_TRUE(data.HasLongLine());
    EXPECT_FALSE(data.HasTooManyLines());
  }
}

// A merge result whose chunk runs past the files throws at the first line
// they lack. The rows before it are in with the scripts they get when each
// is built at once, and the data is left to emit on its own again.
TEST(DiffDataMerge, WalkThatThrowsKeepsTheScriptsOfItsRows)
{
  CMergeData merge;
  ReadText(merge.m_oFile1, JoinLines({L"a", L"b1", L"c"}), false);
  ReadText(merge.m_oFile2, JoinLines({L"a", L"b2", L"c"}), false);
  AddChunk(merge, KOLVEX::VCM::eMergeUnchanged, 0, 1, 0, 1);
  AddChunk(merge, KOLVEX::VCM::eMergeFile2, 1, 1, 1, 1);
  // Two lines from the last one: the files have only one of them.
  AddChunk(merge, KOLVEX::VCM::eMergeFile2, 2, 2, 2, 2);
  CDiffData data;
  EXPECT_THROW(data.GenerateLinePairs(&merge, false, 0, 4), EArrayIndexOutOfRange);
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 3);
  EXPECT_EQ(data.m_arrLinePairs[0].m_refEdits.GetString(), "");
  EXPECT_EQ(data.m_arrLinePairs[1].m_refEdits.GetString(), "S1L1R1");
  EXPECT_EQ(data.m_arrLinePairs[2].m_refEdits.GetString(), "S1");

  data.GenerateLinePairsModifyBlock(merge.m_oFile1, merge.m_oFile2, 1, 1, 1, 1, false, 0, false);
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 4);
  EXPECT_EQ(data.m_arrLinePairs[3].m_refEdits.GetString(), "S1L1R1");
}

TEST(DiffDataPool, RowsShareOneScript)
{
  CTwoFiles files(JoinLines({L"x = 1;", L"y = 1;", L"z = 1;"}), JoinLines({L"x = 2;", L"y = 2;", L"z = 2;"}));
  files.Compare(false, 0);
  CDiffData& data = files.data;
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 3);
  EXPECT_EQ(data.m_poolEdits.GetCount(), 1);
  const CStringRef first = data.m_arrLinePairs[0].m_refEdits;
  EXPECT_EQ(first.GetString(), "S4L1R1S1");
  for (int r = 1; r < 3; ++r)
  {
    EXPECT_EQ(data.m_arrLinePairs[r].m_refEdits.GetHolder(), first.GetHolder()) << r;
    EXPECT_EQ(data.m_arrLinePairs[r].m_refEdits.GetOffset(), first.GetOffset()) << r;
  }
}

TEST(DiffDataPool, ScriptsOutliveLaterRuns)
{
  CTwoFiles files(L"count = 0;\n", L"total = 0;\n");
  files.Compare(false, 0);
  const CStringRef kept = files.data.m_arrLinePairs[0].m_refEdits;
  ASSERT_FALSE(kept.GetString().empty());
  const CString strKept = kept.GetString();
  for (int i = 0; i < 100000; ++i)
    files.data.m_poolEdits.AddString(CString(std::to_wstring(i).c_str()));
  CTwoFiles other(JoinLines({L"p", L"q1", L"r"}), JoinLines({L"p", L"q2", L"r"}));
  files.data.GenerateLinePairs(other.left, other.right, false, 0, 4);
  files.data.GenerateLinePairs(other.left, other.right, true, 0, 8);
  // Read under the sanitizer: the pooled text must still be where it was.
  EXPECT_EQ(kept.GetString(), strKept);
}

TEST(DiffDataPool, ClearKeepsCapacities)
{
  std::wstring strLeft;
  std::wstring strRight;
  for (int i = 0; i < 40; ++i)
  {
    strLeft += std::to_wstring(i) + (i % 3 == 0 ? L"L\n" : L"\n");
    strRight += std::to_wstring(i) + (i % 3 == 0 ? L"R\n" : L"\n");
  }
  CTwoFiles files(strLeft, strRight);
  files.Compare();
  CDiffData& data = files.data;
  ASSERT_GT(data.m_arrLinePairs.GetCount(), 0);
  ASSERT_GT(data.m_arrDiffBlocks.GetCount(), 0);
  data.m_arrConflictBlocks.Add(CDiffData::TLineBlock(1, 2));
  const int nRows = data.m_arrLinePairs.GetCapacity();
  const int nBlocks = data.m_arrDiffBlocks.GetCapacity();
  const int nConflicts = data.m_arrConflictBlocks.GetCapacity();
  data.ClearLinePairArray();
  EXPECT_EQ(data.m_arrLinePairs.GetCount(), 0);
  EXPECT_EQ(data.m_arrDiffBlocks.GetCount(), 0);
  EXPECT_EQ(data.m_arrConflictBlocks.GetCount(), 0);
  EXPECT_EQ(data.m_arrLinePairs.GetCapacity(), nRows);
  EXPECT_EQ(data.m_arrDiffBlocks.GetCapacity(), nBlocks);
  EXPECT_EQ(data.m_arrConflictBlocks.GetCapacity(), nConflicts);
}

// Large pairs get their rows' block laid out while the lines are matched, as
// many rows as the longer file has lines. The first pair needs far more rows
// than that (lines only in the left file and lines only in the right one in
// gaps of their own), the second fewer; a second run over a filled result
// starts from empty rows. Every row is the one the runs give.
TEST(DiffDataRows, LargePairsWithMoreRowsThanLines)
{
  for (bool bManyGaps : {true, false})
  {
    SCOPED_TRACE(testing::Message() << "many gaps " << bManyGaps);
    const int nCommon = 80000;
    std::wstring strLeft;
    std::wstring strRight;
    for (int i = 0; i < nCommon; ++i)
    {
      const std::wstring strNumber = std::to_wstring(i);
      strLeft += L"a" + strNumber + L"\n";
      strRight += L"a" + strNumber + L"\n";
      if (bManyGaps && i % 2 == 0)
        strLeft += L"l" + strNumber + L"\n";
      if (bManyGaps && i % 2 == 1)
        strRight += L"r" + strNumber + L"\n";
    }
    CTwoFiles files(strLeft, strRight);
    files.Compare();
    files.Compare();
    const CDiffData& data = files.data;
    const int nRows = bManyGaps ? 2 * nCommon : nCommon;
    ASSERT_EQ(data.m_arrLinePairs.GetCount(), nRows);
    EXPECT_EQ(data.GetDiffTotal(), bManyGaps ? nCommon : 0);
    int nLine1 = 0;
    int nLine2 = 0;
    for (int r = 0; r < nRows; ++r)
    {
      const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
      const bool bGap = bManyGaps && r % 2 == 1;
      const bool bLeftOnly = bGap && (r / 2) % 2 == 0;
      ASSERT_EQ(row.m_eStatus, !bGap ? eLineSame : bLeftOnly ? eLineLeftOnly : eLineRightOnly) << r;
      ASSERT_EQ(row.m_nLine1, bGap && !bLeftOnly ? -1 : nLine1++) << r;
      ASSERT_EQ(row.m_nLine2, bLeftOnly ? -1 : nLine2++) << r;
      if (row.m_nLine1 >= 0)
      {
        ASSERT_EQ(row.m_refText1.GetString(), files.left.GetLineString(row.m_nLine1)) << r;
      }
      if (row.m_nLine2 >= 0)
      {
        ASSERT_EQ(row.m_refText2.GetString(), files.right.GetLineString(row.m_nLine2)) << r;
      }
    }
    EXPECT_EQ(nLine1, files.left.GetLineCount());
    EXPECT_EQ(nLine2, files.right.GetLineCount());
  }
}

// A block this long is filled on several threads, each a stretch of rows;
// every row is still the one its line gives.
TEST(DiffDataRows, LongBlocksOnOneSide)
{
  const int nLines = 70000;
  std::wstring strText;
  for (int i = 0; i < nLines; ++i)
    strText += L"t" + std::to_wstring(i) + L"\n";
  for (bool bLeft : {true, false})
  {
    SCOPED_TRACE(testing::Message() << "lines on the left " << bLeft);
    CTwoFiles files(bLeft ? strText : L"", bLeft ? L"" : strText);
    files.Compare();
    const CDiffData& data = files.data;
    ASSERT_EQ(data.m_arrLinePairs.GetCount(), nLines);
    ASSERT_EQ(data.GetDiffTotal(), 1);
    EXPECT_EQ(data.m_arrDiffBlocks[0].m_nFirst, 0u);
    EXPECT_EQ(data.m_arrDiffBlocks[0].m_nLast, static_cast<uint32_t>(nLines - 1));
    for (int r = 0; r < nLines; ++r)
    {
      const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
      const CString strLine(L"t" + std::to_wstring(r));
      ASSERT_EQ(row.m_eStatus, bLeft ? eLineLeftOnly : eLineRightOnly) << r;
      ASSERT_EQ(row.m_nLine1, bLeft ? r : -1) << r;
      ASSERT_EQ(row.m_nLine2, bLeft ? -1 : r) << r;
      ASSERT_EQ(row.m_refText1.GetString(), bLeft ? strLine : CString()) << r;
      ASSERT_EQ(row.m_refText2.GetString(), bLeft ? CString() : strLine) << r;
      ASSERT_TRUE(row.m_refEdits.IsNull()) << r;
    }
  }
}

// An emitter given lines a file does not have adds the rows before the
// first missing line, then fails as reading that line does.
TEST(DiffDataRows, EmittersStopAtTheFirstMissingLine)
{
  struct TCase
  {
    int nKind;
    int nFirst1;
    int nFirst2;
    int nCount;
    bool bThrows;
    int nRows;
  } cases[] = {
    {0, 0, 0, 3, false, 3}, {0, 1, 0, 5, true, 2}, {0, 0, 2, 4, true, 1}, {0, -1, 0, 2, true, 0},
    {1, 0, 1, 4, true, 2},  {1, 0, 0, 0, false, 0}, {2, 0, 2, 2, true, 1}, {2, 0, -2, 3, true, 0},
  };
  for (const TCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    CTwoFiles files(JoinLines({L"a", L"b", L"c"}), JoinLines({L"a", L"b", L"c"}));
    CDiffData& data = files.data;
    auto emit = [&]() {
      if (c.nKind == 0)
        data.GenerateLinePairsSameBlock(files.left, files.right, c.nFirst1, c.nFirst2, c.nCount);
      else if (c.nKind == 1)
        data.GenerateLinePairsInsertBlock(files.left, files.right, c.nFirst2, c.nFirst2 + c.nCount - 1);
      else
        data.GenerateLinePairsDeleteBlock(files.left, files.right, c.nFirst2, c.nFirst2 + c.nCount - 1);
    };
    if (c.bThrows)
      EXPECT_THROW(emit(), EArrayIndexOutOfRange);
    else
      EXPECT_NO_THROW(emit());
    ASSERT_EQ(data.m_arrLinePairs.GetCount(), c.nRows);
    for (int r = 0; r < c.nRows; ++r)
    {
      const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
      EXPECT_EQ(row.m_nLine1, c.nKind == 1 ? -1 : c.nKind == 0 ? c.nFirst1 + r : c.nFirst2 + r) << r;
      EXPECT_EQ(row.m_nLine2, c.nKind == 2 ? -1 : c.nFirst2 + r) << r;
    }
    EXPECT_EQ(data.GetDiffTotal(), 0) << "a failed block adds no block";
  }
}

// A pair that differs on every line puts thousands of rows into one changed
// block, whose scripts are built on several threads after the walk: each
// row gets the script it gets on its own (kept, dropped, or none for a text
// over the limit), and equal scripts share one pooled text.
TEST(DiffDataPool, ScriptsOfManyRowsAsEachRowAlone)
{
  std::wstring strLeft;
  std::wstring strRight;
  // Not a multiple of the threads' shares: the rows at their edges are of
  // every kind.
  const int nLines = 6007;
  for (int i = 0; i < nLines; ++i)
  {
    const std::wstring strNumber = std::to_wstring(i % 50);
    strLeft += L"value " + strNumber + L" = old;\n";
    if (i % 3 == 0)
      strRight += L"value " + strNumber + L" = new;\n";
    else if (i % 3 == 1)
      strRight += L"unrelated " + std::to_wstring(i) + L"\n";
    else
      strRight += std::wstring(CDiffData::INTRA_LINE_TEXT_LIMIT, L'v') + L"\n";
  }
  CTwoFiles files(strLeft, strRight);
  files.Compare(false, 50);
  const CDiffData& data = files.data;
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), nLines);
  CDiffData alone;
  std::set<std::wstring> scripts;
  int nKept = 0;
  for (int r = 0; r < nLines; ++r)
  {
    const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
    ASSERT_EQ(row.m_eStatus, eLineModified) << r;
    CDiffData::TLinePair single = row;
    single.m_refEdits = CStringRef();
    if (row.m_refText2.GetString().length() < CDiffData::INTRA_LINE_TEXT_LIMIT)
      alone.GenerateIntraLineEdits(single, false, 50);
    ASSERT_EQ(row.m_refEdits.IsNull(), single.m_refEdits.IsNull()) << r;
    if (row.m_refEdits.IsNull())
      continue;
    ++nKept;
    ASSERT_EQ(row.m_refEdits.GetString(), single.m_refEdits.GetString()) << r;
    scripts.insert(row.m_refEdits.GetString().ToStdWstring());
  }
  EXPECT_EQ(nKept, (nLines + 2) / 3);
  EXPECT_EQ(data.m_poolEdits.GetCount(), static_cast<int>(scripts.size()));
}

// A row whose lines have too few characters in common reach to keep a
// script is told so from their bytes, without widening them; lines the
// bytes cannot tell about (not ASCII, a NUL, a missing side) are widened.
// Either way each row keeps the script it keeps when built alone.
TEST(DiffDataPool, RowsOutOfReachKeepWhatTheyKeepAlone)
{
  struct TCase
  {
    std::wstring strLeft;
    std::wstring strRight;
    unsigned short nPercent;
    bool bKept;
    int nMaxLength = CDiffFile::DEFAULT_MAX_LINE_LENGTH;
  };
  const TCase aCases[] = {
    {L"abcdefg", L"abcdefghij", 70, false},     // 7 of 10 needed, 7 at most
    {L"abcdefgh", L"abcdefghij", 70, true},     // 8 at most, and matched
    {L"\tab cd\tef", L"ab cd ef", 50, true},    // tabs show as spaces
    {L"ab  cd", L"ab\tcd\t\t", 100, false},      // every one matched: not more than all
    {L"", L"abc", 0, false},
    {L"   ", L"\t", 0, false},
    {L"a", L"xyz", 0, false},
    {L"caf\u00e9 au lait", L"caf\u00e9 au lai", 70, true},
    {L"caf\u00e9", L"caf\u00e9 au lait", 70, false},
    {std::wstring(L"abc\0def", 7), L"abcdef", 50, true},
    {std::wstring(CDiffData::INTRA_LINE_TEXT_LIMIT, L'v'), L"vvv", 0, false},
    // Cut for display, the texts are the same ten characters.
    {L"abcdefghij and then some more", L"abcdefghij", 70, true, 10},
    {L"ab\tcdefghij", L"ab  cdefghXYZ", 70, true, 10},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(testing::Message() << "left \"" << c.strLeft.c_str() << "\" at " << c.nPercent);
    CTwoFiles files(L"same\n" + c.strLeft + L"\n", L"same\n" + c.strRight + L"\n", CDiffFile::DEFAULT_MAX_LINES,
                    c.nMaxLength);
    files.Compare(false, c.nPercent);
    ASSERT_EQ(files.data.m_arrLinePairs.GetCount(), 2);
    const CDiffData::TLinePair& row = files.data.m_arrLinePairs[1];
    ASSERT_EQ(row.m_eStatus, eLineModified);
    CDiffData::TLinePair single = row;
    single.m_refEdits = CStringRef();
    // Built alone, a row has no length limit.
    CDiffData alone;
    if (std::max(row.m_refText1.GetString().length(), row.m_refText2.GetString().length()) <
        CDiffData::INTRA_LINE_TEXT_LIMIT)
      alone.GenerateIntraLineEdits(single, false, c.nPercent);
    EXPECT_EQ(!row.m_refEdits.IsNull(), c.bKept);
    ASSERT_EQ(row.m_refEdits.IsNull(), single.m_refEdits.IsNull());
    if (!row.m_refEdits.IsNull())
    {
      EXPECT_EQ(row.m_refEdits.GetString(), single.m_refEdits.GetString());
    }
  }
}

// A walk laid out first and filled on several threads gives the rows, the
// blocks and the scripts of the walk row by row: pairs whose changes are at
// the ends or throughout, one side empty, insertions and deletions alone,
// lines that get scripts and lines that do not.
TEST(DiffDataRows, WalksInSharesAsRowByRow)
{
  auto lines = [](int nCount, const std::wstring& strTag, int nEvery) {
    std::vector<std::wstring> aLines;
    for (int i = 0; i < nCount; ++i)
      aLines.push_back(nEvery > 0 && i % nEvery == 0 ? strTag + L" changed " + std::to_wstring(i) + L" x"
                                                     : L"line " + std::to_wstring(i % 97) + L" of the text");
    return aLines;
  };
  std::vector<std::wstring> aBase = lines(3001, L"", 0);
  std::vector<std::wstring> aInserted = aBase;
  aInserted.insert(aInserted.begin() + 1200, {L"new one", L"new two"});
  aInserted.insert(aInserted.begin(), L"new first");
  aInserted.push_back(L"new last");
  std::vector<std::wstring> aDeleted = aBase;
  aDeleted.erase(aDeleted.begin() + 700, aDeleted.begin() + 760);
  aDeleted.erase(aDeleted.begin());
  aDeleted.pop_back();
  struct TCase
  {
    std::vector<std::wstring> aLeft;
    std::vector<std::wstring> aRight;
  } cases[] = {
    {aBase, aBase},
    {aBase, {}},
    {{}, aBase},
    {aBase, aInserted},
    {aBase, aDeleted},
    {aDeleted, aInserted},
    {lines(3001, L"left", 7), lines(2990, L"right", 5)},
    {lines(2000, L"left", 1), lines(2500, L"right", 1)},
    {lines(3001, L"left", 3), lines(3001, L"right", 2)},
  };
  for (const TCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    auto joined = [](const std::vector<std::wstring>& aLines) {
      std::wstring strText;
      for (const std::wstring& strLine : aLines)
        strText += strLine + L"\n";
      return strText;
    };
    CTwoFiles byRow(joined(c.aLeft), joined(c.aRight));
    CTwoFiles inShares(joined(c.aLeft), joined(c.aRight));
    byRow.data.SetSharedWalkFrom(INT_MAX);
    inShares.data.SetSharedWalkFrom(1);
    byRow.Compare(false, 30);
    inShares.Compare(false, 30);
    const CDiffData& expected = byRow.data;
    const CDiffData& data = inShares.data;
    ASSERT_EQ(data.m_arrLinePairs.GetCount(), expected.m_arrLinePairs.GetCount());
    int nScripts = 0;
    for (int r = 0; r < data.m_arrLinePairs.GetCount(); ++r)
    {
      const CDiffData::TLinePair& row = data.m_arrLinePairs[r];
      const CDiffData::TLinePair& want = expected.m_arrLinePairs[r];
      ASSERT_EQ(row.m_eStatus, want.m_eStatus) << r;
      ASSERT_EQ(row.m_nLine1, want.m_nLine1) << r;
      ASSERT_EQ(row.m_nLine2, want.m_nLine2) << r;
      ASSERT_EQ(row.m_refText1.GetString(), want.m_refText1.GetString()) << r;
      ASSERT_EQ(row.m_refText2.GetString(), want.m_refText2.GetString()) << r;
      ASSERT_EQ(row.m_refEdits.IsNull(), want.m_refEdits.IsNull()) << r;
      if (!row.m_refEdits.IsNull())
      {
        ++nScripts;
        ASSERT_EQ(row.m_refEdits.GetString(), want.m_refEdits.GetString()) << r;
      }
    }
    ASSERT_EQ(data.GetDiffTotal(), expected.GetDiffTotal());
    for (int k = 0; k < data.GetDiffTotal(); ++k)
    {
      EXPECT_EQ(data.m_arrDiffBlocks[k].m_nFirst, expected.m_arrDiffBlocks[k].m_nFirst) << k;
      EXPECT_EQ(data.m_arrDiffBlocks[k].m_nLast, expected.m_arrDiffBlocks[k].m_nLast) << k;
    }
    EXPECT_EQ(data.GetConflictTotal(), 0);
    EXPECT_EQ(data.m_poolEdits.GetCount(), expected.m_poolEdits.GetCount());
    if (&c - cases >= 6)
    {
      EXPECT_GT(nScripts, 0) << "the case's changed rows get scripts";
    }
  }
}
