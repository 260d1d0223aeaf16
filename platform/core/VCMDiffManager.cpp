#include "VCMDiffManager.h"

#include "VCMDiffFile.h"
#include "VCMLineIdTable.h"
#include "VCMLineMatcher.h"
#include "VCMRunShares.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <malloc.h>

namespace KOLVEX {
namespace VCM {

namespace {

// Interning is bound by memory latency, one lookup after the other: a large
// pair is interned by several threads, each owning the lines whose hash falls
// in its share. Below this many lines one thread is faster, unless the lines
// are long: every line equal to one interned before is compared with it in
// full, and that reading is shared out too.
const int PARALLEL_INTERN_LINES = 1 << 18;
const int PARALLEL_INTERN_FEWEST_LINES = 1 << 10;
const int64_t PARALLEL_INTERN_CHARS = int64_t(1) << 23;
const unsigned int MOST_INTERN_THREADS = 4;
// Lines are numbered in blocks so that the ids can be written back in
// contiguous stretches, one thread per stretch.
const int BLOCK_SHIFT = 14;

// The lines of one share: which ones (in order), their ids in the share's
// own table, and how many fall in each block.
struct TShare
{
  std::vector<int32_t> aLines;
  std::vector<int32_t> aLocal;
  std::vector<int32_t> aPerBlock;
  int32_t nClasses = 0;
};

// Most pairs part within a few lines of either end, found here before a
// thread would have started. A long common end (nearly identical files) is
// compared in stretches by several threads: the compare reads every line of
// both files, faster than one thread can. Long lines make a long end of
// few lines, so characters count as well as lines.
const int SERIAL_END_LINES = 1 << 14;
const int64_t SERIAL_END_CHARS = int64_t(1) << 20;
const int PARALLEL_END_LINES = 1 << 16;
const int64_t PARALLEL_END_CHARS = int64_t(1) << 22;
const unsigned int MOST_END_THREADS = 4;
// How often a thread looks whether an earlier stretch has parted already.
const int END_CHECK_LINES = 1 << 10;

void LowerTo(std::atomic<int>& nValue, int nCandidate)
{
  int nCurrent = nValue.load(std::memory_order_relaxed);
  while (nCandidate < nCurrent && !nValue.compare_exchange_weak(nCurrent, nCandidate, std::memory_order_relaxed))
  {
  }
}

// Whether the lines [nFrom, nCount) are worth several threads.
template <class C>
bool IsLongEnd(int nFrom, int nCount, C chars)
{
  if (nCount - nFrom >= PARALLEL_END_LINES)
    return true;
  int64_t nChars = 0;
  for (int k = nFrom; k < nCount && nChars < PARALLEL_END_CHARS; ++k)
    nChars += chars(k);
  return nChars >= PARALLEL_END_CHARS;
}

// The first k in [nFrom, nCount) for which same(k) is false, or nCount; each
// thread stops at the first difference of its stretch, so the least of those
// is the one a single pass finds.
template <class F>
int FirstDifferenceInShares(int nFrom, int nCount, unsigned int nShares, F same)
{
  std::atomic<int> nFirst(nCount);
  const int64_t nLines = nCount - nFrom;
  RunShares(nShares, [&](unsigned int nShare) {
    const int nBegin = nFrom + static_cast<int>(nLines * nShare / nShares);
    const int nEnd = nFrom + static_cast<int>(nLines * (nShare + 1) / nShares);
    for (int k = nBegin; k < nEnd; ++k)
    {
      if ((k - nBegin) % END_CHECK_LINES == 0 && nFirst.load(std::memory_order_relaxed) < k)
        return;
      if (!same(k))
      {
        LowerTo(nFirst, k);
        return;
      }
    }
  });
  return nFirst.load(std::memory_order_relaxed);
}

// The first k in [0, nCount) for which same(k) is false, or nCount;
// chars(k) is what comparing k reads, in characters of one file.
template <class F, class C>
int FirstDifference(int nCount, F same, C chars)
{
  const int nSerial = std::min(nCount, SERIAL_END_LINES);
  int64_t nRead = 0;
  int k = 0;
  while (k < nSerial && nRead < SERIAL_END_CHARS && same(k))
    nRead += chars(k++);
  if (k < nSerial && nRead < SERIAL_END_CHARS)
    return k;
  const unsigned int nShares = std::min(CoreCount(), MOST_END_THREADS);
  if (nShares >= 2 && nCount - k >= static_cast<int>(nShares) && IsLongEnd(k, nCount, chars))
    return FirstDifferenceInShares(k, nCount, nShares, same);
  while (k < nCount && same(k))
    ++k;
  return k;
}

} // namespace

CDiffManager::CDiffManager() {}

CDiffManager::~CDiffManager() {}

int CDiffManager::LCSSortSequence(const TLCSSequence* pFirst, const TLCSSequence* pSecond)
{
  if (pFirst->nLeftStart != pSecond->nLeftStart)
    return pFirst->nLeftStart < pSecond->nLeftStart ? -1 : 1;
  if (pFirst->nRightStart != pSecond->nRightStart)
    return pFirst->nRightStart < pSecond->nRightStart ? -1 : 1;
  return 0;
}

// The bytes from line nFrom's start to the end of line nFrom + nCount - 1.
int64_t CDiffManager::TextSpan(const CDiffFile& file, int nFrom, int nCount)
{
  size_t nFirstLength = 0;
  size_t nLastLength = 0;
  const char* pFirst = file.GetLineData(nFrom, nFirstLength);
  const char* pLast = file.GetLineData(nFrom + nCount - 1, nLastLength);
  return static_cast<int64_t>(pLast - pFirst) + static_cast<int64_t>(nLastLength);
}

void CDiffManager::InternLines(CDiffFile& file, CLineIdTable& table, std::vector<int32_t>& aIds)
{
  if (!file.HasHashes())
    file.GenerateHash(false, false);
  file.MakeHashes(0, file.GetLineCount());
  aIds.resize(static_cast<size_t>(file.GetLineCount()));
  InternRange(file, 0, file.GetLineCount(), table, aIds.data());
}

// Each line's slot is loaded a few lines ahead, so the misses of successive
// lines overlap instead of queueing.
void CDiffManager::InternRange(const CDiffFile& file, int nFrom, int nTo, CLineIdTable& table, int32_t* pIds)
{
  const int AHEAD = 16;
  CDiffFile::TTextEqual pfnEqual = file.GetMatchEqual();
  for (int i = nFrom; i < nTo && i < nFrom + AHEAD; ++i)
    table.Prefetch(file.GetLineHash(i));
  for (int i = nFrom; i < nTo; ++i)
  {
    if (i + AHEAD < nTo)
      table.Prefetch(file.GetLineHash(i + AHEAD));
    if (i + AHEAD / 2 < nTo)
      table.PrefetchClass(file.GetLineHash(i + AHEAD / 2));
    size_t nLength = 0;
    const char* pText = file.GetLineData(i, nLength);
    pIds[i - nFrom] = table.Intern(file.GetLineHash(i), pText, nLength, pfnEqual);
  }
}

void CDiffManager::MatchLines(const std::vector<int32_t>& aIds1, const std::vector<int32_t>& aIds2,
                              int32_t nIdCount, CArray<TLCSSequence>& arrRuns)
{
  std::vector<TMatchRun> aRuns;
  // The merge places its changes as diff does after the diagonal search:
  // the band would choose other alignments among the equally short ones.
  CLineMatcher matcher(CLineMatcher::DEFAULT_PARALLEL_WORK, -1, CDiagonalSweep::LANES_BEST,
                       CLineMatcher::DEFAULT_BIT_ROWS_FROM, INT64_MAX);
  matcher.Match(aIds1.data(), static_cast<int32_t>(aIds1.size()), aIds2.data(),
                static_cast<int32_t>(aIds2.size()), nIdCount, aRuns);
  arrRuns.RemoveAll(false);
  for (const TMatchRun& run : aRuns)
    arrRuns.Add(TLCSSequence(run.nStart1, run.nStart2, run.nLength));
}

// Ids for the middles of both files, left lines [nFrom, nFrom + m1) and right
// lines [nFrom, nFrom + m2), one per class of equal lines; returns the count of
// classes. With several threads each share numbers its own classes and the
// shares follow one another: other numbers than one thread gives, the same
// classes, which is all the matching reads.
int32_t CDiffManager::InternMiddles(const CDiffFile& left, const CDiffFile& right, int nFrom, int m1, int m2,
                                    int32_t* pIds1, int32_t* pIds2)
{
  const int nLines = m1 + m2;
  unsigned int nShares = std::min(CoreCount(), MOST_INTERN_THREADS);
  const bool bLong = nLines >= PARALLEL_INTERN_LINES ||
                     (nLines >= PARALLEL_INTERN_FEWEST_LINES &&
                      TextSpan(left, nFrom, m1) + TextSpan(right, nFrom, m2) >= PARALLEL_INTERN_CHARS);
  if (!bLong || nShares < 2)
  {
    CLineIdTable table(static_cast<size_t>(nLines));
    InternRange(left, nFrom, nFrom + m1, table, pIds1);
    InternRange(right, nFrom, nFrom + m2, table, pIds2);
    return table.GetCount();
  }

  // Line g of the joined middles: the left ones, then the right ones.
  auto hashOf = [&](int g) { return g < m1 ? left.GetLineHash(nFrom + g) : right.GetLineHash(nFrom + g - m1); };
  auto shareOf = [nShares](uint64_t nHash) {
    return static_cast<unsigned int>((static_cast<uint64_t>(static_cast<uint32_t>(nHash >> 32)) * nShares) >> 32);
  };
  const int nBlocks = ((nLines - 1) >> BLOCK_SHIFT) + 1;
  std::vector<TShare> aShares(nShares);
  RunShares(nShares, [&](unsigned int nShare) {
    TShare& share = aShares[nShare];
    share.aPerBlock.assign(static_cast<size_t>(nBlocks), 0);
    share.aLines.reserve(static_cast<size_t>(nLines / nShares + nLines / 8 / nShares + 16));
    for (int g = 0; g < nLines; ++g)
    {
      if (shareOf(hashOf(g)) == nShare)
      {
        share.aLines.push_back(g);
        ++share.aPerBlock[static_cast<size_t>(g >> BLOCK_SHIFT)];
      }
    }
    CLineIdTable table(share.aLines.size());
    share.aLocal.resize(share.aLines.size());
    InternLinesOf(left, right, nFrom, m1, share.aLines, table, share.aLocal.data());
    share.nClasses = table.GetCount();
  });

  std::vector<int32_t> aBase(nShares, 0);
  int32_t nClasses = 0;
  for (unsigned int nShare = 0; nShare < nShares; ++nShare)
  {
    aBase[nShare] = nClasses;
    nClasses += aShares[nShare].nClasses;
  }
  RunShares(nShares, [&](unsigned int nPart) {
    const int nFirstBlock = static_cast<int>(static_cast<int64_t>(nBlocks) * nPart / nShares);
    const int nEndBlock = static_cast<int>(static_cast<int64_t>(nBlocks) * (nPart + 1) / nShares);
    std::vector<size_t> aCursor(nShares, 0);
    for (unsigned int nShare = 0; nShare < nShares; ++nShare)
    {
      for (int b = 0; b < nFirstBlock; ++b)
        aCursor[nShare] += static_cast<size_t>(aShares[nShare].aPerBlock[static_cast<size_t>(b)]);
    }
    const int nEnd = std::min(nLines, nEndBlock << BLOCK_SHIFT);
    for (int g = nFirstBlock << BLOCK_SHIFT; g < nEnd; ++g)
    {
      const unsigned int nShare = shareOf(hashOf(g));
      const int32_t nId = aBase[nShare] + aShares[nShare].aLocal[aCursor[nShare]++];
      if (g < m1)
        pIds1[g] = nId;
      else
        pIds2[g - m1] = nId;
    }
  });
  return nClasses;
}

// InternRange over a list of joined-middle line numbers.
void CDiffManager::InternLinesOf(const CDiffFile& left, const CDiffFile& right, int nFrom, int m1,
                                 const std::vector<int32_t>& aLines, CLineIdTable& table, int32_t* pIds)
{
  const size_t AHEAD = 16;
  const size_t nCount = aLines.size();
  auto fileOf = [&](int32_t g) -> const CDiffFile& { return g < m1 ? left : right; };
  auto lineOf = [&](int32_t g) { return nFrom + (g < m1 ? g : g - m1); };
  for (size_t k = 0; k < nCount && k < AHEAD; ++k)
    table.Prefetch(fileOf(aLines[k]).GetLineHash(lineOf(aLines[k])));
  for (size_t k = 0; k < nCount; ++k)
  {
    if (k + AHEAD < nCount)
      table.Prefetch(fileOf(aLines[k + AHEAD]).GetLineHash(lineOf(aLines[k + AHEAD])));
    if (k + AHEAD / 2 < nCount)
      table.PrefetchClass(fileOf(aLines[k + AHEAD / 2]).GetLineHash(lineOf(aLines[k + AHEAD / 2])));
    const CDiffFile& file = fileOf(aLines[k]);
    const int nLine = lineOf(aLines[k]);
    size_t nLength = 0;
    const char* pText = file.GetLineData(nLine, nLength);
    pIds[k] = table.Intern(file.GetLineHash(nLine), pText, nLength, file.GetMatchEqual());
  }
}

// Compared without hashes: the common ends are found before any exact
// hash is made, and most lines compared there are equal anyway.
bool CDiffManager::SameLine(const CDiffFile& left, int nLine1, const CDiffFile& right, int nLine2)
{
  size_t nLength1 = 0;
  size_t nLength2 = 0;
  const char* pText1 = left.GetLineData(nLine1, nLength1);
  const char* pText2 = right.GetLineData(nLine2, nLength2);
  CDiffFile::TTextEqual pfnEqual = left.GetMatchEqual();
  if (pfnEqual != nullptr)
    return pfnEqual(pText1, nLength1, pText2, nLength2);
  return nLength1 == nLength2 && (nLength1 == 0 || std::memcmp(pText1, pText2, nLength1) == 0);
}

namespace {

const int RELEASE_FROM_LINES = 1 << 16;

// The bytes both blocks begin with, and those both end with.
size_t CommonPrefix(const char* p1, const char* p2, size_t n)
{
  const size_t STEP = 4096;
  size_t k = 0;
  while (k + STEP <= n && std::memcmp(p1 + k, p2 + k, STEP) == 0)
    k += STEP;
  while (k < n && p1[k] == p2[k])
    ++k;
  return k;
}

size_t CommonSuffix(const char* pEnd1, const char* pEnd2, size_t n)
{
  const size_t STEP = 4096;
  size_t k = 0;
  while (k + STEP <= n && std::memcmp(pEnd1 - k - STEP, pEnd2 - k - STEP, STEP) == 0)
    k += STEP;
  while (k < n && pEnd1[-1 - static_cast<ptrdiff_t>(k)] == pEnd2[-1 - static_cast<ptrdiff_t>(k)])
    ++k;
  return k;
}

} // namespace

// The tables of a large matching are freed to the heap, which keeps their
// pages for the next allocations of the same sizes; but what comes next, a
// diff's rows, takes a block of its own. Given back, they do not count
// twice in the peak.
void ReleaseFreedMemory(int nLines)
{
  if (nLines >= RELEASE_FROM_LINES)
    ::malloc_trim(0);
}

// Lines that are the same bytes, line ends included, are the same under
// any setting: the blocks are compared first from either end, a memory
// compare, and only where they part are lines compared one by one.
void CDiffManager::CommonEnds(const CDiffFile& left, const CDiffFile& right, int& nPrefix, int& nSuffix)
{
  const int n1 = left.GetLineCount();
  const int n2 = right.GetLineCount();
  const int nShorter = std::min(n1, n2);
  size_t nBytes1 = 0;
  size_t nBytes2 = 0;
  const char* p1 = left.GetLinesBytes(nBytes1);
  const char* p2 = right.GetLinesBytes(nBytes2);
  const size_t nShorterBytes = std::min(nBytes1, nBytes2);
  // Files that share one text are the same throughout.
  const size_t nSameStart = p1 == p2 ? nShorterBytes : nShorterBytes > 0 ? CommonPrefix(p1, p2, nShorterBytes) : 0;
  // The lines ended within the same bytes start and end alike in both.
  const int nBytePrefix = std::min(left.LinesEndedBefore(nSameStart), nShorter);
  auto charsOf = [&left](int nLine) {
    size_t nLength = 0;
    left.GetLineData(nLine, nLength);
    return static_cast<int64_t>(nLength) + 1;
  };
  nPrefix = nBytePrefix + FirstDifference(
    nShorter - nBytePrefix, [&](int k) { return SameLine(left, nBytePrefix + k, right, nBytePrefix + k); },
    [&](int k) { return charsOf(nBytePrefix + k); });

  // A line whose line end before it lies in the same last bytes starts at the
  // same distance from the end in both.
  const size_t nSameEnd = p1 == p2            ? nShorterBytes
                          : nShorterBytes > 0 ? CommonSuffix(p1 + nBytes1, p2 + nBytes2, nShorterBytes)
                                              : 0;
  const int nByteSuffix =
    nSameEnd > 0 && n1 > 0 ? std::min(n1 - left.FirstLineAfterEndFrom(nBytes1 - nSameEnd), nShorter - nPrefix) : 0;
  nSuffix = nByteSuffix + FirstDifference(
    nShorter - nPrefix - nByteSuffix,
    [&](int k) { return SameLine(left, n1 - 1 - nByteSuffix - k, right, n2 - 1 - nByteSuffix - k); },
    [&](int k) { return charsOf(n1 - 1 - nByteSuffix - k); });
}

// The ends both files share are taken before any line is interned: the
// matcher would take exactly these ends first, so only the middle needs ids,
// and when either middle is empty nothing else can match.
void CDiffManager::DoDiff(CDiffFile& left, CDiffFile& right)
{
  if (!left.HasHashes())
    left.GenerateHash(false, false);
  if (!right.HasHashes())
    right.GenerateHash(false, false);
  const int n1 = left.GetLineCount();
  const int n2 = right.GetLineCount();
  int nPrefix = 0;
  int nSuffix = 0;
  CommonEnds(left, right, nPrefix, nSuffix);

  m_arrLCS.RemoveAll(false);
  if (nPrefix > 0)
    m_arrLCS.Add(TLCSSequence(0, 0, nPrefix));
  const int m1 = n1 - nPrefix - nSuffix;
  const int m2 = n2 - nPrefix - nSuffix;
  if (m1 > 0 && m2 > 0)
  {
    // Only the middles are hashed: identical files and common ends need none.
    left.MakeHashes(nPrefix, nPrefix + m1);
    right.MakeHashes(nPrefix, nPrefix + m2);
    std::vector<int32_t> aIds1(static_cast<size_t>(m1));
    std::vector<int32_t> aIds2(static_cast<size_t>(m2));
    const int32_t nIdCount = InternMiddles(left, right, nPrefix, m1, m2, aIds1.data(), aIds2.data());
    // The matching reads the ids alone: the hashes go before its tables come.
    left.DropExactHashes();
    right.DropExactHashes();
    std::vector<TMatchRun> aRuns;
    CLineMatcher matcher;
    matcher.Match(aIds1.data(), m1, aIds2.data(), m2, nIdCount, aRuns);
    // The middle's own closing run is dropped; its first and last lines
    // differ, so no run of it abuts the shared ends.
    for (size_t k = 0; k + 1 < aRuns.size(); ++k)
      m_arrLCS.Add(TLCSSequence(aRuns[k].nStart1 + nPrefix, aRuns[k].nStart2 + nPrefix, aRuns[k].nLength));
  }
  left.DropExactHashes();
  right.DropExactHashes();
  ReleaseFreedMemory(std::min(m1, m2));
  if (nSuffix > 0)
    m_arrLCS.Add(TLCSSequence(n1 - nSuffix, n2 - nSuffix, nSuffix));
  m_arrLCS.Add(TLCSSequence(n1, n2, 0));
}

} // namespace VCM
} // namespace KOLVEX
