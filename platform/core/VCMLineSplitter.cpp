#include "VCMLineSplitter.h"

#include "VCMRunShares.h"

#include <algorithm>
#include <climits>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KOLVEX {
namespace VCM {

namespace {

// The reader, and the threads that keep up with it: more would wait for the
// stream.
const unsigned int MOST_THREADS = 3;
const size_t CHARS_PER_LINE_GUESS = 32;

unsigned int ThreadCount()
{
  const unsigned int nCores = CoreCount();
  const unsigned int nThreads = nCores > 1 ? nCores - 1 : 1;
  return std::min(nThreads, MOST_THREADS);
}

} // namespace

const size_t CLineSplitter::NO_END;
const size_t CLineSplitter::SEGMENT_CHARS;

CLineSplitter::CLineSplitter(wchar_t* const* ppText, THashFunction pfnHash, size_t nLongLimit)
  : m_ppText(ppText), m_pfnHash(pfnHash), m_nLongLimit(nLongLimit), m_nHandedChars(0), m_nTaken(0), m_nDone(0),
    m_bEnd(false)
{
}

CLineSplitter::~CLineSplitter()
{
  Stop();
}

bool CLineSplitter::Start(size_t nFrom)
{
  m_nHandedChars = nFrom;
  const unsigned int nThreads = ThreadCount();
  for (unsigned int k = 0; k < nThreads; ++k)
  {
    try
    {
      m_aThreads.emplace_back([this]() { Run(); });
    }
    catch (const std::system_error&)
    {
      break;
    }
  }
  return !m_aThreads.empty();
}

void CLineSplitter::AddSegment(size_t nEnd)
{
  TSegment segment;
  segment.nFirst = m_nHandedChars;
  segment.nEnd = nEnd;
  m_aSegments.push_back(std::move(segment));
  m_nHandedChars = nEnd;
}

void CLineSplitter::Hand(size_t nChars)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nChars < m_nHandedChars + SEGMENT_CHARS)
      return;
    while (nChars >= m_nHandedChars + SEGMENT_CHARS)
      AddSegment(m_nHandedChars + SEGMENT_CHARS);
  }
  m_changed.notify_all();
}

void CLineSplitter::Finish(size_t nChars)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nChars > m_nHandedChars)
      AddSegment(nChars);
  }
  Stop();
  if (m_pFailure)
    std::rethrow_exception(m_pFailure);
}

void CLineSplitter::Stop()
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bEnd = true;
  }
  m_changed.notify_all();
  for (std::thread& thread : m_aThreads)
    thread.join();
  m_aThreads.clear();
}

void CLineSplitter::Run()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;)
  {
    m_changed.wait(lock, [this]() { return m_nTaken < m_aSegments.size() || m_bEnd; });
    if (m_nTaken == m_aSegments.size())
      return;
    TSegment& segment = m_aSegments[m_nTaken++];
    wchar_t* const pText = *m_ppText;
    // After a failure the rest is only counted, so that nobody waits for it.
    const bool bSplit = !m_pFailure;
    lock.unlock();
    std::exception_ptr pFailure;
    try
    {
      if (bSplit)
        Split(pText, segment);
    }
    catch (...)
    {
      pFailure = std::current_exception();
    }
    lock.lock();
    if (pFailure && !m_pFailure)
      m_pFailure = pFailure;
    ++m_nDone;
    m_changed.notify_all();
  }
}

// Only the lines between the segment's first and last LF are its own: it
// writes their ends (NUL in place of LF and of a CR before it) and nothing
// before its first LF, which the line of an earlier segment may still need.
void CLineSplitter::Split(wchar_t* p, TSegment& segment) const
{
  const size_t nGuess = (segment.nEnd - segment.nFirst) / CHARS_PER_LINE_GUESS + 16;
  segment.aStart.reserve(nGuess);
  segment.aLength.reserve(nGuess);
  segment.aFlags.reserve(nGuess);
  segment.aHash.reserve(nGuess);
  size_t nStart = 0;
  uint8_t nFlags = 0;
  for (size_t k = NextControl(p, segment.nFirst, segment.nEnd); k < segment.nEnd;
       k = NextControl(p, k + 1, segment.nEnd))
  {
    const wchar_t c = p[k];
    if (c == L'\t')
    {
      nFlags |= LINE_HAS_TAB;
      continue;
    }
    if (c == L'\0')
    {
      nFlags |= LINE_HAS_NUL;
      continue;
    }
    if (c != L'\n')
      continue;
    if (segment.nFirstEnd == NO_END)
    {
      segment.nFirstEnd = k;
      segment.nHeadFlags = nFlags;
    }
    else
    {
      const size_t nLength = EndLine(p, nStart, k);
      segment.aStart.push_back(static_cast<int32_t>(nStart));
      segment.aLength.push_back(static_cast<int32_t>(nLength));
      segment.aFlags.push_back(nFlags);
      segment.aHash.push_back(m_pfnHash(p + nStart, nLength));
      segment.nLongest = std::max(segment.nLongest, nLength);
      if (nFlags != 0 || nLength > m_nLongLimit)
        ++segment.nSpecial;
    }
    segment.nLastEnd = k;
    nStart = k + 1;
    nFlags = 0;
  }
  if (segment.nFirstEnd == NO_END)
    segment.nHeadFlags = nFlags;
  else
    segment.nTailFlags = nFlags;
}

size_t CLineSplitter::EndLine(wchar_t* p, size_t nStart, size_t nEnd)
{
  size_t nLength = nEnd - nStart;
  if (nLength > 0 && p[nEnd - 1] == L'\r')
  {
    --nLength;
    p[nEnd - 1] = L'\0';
  }
  p[nEnd] = L'\0';
  return nLength;
}

// Those are a few in a line of dozens of characters: skipping the others
// sixteen at a time is most of what makes splitting keep up with reading.
size_t CLineSplitter::NextControl(const wchar_t* p, size_t k, size_t n)
{
#if defined(__SSE2__)
  // Compared as unsigned: with the sign bit flipped a signed comparison
  // orders like an unsigned one.
  const __m128i bias = _mm_set1_epi32(INT32_MIN);
  const __m128i limit = _mm_set1_epi32(INT32_MIN + static_cast<int32_t>(L'\r') + 1);
  for (; k + 16 <= n; k += 16)
  {
    const __m128i* pBlock = reinterpret_cast<const __m128i*>(p + k);
    uint64_t nMask = 0;
    for (int v = 0; v < 4; ++v)
    {
      __m128i chars = _mm_xor_si128(_mm_loadu_si128(pBlock + v), bias);
      nMask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi32(chars, limit))))
               << (16 * v);
    }
    if (nMask != 0)
      return k + static_cast<size_t>(__builtin_ctzll(nMask)) / sizeof(wchar_t);
  }
#endif
  for (; k < n; ++k)
  {
    if (static_cast<uint32_t>(p[k]) <= static_cast<uint32_t>(L'\r'))
      return k;
  }
  return n;
}

} // namespace VCM
} // namespace KOLVEX
