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

template <class T>
void CopyInto(const std::vector<T>& aFrom, std::vector<T>& aTo, size_t nAt, size_t nCount)
{
  if (nCount > 0)
    std::memcpy(aTo.data() + nAt, aFrom.data(), nCount * sizeof(T));
}

} // namespace

// The lines that start at nFrom (a line's start) and after, before nBefore;
// the last of them may end beyond it. At most nMaxLines + 1, which tells
// that there are more.
void CLineSplitter::SplitFrom(const char* pText, size_t nBytes, size_t nFrom, size_t nBefore, size_t nMaxLines,
                              TLines& lines)
{
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
  Reserve(lines, std::min(nBefore, nBytes) - std::min(nFrom, nBytes), nMaxLines);
  size_t nStart = nFrom;
  uint8_t nFlags = 0;
  auto addLine = [&](size_t nEnd, size_t nNext) {
    const size_t nLength = nEnd > nStart && p[nEnd - 1] == '\r' && nNext > nEnd ? nEnd - nStart - 1 : nEnd - nStart;
    lines.aStart.push_back(static_cast<int32_t>(nStart));
    lines.aLength.push_back(static_cast<int32_t>(nLength));
    lines.aFlags.push_back(nFlags);
    lines.nLongest = std::max(lines.nLongest, nLength);
    lines.nEnd = nNext;
    nStart = nNext;
    nFlags = 0;
  };
  size_t k = nStart;
  while (nStart < nBefore && nStart < nBytes && lines.aStart.size() <= nMaxLines)
  {
    k = NextControl(p, k, nBytes, (nFlags & LINE_NOT_ASCII) == 0);
    if (k == nBytes)
    {
      addLine(nBytes, nBytes);
      break;
    }
    const unsigned char c = p[k];
    if (c >= 0x80)
      nFlags |= LINE_NOT_ASCII;
    else if (c == '\t')
      nFlags |= LINE_HAS_TAB;
    else if (c == '\0')
      nFlags |= LINE_HAS_NUL;
    else if (c == '\n')
      addLine(k, k + 1);
    ++k;
  }
}

// Joins the shares' lines in order, up to the limit.
bool CLineSplitter::Join(std::vector<TLines>& aShares, size_t nMaxLines, TLines& lines)
{
  size_t nTotal = 0;
  for (const TLines& share : aShares)
    nTotal += share.aStart.size();
  const size_t nKept = std::min(nTotal, nMaxLines);
  lines.aStart.resize(nKept);
  lines.aLength.resize(nKept);
  lines.aFlags.resize(nKept);
  std::vector<size_t> aAt(aShares.size(), 0);
  size_t nAt = 0;
  for (size_t k = 0; k < aShares.size(); ++k)
  {
    aAt[k] = nAt;
    const size_t nTake = std::min(aShares[k].aStart.size(), nKept - nAt);
    if (nTake > 0)
    {
      lines.nLongest = std::max(lines.nLongest, aShares[k].nLongest);
      lines.nEnd = nTake == aShares[k].aStart.size()
                     ? aShares[k].nEnd
                     : static_cast<size_t>(aShares[k].aStart[nTake]);
    }
    nAt += nTake;
  }
  RunShares(static_cast<unsigned int>(aShares.size()), [&](unsigned int nShare) {
    TLines& share = aShares[nShare];
    const size_t nTake = std::min(share.aStart.size(), nKept - std::min(nKept, aAt[nShare]));
    CopyInto(share.aStart, lines.aStart, aAt[nShare], nTake);
    CopyInto(share.aLength, lines.aLength, aAt[nShare], nTake);
    CopyInto(share.aFlags, lines.aFlags, aAt[nShare], nTake);
    share = TLines();
  });
  return nTotal > nMaxLines;
}

bool CLineSplitter::Split(const char* p, size_t nBytes, size_t nMaxLines, TLines& lines)
{
  lines = TLines();
  const unsigned int nShares = nBytes < PARALLEL_SPLIT_BYTES
                                 ? 1
                                 : static_cast<unsigned int>(std::min<size_t>(
                                     {MOST_SPLIT_THREADS, CoreCount(), nBytes / SEGMENT_BYTES}));
  if (nShares <= 1)
  {
    SplitFrom(p, nBytes, 0, nBytes, nMaxLines, lines);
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
  // Share k takes the lines that start in its segments: from the first
  // line start at or after its first byte.
  const size_t nSegments = (nBytes + SEGMENT_BYTES - 1) / SEGMENT_BYTES;
  std::vector<TLines> aShares(nShares);
  RunShares(nShares, [&](unsigned int nShare) {
    const size_t nBegin = nSegments * nShare / nShares * SEGMENT_BYTES;
    const size_t nEnd = std::min(nBytes, nSegments * (nShare + 1) / nShares * SEGMENT_BYTES);
    size_t nFrom = 0;
    if (nBegin > 0)
    {
      const void* pEnd = std::memchr(p + nBegin - 1, '\n', nBytes - (nBegin - 1));
      nFrom = pEnd != nullptr ? static_cast<size_t>(static_cast<const char*>(pEnd) - p) + 1 : nBytes;
    }
    SplitFrom(p, nBytes, nFrom, nEnd, nMaxLines, aShares[nShare]);
  });
  return Join(aShares, nMaxLines, lines);
}

} // namespace VCM
} // namespace KOLVEX
