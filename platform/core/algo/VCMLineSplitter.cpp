#include "VCMLineSplitter.h"

#include "VCMRunShares.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KOLVEX {
namespace VCM {

const size_t CLineSplitter::SEGMENT_BYTES;

namespace {

// Below this a thread costs more than it saves.
const size_t PARALLEL_SPLIT_BYTES = size_t(4) << 20;
const unsigned int MOST_SPLIT_THREADS = 4;
const size_t BYTES_PER_LINE_GUESS = 32;

// The first position from k on, below n, of a byte up to CR, or also of one
// of 0x80 or more while bHigh: where splitting has something to do. Those
// are a few in a line of dozens of bytes, skipped sixteen at a time.
size_t NextControl(const unsigned char* p, size_t k, size_t n, bool bHigh)
{
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(static_cast<char>('\r'));
  for (; k + 16 <= n; k += 16)
  {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    // Up to CR, unsigned: the least of the byte and CR is the byte.
    __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes);
    unsigned int nMask = static_cast<unsigned int>(_mm_movemask_epi8(hits));
    if (bHigh)
      nMask |= static_cast<unsigned int>(_mm_movemask_epi8(bytes));
    if (nMask != 0)
      return k + static_cast<size_t>(__builtin_ctz(nMask));
  }
#endif
  for (; k < n; ++k)
  {
    if (p[k] <= '\r' || (bHigh && p[k] >= 0x80))
      return k;
  }
  return n;
}

void Reserve(CLineSplitter::TLines& lines, size_t nBytes, size_t nMaxLines)
{
  const size_t nGuess = std::min(nBytes / BYTES_PER_LINE_GUESS + 16, nMaxLines + 1);
  lines.aStart.reserve(nGuess);
  lines.aLength.reserve(nGuess);
  lines.aFlags.reserve(nGuess);
}

// The lines that start at nFrom (a line's start) and after, before nBefore;
// the last of them may end beyond it. At most nMaxLines + 1, which tells
// that there are more. Each goes to addLine(start, length, flags, next start).
template <class F>
void SplitLines(const char* pText, size_t nBytes, size_t nFrom, size_t nBefore, size_t nMaxLines, F addLine)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
  size_t nStart = nFrom;
  size_t nCount = 0;
  uint8_t nFlags = 0;
  auto endLine = [&](size_t nEnd, size_t nNext) {
    const size_t nLength = nEnd > nStart && p[nEnd - 1] == '\r' && nNext > nEnd ? nEnd - nStart - 1 : nEnd - nStart;
    addLine(nStart, nLength, nFlags, nNext);
    ++nCount;
    nStart = nNext;
    nFlags = 0;
  };
  size_t k = nStart;
  while (nStart < nBefore && nStart < nBytes && nCount <= nMaxLines)
  {
    k = NextControl(p, k, nBytes, (nFlags & CLineSplitter::LINE_NOT_ASCII) == 0);
    if (k == nBytes)
    {
      endLine(nBytes, nBytes);
      break;
    }
    const unsigned char c = p[k];
    if (c >= 0x80)
      nFlags |= CLineSplitter::LINE_NOT_ASCII;
    else if (c == '\t')
      nFlags |= CLineSplitter::LINE_HAS_TAB;
    else if (c == '\0')
      nFlags |= CLineSplitter::LINE_HAS_NUL;
    else if (c == '\n')
      endLine(k, k + 1);
    ++k;
  }
}

// The lines that start in [nFrom, nBefore), both line starts or the end:
// one for each line end in it, and one for a last line without an end.
size_t CountLines(const char* p, size_t nBytes, size_t nFrom, size_t nBefore)
{
  if (nFrom >= nBefore)
    return 0;
  // Line ends are counted sixteen bytes at a time, in byte counters that
  // are summed before they could overflow: a search per line would cost a
  // call for every few dozen bytes.
  size_t nCount = 0;
  const char* q = p + nFrom;
  const char* const pEnd = p + nBefore;
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (pEnd - q >= 16)
  {
    // Each step subtracts -1 where a byte is a line end: at most 255 steps.
    const size_t nSteps = std::min<size_t>(static_cast<size_t>(pEnd - q) / 16, 255);
    __m128i counts = zero;
    for (size_t k = 0; k < nSteps; ++k, q += 16)
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), newline));
    const __m128i sums = _mm_sad_epu8(counts, zero);
    nCount += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; q < pEnd; ++q)
    nCount += *q == '\n' ? 1 : 0;
  if (nBefore == nBytes && p[nBytes - 1] != '\n')
    ++nCount;
  return nCount;
}

} // namespace

void CLineSplitter::SplitAlone(const char* p, size_t nBytes, size_t nMaxLines, TLines& lines)
{
  Reserve(lines, nBytes, nMaxLines);
  SplitLines(p, nBytes, 0, nBytes, nMaxLines, [&lines](size_t nStart, size_t nLength, uint8_t nFlags, size_t nNext) {
    lines.aStart.push_back(static_cast<int32_t>(nStart));
    lines.aLength.push_back(static_cast<int32_t>(nLength));
    lines.aFlags.push_back(nFlags);
    lines.nLongest = std::max(lines.nLongest, nLength);
    lines.nEnd = nNext;
  });
}

// Each share's lines are counted first, so that the table is taken once at
// its size and every share writes its lines straight into their place: no
// share holds a table of its own beside the whole one.
bool CLineSplitter::SplitShares(const char* p, size_t nBytes, unsigned int nShares, size_t nMaxLines,
                                TLines& lines)
{
  // Share k takes the lines that start in its segments: from the first
  // line start at or after its first byte, up to the next share's.
  const size_t nSegments = (nBytes + SEGMENT_BYTES - 1) / SEGMENT_BYTES;
  std::vector<size_t> aFrom(nShares + 1, nBytes);
  aFrom[0] = 0;
  for (unsigned int k = 1; k < nShares; ++k)
  {
    const size_t nBegin = std::max(nSegments * k / nShares * SEGMENT_BYTES, aFrom[k - 1]);
    const void* pEnd = nBegin > 0 && nBegin <= nBytes ? std::memchr(p + nBegin - 1, '\n', nBytes - (nBegin - 1)) : nullptr;
    aFrom[k] = pEnd != nullptr ? static_cast<size_t>(static_cast<const char*>(pEnd) - p) + 1 : nBytes;
  }
  std::vector<size_t> aAt(nShares + 1, 0);
  RunShares(nShares, [&](unsigned int nShare) {
    aAt[nShare + 1] = CountLines(p, nBytes, aFrom[nShare], aFrom[nShare + 1]);
  });
  for (unsigned int k = 0; k < nShares; ++k)
    aAt[k + 1] += aAt[k];
  const size_t nTotal = aAt[nShares];
  const size_t nKept = std::min(nTotal, nMaxLines);
  lines.aStart.resize(nKept);
  lines.aLength.resize(nKept);
  lines.aFlags.resize(nKept);
  lines.nEnd = nBytes;
  std::vector<size_t> aLongest(nShares, 0);
  RunShares(nShares, [&](unsigned int nShare) {
    size_t nAt = aAt[nShare];
    if (nAt >= nKept)
      return;
    // Each share keeps what it writes per line in its own locals, written
    // out once at its end: the shares' slots of aLongest lie in one cache
    // line, which writes per line would pass from core to core.
    int32_t* const pStart = lines.aStart.data();
    int32_t* const pLength = lines.aLength.data();
    uint8_t* const pFlags = lines.aFlags.data();
    size_t nLongest = 0;
    // The share that holds the first line past the limit tells where the
    // kept lines end; no other share writes there.
    SplitLines(p, nBytes, aFrom[nShare], aFrom[nShare + 1], nKept - nAt,
               [&](size_t nStart, size_t nLength, uint8_t nFlags, size_t) {
                 if (nAt == nKept)
                 {
                   lines.nEnd = nStart;
                   return;
                 }
                 pStart[nAt] = static_cast<int32_t>(nStart);
                 pLength[nAt] = static_cast<int32_t>(nLength);
                 pFlags[nAt] = nFlags;
                 nLongest = std::max(nLongest, nLength);
                 ++nAt;
               });
    aLongest[nShare] = nLongest;
  });
  lines.nLongest = *std::max_element(aLongest.begin(), aLongest.end());
  return nTotal > nMaxLines;
}

bool CLineSplitter::Split(const char* p, size_t nBytes, size_t nMaxLines, TLines& lines)
{
  lines = TLines();
  const unsigned int nShares = nBytes < PARALLEL_SPLIT_BYTES
                                 ? 1
                                 : static_cast<unsigned int>(std::min<size_t>(
                                     {MOST_SPLIT_THREADS, CoreCount(), nBytes / SEGMENT_BYTES}));
  if (nShares > 1)
    return SplitShares(p, nBytes, nShares, nMaxLines, lines);
  SplitAlone(p, nBytes, nMaxLines, lines);
  const bool bMore = lines.aStart.size() > nMaxLines;
  if (bMore)
  {
    lines.nEnd = static_cast<size_t>(lines.aStart[nMaxLines]);
    lines.aStart.resize(nMaxLines);
    lines.aLength.resize(nMaxLines);
    lines.aFlags.resize(nMaxLines);
  }
  return bMore;
}

} // namespace VCM
} // namespace KOLVEX
