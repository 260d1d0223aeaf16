#include "VWXDiffData.h"

#include "VCMDiffFile.h"
#include "VCMRunShares.h"
#include "VWMMergeData.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <new>

namespace KOLVEX {
namespace VWX {

using VCM::CDiffFile;
using VCM::CStringRef;

namespace {

// Where one thread widens a row's two texts, when they are lines of a file.
struct TRowTexts
{
  std::wstring str1;
  std::wstring str2;
};

} // namespace

CDiffData::CDiffData()
  : m_bHasLongLine(false), m_bHasTooManyLines(false), m_pPutOffScripts(nullptr), m_nSharedWalkFrom(1 << 16)
{
}

CDiffData::~CDiffData()
{
  m_arrLinePairs.RemoveAll(false);
}

void CDiffData::ClearLinePairArray()
{
  m_arrLinePairs.RemoveAll(false);
  m_arrDiffBlocks.RemoveAll(false);
  m_arrConflictBlocks.RemoveAll(false);
}

// --- producers ----------------------------------------------------------------

namespace {

// A run of rows this long is filled by several threads, each a stretch of
// its own: filling a large block is bound by bringing its pages into memory,
// which goes faster the more threads take a share, up to one per core.
const int PARALLEL_ROWS_FROM = 1 << 16;
const unsigned int MOST_ROW_THREADS = 8;

// The lines from nStart on that a file has, at most nWanted; none for a
// missing side (no file), which limits nothing.
int LinesFrom(const CDiffFile* pFile, int nStart, int nWanted)
{
  if (pFile == nullptr || nWanted <= 0)
    return nWanted;
  if (nStart < 0)
    return 0;
  return std::min(nWanted, std::max(pFile->GetLineCount() - nStart, 0));
}

// The lines of the range [nFirst, nLast], none when it is empty; a range too
// long for any file is cut to one that still reaches past every file's end.
int RangeLength(int nFirst, int nLast)
{
  const int64_t nLength = static_cast<int64_t>(nLast) - nFirst + 1;
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(nLength, 0), INT_MAX));
}

} // namespace

// The walk's rows wait for their scripts until the walk is done, and get
// them then on several threads when there are many (AddPutOffScripts). A
// walk that stops at a line a file lacks still leaves the rows before it
// with their scripts, as when each row got its own at once.
class CDiffData::CScriptsAfterWalk
{
public:
  explicit CScriptsAfterWalk(CDiffData& data) : m_data(data) { m_data.m_pPutOffScripts = &m_aRows; }
  CScriptsAfterWalk(const CScriptsAfterWalk&) = delete;
  CScriptsAfterWalk& operator=(const CScriptsAfterWalk&) = delete;
  ~CScriptsAfterWalk() { m_data.m_pPutOffScripts = nullptr; }

  template <class F>
  void Walk(F walk, bool bIgnoreCase, unsigned short nPercent)
  {
    try
    {
      walk();
    }
    catch (...)
    {
      Build(bIgnoreCase, nPercent);
      throw;
    }
    Build(bIgnoreCase, nPercent);
  }

private:
  void Build(bool bIgnoreCase, unsigned short nPercent)
  {
    m_data.m_pPutOffScripts = nullptr;
    m_data.AddPutOffScripts(m_aRows, bIgnoreCase, nPercent);
  }

  CDiffData& m_data;
  std::vector<int> m_aRows;
};

void CDiffData::GenerateLinePairs(CDiffFile& left, CDiffFile& right, bool bIgnoreCase, unsigned short nPercent,
                                  unsigned short nTabSize)
{
  ClearLinePairArray();
  left.ExpandTabs(nTabSize);
  right.ExpandTabs(nTabSize);
  // Identical files come to one text before the rows take their memory.
  // The rows' block is taken only once the matching has given its tables
  // back, so the two never count together in the peak.
  right.ShareTextOf(left);
  DoDiff(left, right);
  m_bHasLongLine = left.HasLongLine() || right.HasLongLine();
  // Either file cut at its line limit: a cut left file would otherwise show
  // as complete, its lost tail as inserted rows.
  m_bHasTooManyLines = left.HasTooManyLines() || right.HasTooManyLines();
  m_arrLCS.Sort(&VCM::CDiffManager::LCSSortSequence);
  CScriptsAfterWalk scripts(*this);
  scripts.Walk([&]() { WalkRuns(left, right, bIgnoreCase, nPercent); }, bIgnoreCase, nPercent);
}

void CDiffData::WalkRuns(CDiffFile& left, CDiffFile& right, bool bIgnoreCase, unsigned short nPercent)
{
  const int nLines1 = left.GetLineCount();
  const int nLines2 = right.GetLineCount();
  int nRows = 0;
  int a = 0;
  int b = 0;
  for (int k = 0; k < m_arrLCS.GetCount(); ++k)
  {
    const VCM::TLCSSequence& run = m_arrLCS[k];
    int nGap1 = run.nLeftStart > a ? run.nLeftStart - a : 0;
    int nGap2 = run.nRightStart > b ? run.nRightStart - b : 0;
    nRows += (nGap1 > nGap2 ? nGap1 : nGap2) + run.nCount;
    a = run.nLeftStart > a ? run.nLeftStart + run.nCount : a + run.nCount;
    b = run.nRightStart > b ? run.nRightStart + run.nCount : b + run.nCount;
  }
  int nTail1 = nLines1 > a ? nLines1 - a : 0;
  int nTail2 = nLines2 > b ? nLines2 - b : 0;
  ReserveRows(nRows + (nTail1 > nTail2 ? nTail1 : nTail2));
  if (m_arrLinePairs.GetCount() == 0 && m_pPutOffScripts != nullptr &&
      static_cast<int64_t>(nRows) + std::max(nTail1, nTail2) >= m_nSharedWalkFrom &&
      WalkRunsInShares(left, right, nPercent))
    return;

  a = 0;
  b = 0;
  int k = 0;
  while (k < m_arrLCS.GetCount())
  {
    const VCM::TLCSSequence run = m_arrLCS[k];
    if (a >= run.nLeftStart && b >= run.nRightStart)
    {
      GenerateLinePairsSameBlock(left, right, run.nLeftStart, run.nRightStart, run.nCount);
      a += run.nCount;
      b += run.nCount;
      ++k;
    }
    else if (a >= run.nLeftStart)
    {
      GenerateLinePairsInsertBlock(left, right, b, run.nRightStart - 1);
      b = run.nRightStart;
    }
    else if (b >= run.nRightStart)
    {
      GenerateLinePairsDeleteBlock(left, right, a, run.nLeftStart - 1);
      a = run.nLeftStart;
    }
    else
    {
      GenerateLinePairsModifyBlock(left, right, a, run.nLeftStart - 1, b, run.nRightStart - 1, bIgnoreCase,
                                   nPercent, false);
      a = run.nLeftStart;
      b = run.nRightStart;
    }
  }
  if (a < nLines1 && b < nLines2)
    GenerateLinePairsModifyBlock(left, right, a, nLines1 - 1, b, nLines2 - 1, bIgnoreCase, nPercent, false);
  else if (a < nLines1)
    GenerateLinePairsDeleteBlock(left, right, a, nLines1 - 1);
  else if (b < nLines2)
    GenerateLinePairsInsertBlock(left, right, b, nLines2 - 1);
}

namespace {

const unsigned int MOST_WALK_THREADS = 8;

} // namespace

// The walk of WalkRuns laid out first, the first row of each run's gap (the
// lines before it that are not common) at its place, then filled by several
// threads, each a stretch of the rows: a long walk of small blocks (most
// lines kept, changes everywhere) is bound by reading the lines' counts for
// the scripts, row after row. The rows, blocks and put-off scripts are those
// the walk gives, in its order. Only runs that lie inside both files are
// walked so (those the matching gives); false leaves everything to the walk
// row by row.
bool CDiffData::WalkRunsInShares(CDiffFile& left, CDiffFile& right, unsigned short nPercent)
{
  const int nLines1 = left.GetLineCount();
  const int nLines2 = right.GetLineCount();
  // The runs and a closing one at both files' ends, whose gap is the walk's
  // tail; aFirstRow[k] is where run k's gap starts, aFirstRow[k + 1] after
  // its common rows.
  const int nRuns = m_arrLCS.GetCount() + 1;
  auto runOf = [&](int k) {
    return k < nRuns - 1 ? m_arrLCS[k] : VCM::TLCSSequence(nLines1, nLines2, 0);
  };
  std::vector<int> aFirstRow(static_cast<size_t>(nRuns) + 1, 0);
  int64_t nRows = 0;
  int a = 0;
  int b = 0;
  for (int k = 0; k < nRuns; ++k)
  {
    const VCM::TLCSSequence run = runOf(k);
    if (run.nCount < 0 || run.nLeftStart < a || run.nRightStart < b || run.nLeftStart > nLines1 - run.nCount ||
        run.nRightStart > nLines2 - run.nCount)
      return false;
    aFirstRow[static_cast<size_t>(k)] = static_cast<int>(nRows);
    nRows += std::max(run.nLeftStart - a, run.nRightStart - b) + run.nCount;
    if (nRows > INT_MAX)
      return false;
    a = run.nLeftStart + run.nCount;
    b = run.nRightStart + run.nCount;
  }
  aFirstRow[static_cast<size_t>(nRuns)] = static_cast<int>(nRows);
  if (nRows == 0)
    return true;

  TLinePair* pRows = m_arrLinePairs.Extend(static_cast<int>(nRows));
  const unsigned int nShares = std::min(VCM::CoreCount(), MOST_WALK_THREADS);
  std::vector<std::vector<int>> aScripts(nShares);
  VCM::RunShares(nShares, [&](unsigned int nShare) {
    const int nFrom = static_cast<int>(nRows * nShare / nShares);
    const int nTo = static_cast<int>(nRows * (nShare + 1) / nShares);
    int k = static_cast<int>(std::upper_bound(aFirstRow.begin(), aFirstRow.end(), nFrom) - aFirstRow.begin()) - 1;
    for (int r = nFrom; r < nTo; ++k)
    {
      const VCM::TLCSSequence run = runOf(k);
      const VCM::TLCSSequence before = k > 0 ? runOf(k - 1) : VCM::TLCSSequence(0, 0, 0);
      const int nGap1 = run.nLeftStart - (before.nLeftStart + before.nCount);
      const int nGap2 = run.nRightStart - (before.nRightStart + before.nCount);
      const int nGap = std::max(nGap1, nGap2);
      const TLineStatus eGap = nGap1 == 0 ? eLineRightOnly : nGap2 == 0 ? eLineLeftOnly : eLineModified;
      const int nEnd = std::min(nTo, aFirstRow[static_cast<size_t>(k) + 1]);
      for (; r < nEnd; ++r)
      {
        const int n = r - aFirstRow[static_cast<size_t>(k)];
        TLinePair& row = pRows[r];
        if (n >= nGap)
        {
          row = TLinePair(eLineSame, left.GetLineText(run.nLeftStart + n - nGap, true), run.nLeftStart + n - nGap,
                          right.GetLineText(run.nRightStart + n - nGap, true), run.nRightStart + n - nGap);
          continue;
        }
        row = TLinePair(eGap, m_refEmpty, -1, m_refEmpty, -1);
        if (n < nGap1)
        {
          row.m_nLine1 = run.nLeftStart - nGap1 + n;
          row.m_refText1 = left.GetLineText(row.m_nLine1, true);
        }
        if (n < nGap2)
        {
          row.m_nLine2 = run.nRightStart - nGap2 + n;
          row.m_refText2 = right.GetLineText(row.m_nLine2, true);
        }
        if (eGap == eLineModified && !IsOutOfReach(left, row.m_nLine1, right, row.m_nLine2, nPercent))
          aScripts[nShare].push_back(r);
      }
    }
  });
  for (int k = 0; k < nRuns; ++k)
  {
    const VCM::TLCSSequence run = runOf(k);
    const int nGapEnd = aFirstRow[static_cast<size_t>(k) + 1] - run.nCount;
    if (nGapEnd > aFirstRow[static_cast<size_t>(k)])
      m_arrDiffBlocks.Add(
        TLineBlock(static_cast<uint32_t>(aFirstRow[static_cast<size_t>(k)]), static_cast<uint32_t>(nGapEnd - 1)));
  }
  for (const std::vector<int>& aShare : aScripts)
    m_pPutOffScripts->insert(m_pPutOffScripts->end(), aShare.begin(), aShare.end());
  return true;
}

// The row count is known before the walk: one block of storage instead of a
// doubling series of copies on large files.
void CDiffData::ReserveRows(int nRows)
{
  if (m_arrLinePairs.GetCount() == 0)
    m_arrLinePairs.Reserve(nRows);
}

void CDiffData::GenerateLinePairs(VWM::CMergeData* pMergeData, bool bIgnoreCase, unsigned short nPercent,
                                  unsigned short nTabSize)
{
  ClearLinePairArray();
  CDiffFile& file1 = pMergeData->m_oFile1;
  CDiffFile& file2 = pMergeData->m_oFile2;
  file1.ExpandTabs(nTabSize);
  file2.ExpandTabs(nTabSize);
  CScriptsAfterWalk scripts(*this);
  scripts.Walk([&]() { AddChunks(file1, file2, pMergeData->m_arrMergeChunks, bIgnoreCase, nPercent); },
               bIgnoreCase, nPercent);
}

// Every chunk gives as many rows as its longer side: the rows take one block
// of storage, not a doubling series of copies, which on a million rows would
// hold the old and the new block at once.
void CDiffData::AddChunks(CDiffFile& file1, CDiffFile& file2, const VCM::CArray<VCM::TMergeChunk>& arrChunks,
                          bool bIgnoreCase, unsigned short nPercent)
{
  int64_t nRows = 0;
  for (int k = 0; k < arrChunks.GetCount(); ++k)
    nRows += std::max(std::max(arrChunks[k].nFile1Count, arrChunks[k].nFile2Count), 0);
  ReserveRows(static_cast<int>(std::min<int64_t>(nRows, INT_MAX)));
  for (int k = 0; k < arrChunks.GetCount(); ++k)
  {
    const VCM::TMergeChunk& chunk = arrChunks[k];
    int nLast1 = chunk.nFile1Start + chunk.nFile1Count - 1;
    int nLast2 = chunk.nFile2Start + chunk.nFile2Count - 1;
    if (chunk.tStatus == VCM::eMergeUnchanged)
      GenerateLinePairsSameBlock(file1, file2, chunk.nFile1Start, chunk.nFile2Start, chunk.nFile1Count);
    else if (chunk.tStatus == VCM::eMergeConflict)
      GenerateLinePairsConflictBlock(file1, file2, chunk.nFile1Start, nLast1, chunk.nFile2Start, nLast2);
    else if (chunk.nFile1Start < 0)
      GenerateLinePairsInsertBlock(file1, file2, chunk.nFile2Start, nLast2);
    else if (chunk.nFile2Start < 0)
      GenerateLinePairsDeleteBlock(file1, file2, chunk.nFile1Start, nLast1);
    else
      GenerateLinePairsModifyBlock(file1, file2, chunk.nFile1Start, nLast1, chunk.nFile2Start, nLast2, bIgnoreCase,
                                   nPercent, chunk.tStatus == VCM::eMergeFile2);
  }
}

// --- block emitters -----------------------------------------------------------

void CDiffData::GenerateLinePairsSameBlock(CDiffFile& left, CDiffFile& right, int nStart1, int nStart2, int nCount)
{
  AppendRows(eLineSame, &left, nStart1, &right, nStart2, nCount);
}

// Rows of consecutive lines, nStart1 on of pLeft and nStart2 on of pRight
// (null: that side is missing), filled in place. A line a file does not have
// throws as GetLineText does, once the rows before it are in.
void CDiffData::AppendRows(TLineStatus eStatus, const CDiffFile* pLeft, int nStart1, const CDiffFile* pRight,
                           int nStart2, int nCount)
{
  const int nRows = LinesFrom(pRight, nStart2, LinesFrom(pLeft, nStart1, nCount));
  if (nRows > 0)
  {
    TLinePair* pRows = m_arrLinePairs.Extend(nRows);
    const TLinePair missing(eStatus, m_refEmpty, -1, m_refEmpty, -1);
    auto fill = [=, &missing](int nFrom, int nTo) {
      for (int k = nFrom; k < nTo; ++k)
      {
        TLinePair& row = pRows[k];
        row = missing;
        if (pLeft != nullptr)
        {
          row.m_refText1 = pLeft->GetLineText(nStart1 + k, true);
          row.m_nLine1 = nStart1 + k;
        }
        if (pRight != nullptr)
        {
          row.m_refText2 = pRight->GetLineText(nStart2 + k, true);
          row.m_nLine2 = nStart2 + k;
        }
      }
    };
    const unsigned int nShares = nRows < PARALLEL_ROWS_FROM ? 1 : std::min(VCM::CoreCount(), MOST_ROW_THREADS);
    VCM::RunShares(nShares, [&](unsigned int nShare) {
      fill(static_cast<int>(static_cast<int64_t>(nRows) * nShare / nShares),
           static_cast<int>(static_cast<int64_t>(nRows) * (nShare + 1) / nShares));
    });
  }
  if (nRows < nCount)
  {
    if (pLeft != nullptr)
      pLeft->GetLineText(nStart1 + nRows, true);
    if (pRight != nullptr)
      pRight->GetLineText(nStart2 + nRows, true);
  }
}

// A range without lines adds no block: both files deleting the same base
// lines would otherwise count as a difference that navigation never reaches.
void CDiffData::AddBlock(int nFirstRow, bool bConflict)
{
  int nLastRow = m_arrLinePairs.GetCount() - 1;
  if (nLastRow < nFirstRow)
    return;
  TLineBlock block(static_cast<uint32_t>(nFirstRow), static_cast<uint32_t>(nLastRow));
  m_arrDiffBlocks.Add(block);
  if (bConflict)
    m_arrConflictBlocks.Add(block);
}

void CDiffData::GenerateLinePairsInsertBlock(CDiffFile& /*left*/, CDiffFile& right, int nFirst, int nLast)
{
  int nFirstRow = m_arrLinePairs.GetCount();
  AppendRows(eLineRightOnly, nullptr, -1, &right, nFirst, RangeLength(nFirst, nLast));
  AddBlock(nFirstRow, false);
}

void CDiffData::GenerateLinePairsDeleteBlock(CDiffFile& left, CDiffFile& /*right*/, int nFirst, int nLast)
{
  int nFirstRow = m_arrLinePairs.GetCount();
  AppendRows(eLineLeftOnly, &left, nFirst, nullptr, -1, RangeLength(nFirst, nLast));
  AddBlock(nFirstRow, false);
}

void CDiffData::GenerateLinePairsModifyBlock(CDiffFile& left, CDiffFile& right, int nFirst1, int nLast1,
                                             int nFirst2, int nLast2, bool bIgnoreCase, unsigned short nPercent,
                                             bool bMerge)
{
  int nFirstRow = m_arrLinePairs.GetCount();
  AddPairedRows(left, right, bMerge ? eLineModifiedMerge : eLineModified, nFirst1, nLast1, nFirst2, nLast2,
                bIgnoreCase, nPercent, true);
  AddBlock(nFirstRow, false);
}

void CDiffData::GenerateLinePairsConflictBlock(CDiffFile& left, CDiffFile& right, int nFirst1, int nLast1,
                                               int nFirst2, int nLast2)
{
  int nFirstRow = m_arrLinePairs.GetCount();
  AddPairedRows(left, right, eLineConflict, nFirst1, nLast1, nFirst2, nLast2, false, 0, false);
  AddBlock(nFirstRow, true);
}

// Pairs the next left line with the next right line while either range has
// lines left; the side whose range is used up is missing.
void CDiffData::AddPairedRows(CDiffFile& left, CDiffFile& right, TLineStatus eStatus, int nFirst1, int nLast1,
                              int nFirst2, int nLast2, bool bIgnoreCase, unsigned short nPercent, bool bScripts)
{
  int line1 = nFirst1;
  int line2 = nFirst2;
  while (line1 <= nLast1 || line2 <= nLast2)
  {
    TLinePair row(eStatus, m_refEmpty, -1, m_refEmpty, -1);
    if (line1 <= nLast1)
    {
      row.m_refText1 = left.GetLineText(line1, true);
      row.m_nLine1 = line1++;
    }
    if (line2 <= nLast2)
    {
      row.m_refText2 = right.GetLineText(line2, true);
      row.m_nLine2 = line2++;
    }
    row.m_refEdits = CStringRef();
    m_arrLinePairs.Add(row);
    if (!bScripts || IsOutOfReach(left, row.m_nLine1, right, row.m_nLine2, nPercent))
      continue;
    if (m_pPutOffScripts != nullptr)
      m_pPutOffScripts->push_back(m_arrLinePairs.GetCount() - 1);
    else
      AddRowScript(m_arrLinePairs[m_arrLinePairs.GetCount() - 1], bIgnoreCase, nPercent);
  }
}

// Most rows of two files that differ throughout pair lines of very different
// lengths, whose script the first bound of the walk rejects: told from the
// lines' bytes, such a row is not widened at all. Lines this cannot tell
// about, and a missing side, go the whole way.
bool CDiffData::IsOutOfReach(const CDiffFile& left, int nLine1, const CDiffFile& right, int nLine2,
                             unsigned short nPercent)
{
  size_t nNonSpace1 = 0;
  size_t nNonSpace2 = 0;
  size_t nLeast1 = 0;
  size_t nLeast2 = 0;
  if (nLine1 < 0 || nLine2 < 0 || !left.GetPlainCounts(nLine1, nNonSpace1, nLeast1) ||
      !right.GetPlainCounts(nLine2, nNonSpace2, nLeast2))
    return false;
  // A display text this long gets no script in the walk at all.
  const size_t nLimit = CIntraLineScript::TEXT_LIMIT;
  return nLeast1 >= nLimit || nLeast2 >= nLimit ||
         CIntraLineScript::IsOutOfReach(static_cast<int>(nNonSpace1), static_cast<int>(nNonSpace2), nPercent);
}

namespace {

// Put-off scripts below this many rows per thread are built on one.
const size_t SCRIPT_ROWS_PER_THREAD = 512;
const unsigned int MOST_SCRIPT_THREADS = 8;

// A row's texts and their lengths when both are short enough for a script:
// only the limit matters, not how far a longer text goes on.
bool ScriptLengths(const CDiffData::TLinePair& row, TRowTexts& texts, const wchar_t*& pText1,
                   const wchar_t*& pText2, int& nLength1, int& nLength2)
{
  const size_t nLimit = CIntraLineScript::TEXT_LIMIT;
  pText1 = row.m_refText1.GetText(texts.str1);
  pText2 = row.m_refText2.GetText(texts.str2);
  const size_t n1 = ::wcsnlen(pText1, nLimit);
  const size_t n2 = ::wcsnlen(pText2, nLimit);
  nLength1 = static_cast<int>(n1);
  nLength2 = static_cast<int>(n2);
  return n1 < nLimit && n2 < nLimit;
}

} // namespace

void CDiffData::AddRowScript(TLinePair& row, bool bIgnoreCase, unsigned short nPercent)
{
  TRowTexts texts;
  const wchar_t* pText1 = nullptr;
  const wchar_t* pText2 = nullptr;
  int nLength1 = 0;
  int nLength2 = 0;
  if (ScriptLengths(row, texts, pText1, pText2, nLength1, nLength2) &&
      CIntraLineScript(m_strScript).Build(pText1, nLength1, pText2, nLength2, bIgnoreCase, nPercent))
    row.m_refEdits = m_poolEdits.AddString(m_strScript);
}

// Scripts are built for rows of changed lines only, but on a pair of files
// that differ throughout those are most rows, and each costs more than the
// row: many are shared out to several threads, each building into a text of
// its own and holding on to the scripts it keeps. They are pooled in row
// order afterwards, so the pool is the one a single thread makes.
void CDiffData::AddPutOffScripts(const std::vector<int>& aRows, bool bIgnoreCase, unsigned short nPercent)
{
  const unsigned int nShares = static_cast<unsigned int>(
    std::min<size_t>(std::min<size_t>(VCM::CoreCount(), MOST_SCRIPT_THREADS), aRows.size() / SCRIPT_ROWS_PER_THREAD));
  if (nShares <= 1)
  {
    for (int nRow : aRows)
      AddRowScript(m_arrLinePairs[nRow], bIgnoreCase, nPercent);
    return;
  }
  struct TKept
  {
    int nRow;
    VCM::CString strScript;
  };
  std::vector<std::vector<TKept>> aKept(nShares);
  VCM::RunShares(nShares, [&](unsigned int nShare) {
    VCM::CString strScript;
    CIntraLineScript script(strScript);
    TRowTexts texts;
    const size_t nEnd = aRows.size() * (nShare + 1) / nShares;
    for (size_t k = aRows.size() * nShare / nShares; k < nEnd; ++k)
    {
      const TLinePair& row = m_arrLinePairs[aRows[k]];
      const wchar_t* pText1 = nullptr;
      const wchar_t* pText2 = nullptr;
      int nLength1 = 0;
      int nLength2 = 0;
      if (ScriptLengths(row, texts, pText1, pText2, nLength1, nLength2) &&
          script.Build(pText1, nLength1, pText2, nLength2, bIgnoreCase, nPercent))
        aKept[nShare].push_back(TKept{aRows[k], strScript});
    }
  });
  for (const std::vector<TKept>& aShare : aKept)
  {
    for (const TKept& kept : aShare)
      m_arrLinePairs[kept.nRow].m_refEdits = m_poolEdits.AddString(kept.strScript);
  }
}

// --- intra-line edit script ---------------------------------------------------

void CDiffData::GenerateIntraLineEdits(TLinePair& row, bool bIgnoreCase, unsigned short nPercent)
{
  TRowTexts texts;
  const wchar_t* pText1 = row.m_refText1.GetText(texts.str1);
  const wchar_t* pText2 = row.m_refText2.GetText(texts.str2);
  if (CIntraLineScript(m_strScript)
        .Build(pText1, static_cast<int>(std::wcslen(pText1)), pText2, static_cast<int>(std::wcslen(pText2)),
               bIgnoreCase, nPercent))
    row.m_refEdits = m_poolEdits.AddString(m_strScript);
}

// --- lookups ------------------------------------------------------------------

int CDiffData::CountBlocksUpTo(const VCM::CArray<TLineBlock>& arrBlocks, unsigned int nRow)
{
  int nCount = 0;
  while (nCount < arrBlocks.GetCount() && arrBlocks[nCount].m_nFirst <= nRow)
    ++nCount;
  return nCount;
}

// A row's index is never smaller than either of its line indices, so the
// search may start at the larger one.
bool CDiffData::GetDiffLineFromFile12(int nLine1, int nLine2, unsigned int& nRow)
{
  int nStart = 0;
  if (nLine1 >= 0 && nLine1 > nLine2)
    nStart = nLine1;
  else if (nLine2 >= 0)
    nStart = nLine2;
  int nCount = m_arrLinePairs.GetCount();
  for (int r = nStart; r < nCount; ++r)
  {
    const TLinePair& row = m_arrLinePairs[r];
    if (row.m_nLine1 == nLine1 && row.m_nLine2 == nLine2)
    {
      nRow = static_cast<unsigned int>(r);
      return true;
    }
  }
  nRow = static_cast<unsigned int>(nCount);
  return false;
}

TLineStatus CDiffData::GetStatus1(unsigned int nRow) const
{
  TLineStatus eStatus = m_arrLinePairs[static_cast<int>(nRow)].m_eStatus;
  return eStatus == eLineLeftOnly ? eLineMissing : eStatus;
}

TLineStatus CDiffData::GetStatus2(unsigned int nRow) const
{
  TLineStatus eStatus = m_arrLinePairs[static_cast<int>(nRow)].m_eStatus;
  return eStatus == eLineRightOnly ? eLineMissing : eStatus;
}

void CDiffData::GetLineInfo1(unsigned int nRow, int& nLine, VCM::CString& strText) const
{
  const TLinePair& row = m_arrLinePairs[static_cast<int>(nRow)];
  nLine = row.m_nLine1;
  strText = row.m_refText1.GetString();
}

void CDiffData::GetLineInfo2(unsigned int nRow, int& nLine, VCM::CString& strText) const
{
  const TLinePair& row = m_arrLinePairs[static_cast<int>(nRow)];
  nLine = row.m_nLine2;
  strText = row.m_refText2.GetString();
}

} // namespace VWX
} // namespace KOLVEX
