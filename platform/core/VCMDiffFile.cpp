#include "VCMDiffFile.h"

#include "KVXArrayIndexOutOfRange.h"
#include "VCMLargePages.h"
#include "VCMLineSplitter.h"
#include "VCMRunShares.h"
#include "VFHReadStream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>
#include <vector>

namespace KOLVEX {
namespace VCM {

namespace {

// Line offsets are 32-bit (CStringRef's offset): a text stops there.
const size_t MAX_TEXT_CHARS = static_cast<size_t>(INT32_MAX);
const size_t FIRST_CAPACITY = 4096;
// Read in pieces that stay in the processor's cache while they are split
// and hashed, instead of passing over the whole text once per step.
const unsigned int CHUNK_BYTES = 1u << 18;
// Lines reserved ahead from the stream's length hint; storage not reached is
// never touched, so a generous guess costs address space only.
const size_t RESERVE_CHARS_PER_LINE = 8;
const size_t MAX_RESERVED_LINES = size_t(1) << 24;
const wchar_t DISPLAY_NUL = 0xFFFD;

wchar_t FoldCase(wchar_t c)
{
  return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

uint64_t Mix(uint64_t h)
{
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

const uint64_t PRIME1 = 0x9e3779b185ebca87ULL;
const uint64_t PRIME2 = 0xc2b2ae3d27d4eb4fULL;

uint64_t Rotate(uint64_t v, int n)
{
  return (v << n) | (v >> (64 - n));
}

// One lane step over two characters.
uint64_t Round(uint64_t h, const wchar_t* p)
{
  uint64_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint64_t>(static_cast<uint32_t>(p[1])) << 32);
  return Rotate(h + v * PRIME2, 31) * PRIME1;
}

// Compares two texts as read the way the normalised texts would compare,
// without making them: white space skipped, a to z folded, or both.
template <bool IGNORE_SPACE, bool IGNORE_CASE>
bool EqualNormalised(const wchar_t* p1, size_t n1, const wchar_t* p2, size_t n2)
{
  // Most lines compared are equal as read, which settles it at once.
  if (n1 == n2 && (n1 == 0 || std::wmemcmp(p1, p2, n1) == 0))
    return true;
  size_t i = 0;
  size_t j = 0;
  for (;;)
  {
    if (IGNORE_SPACE)
    {
      while (i < n1 && CDiffFile::IsWhiteSpace(p1[i]))
        ++i;
      while (j < n2 && CDiffFile::IsWhiteSpace(p2[j]))
        ++j;
    }
    if (i == n1 || j == n2)
      return i == n1 && j == n2;
    wchar_t a = p1[i++];
    wchar_t b = p2[j++];
    if (a != b && (!IGNORE_CASE || FoldCase(a) != FoldCase(b)))
      return false;
  }
}

} // namespace

CDiffFile::CDiffFile(int nMaxLines, int nMaxLineLength, THashFunction pfnHash)
  : m_nMaxLines(nMaxLines),
    m_nMaxLineLength(nMaxLineLength),
    m_pfnHash(pfnHash != nullptr ? pfnHash : &CDiffFile::DefaultHash),
    m_pText(nullptr),
    m_nTextCapacity(0),
    m_nTextMapped(0),
    m_tText{nullptr},
    m_nSpecialLines(0),
    m_nLongestLine(0),
    m_tDisplay{nullptr},
    m_nTabSize(0),
    m_bDisplayIsText(true),
    m_bCutForDisplay(false),
    m_bIgnoreWhitespace(false),
    m_bIgnoreCase(false),
    m_pfnMatchEqual(nullptr),
    m_bHasLongLine(false),
    m_bHasTooManyLines(false)
{
}

CDiffFile::~CDiffFile()
{
  FreeBlock(m_pText, m_nTextMapped);
}

// Four independent lanes over long texts, so the multiplications of one
// lane overlap those of the others.
uint64_t CDiffFile::DefaultHash(const wchar_t* pText, size_t nLength)
{
  uint64_t h = 0x243f6a8885a308d3ULL ^ (nLength * PRIME1);
  size_t k = 0;
  if (nLength >= 8)
  {
    uint64_t a = h + PRIME1;
    uint64_t b = h ^ PRIME2;
    uint64_t c = h;
    uint64_t d = h - PRIME1;
    for (; k + 8 <= nLength; k += 8)
    {
      a = Round(a, pText + k);
      b = Round(b, pText + k + 2);
      c = Round(c, pText + k + 4);
      d = Round(d, pText + k + 6);
    }
    h = Rotate(a, 1) + Rotate(b, 7) + Rotate(c, 12) + Rotate(d, 18);
  }
  for (; k + 2 <= nLength; k += 2)
    h = Round(h, pText + k);
  if (k < nLength)
    h = (h ^ static_cast<uint32_t>(pText[k])) * PRIME1;
  return Mix(h);
}

bool CDiffFile::IsWideWhiteSpace(wchar_t c)
{
  return std::iswspace(static_cast<wint_t>(c)) != 0;
}

void CDiffFile::Clear()
{
  m_arrLines.RemoveAll(false);
  m_aStart.clear();
  m_aLength.clear();
  m_aLineFlags.clear();
  m_nSpecialLines = 0;
  m_nLongestLine = 0;
  m_aDisplay.clear();
  m_tDisplay.m_pszText = nullptr;
  m_bDisplayIsText = true;
  m_aHash.clear();
  m_bIgnoreWhitespace = false;
  m_bIgnoreCase = false;
  m_pfnMatchEqual = nullptr;
  m_bHasLongLine = false;
  m_bHasTooManyLines = false;
}

void CDiffFile::ReadFileData(VFH::CReadStream* pStream, bool bDisplay)
{
  Clear();
  m_bCutForDisplay = bDisplay;
  size_t nChars = pStream != nullptr ? ReadAll(pStream) : 0;
  if (m_pText != nullptr)
    m_pText[nChars] = L'\0';
  m_tText.m_pszText = m_pText;
  FillLineRefs();
  m_nTabSize = 0;
  BuildDisplayTexts();
}

namespace {

// A large text is split and hashed by other threads, close behind the
// reader, instead of after each piece on the reader's own: the stream's
// decoding and the splitting overlap. Small texts are not worth a thread.
const size_t SPLIT_BEHIND_BYTES = size_t(4) << 20;

} // namespace

// Reads bytes straight into the character block, so a stream may split a
// character across reads; a last partial character is dropped. Each piece is
// split into lines, and each line hashed, while it is still in the cache;
// a large text by other threads (CLineSplitter), while the next piece is read.
size_t CDiffFile::ReadAll(VFH::CReadStream* pStream)
{
  size_t nBytes = 0;
  size_t nHint = pStream->GetLengthHint() / sizeof(wchar_t) + 2;
  if (nHint > m_nTextCapacity && nHint <= MAX_TEXT_CHARS)
  {
    GrowText(nHint, 0);
    // The stream tells its length, which bounds the characters: a text of
    // one-byte characters (nearly any source) fills the block whole.
    PopulateBlock(m_pText, m_nTextMapped);
  }
  ReserveLines(nHint);
  TSplitState state = {0, 0, 0, false};
  CLineSplitter behind(&m_pText, m_pfnHash, m_bCutForDisplay ? static_cast<size_t>(m_nMaxLineLength) : SIZE_MAX);
  // A stream that tells its length has the threads from its first piece on;
  // one that does not, once it has proved large.
  if (nHint * sizeof(wchar_t) >= SPLIT_BEHIND_BYTES)
    behind.Start(0);
  for (;;)
  {
    size_t nRoom = m_nTextCapacity > 0 ? (m_nTextCapacity - 1) * sizeof(wchar_t) : 0;
    if (nBytes == nRoom)
    {
      if (m_nTextCapacity > MAX_TEXT_CHARS)
      {
        char probe[sizeof(wchar_t)];
        if (pStream->Read(probe, sizeof(probe), false) > 0)
          m_bHasTooManyLines = true;
        break;
      }
      size_t nCapacity = m_nTextCapacity == 0 ? FIRST_CAPACITY : m_nTextCapacity * 2;
      nCapacity = nCapacity < MAX_TEXT_CHARS + 1 ? nCapacity : MAX_TEXT_CHARS + 1;
      if (behind.IsRunning())
        behind.WhileIdle([this, nCapacity, nBytes]() { GrowText(nCapacity, nBytes); });
      else
        GrowText(nCapacity, nBytes);
      nRoom = (m_nTextCapacity - 1) * sizeof(wchar_t);
    }
    size_t nAsk = nRoom - nBytes;
    if (nAsk > CHUNK_BYTES)
      nAsk = CHUNK_BYTES;
    unsigned int nGot = pStream->Read(reinterpret_cast<char*>(m_pText) + nBytes, static_cast<unsigned int>(nAsk), false);
    if (nGot == 0)
      break;
    nBytes += nGot;
    if (behind.IsRunning() || (!state.bStopped && nBytes >= SPLIT_BEHIND_BYTES && behind.Start(state.nScanned)))
      behind.Hand(nBytes / sizeof(wchar_t));
    else
      SplitLines(state, nBytes / sizeof(wchar_t));
  }
  size_t nChars = nBytes / sizeof(wchar_t);
  if (behind.IsRunning())
  {
    behind.Finish(nChars);
    JoinSegments(behind.GetSegments(), state);
  }
  if (!state.bStopped && state.nStart < nChars)
    AddLine(state.nStart, nChars - state.nStart, state.nFlags);
  return nChars;
}

void CDiffFile::ReserveLines(size_t nChars)
{
  size_t nLines = nChars / RESERVE_CHARS_PER_LINE + 16;
  if (nLines > MAX_RESERVED_LINES)
    nLines = MAX_RESERVED_LINES;
  if (m_bCutForDisplay && nLines > static_cast<size_t>(m_nMaxLines) + 1)
    nLines = static_cast<size_t>(m_nMaxLines) + 1;
  m_aStart.reserve(nLines);
  m_aLength.reserve(nLines);
  m_aLineFlags.reserve(nLines);
  m_aHash.reserve(nLines);
  AskForLargePages(m_aStart.data(), m_aStart.capacity() * sizeof(int32_t));
  AskForLargePages(m_aLength.data(), m_aLength.capacity() * sizeof(int32_t));
  AskForLargePages(m_aHash.data(), m_aHash.capacity() * sizeof(uint64_t));
}

// The first nKeepBytes bytes move to the grown block: the last character
// read may be one in part.
void CDiffFile::GrowText(size_t nCapacity, size_t nKeepBytes)
{
  size_t nMapped = 0;
  void* pGrown = AllocateBlock(nCapacity * sizeof(wchar_t), nMapped);
  if (pGrown == nullptr)
    throw std::bad_alloc();
  if (nKeepBytes > 0)
    std::memcpy(pGrown, m_pText, nKeepBytes);
  FreeBlock(m_pText, m_nTextMapped);
  m_pText = static_cast<wchar_t*>(pGrown);
  m_nTextMapped = nMapped;
  m_nTextCapacity = nCapacity;
}

// Splits the characters read since the last call; a line still open at the
// end waits for the next piece.
void CDiffFile::SplitLines(TSplitState& state, size_t nChars)
{
  if (state.bStopped)
    return;
  wchar_t* p = m_pText;
  size_t nStart = state.nStart;
  uint8_t nFlags = state.nFlags;
  for (size_t k = CLineSplitter::NextControl(p, state.nScanned, nChars); k < nChars; k = CLineSplitter::NextControl(p, k + 1, nChars))
  {
    wchar_t c = p[k];
    if (c == L'\t')
    {
      nFlags |= LINE_HAS_TAB;
    }
    else if (c == L'\0')
    {
      nFlags |= LINE_HAS_NUL;
    }
    else if (c == L'\n')
    {
      const size_t nLength = CLineSplitter::EndLine(p, nStart, k);
      if (!AddLine(nStart, nLength, nFlags))
      {
        state.bStopped = true;
        return;
      }
      nStart = k + 1;
      nFlags = 0;
    }
  }
  state.nScanned = nChars;
  state.nStart = nStart;
  state.nFlags = nFlags;
}

bool CDiffFile::AddLine(size_t nStart, size_t nLength, uint8_t nFlags)
{
  return AddHashedLine(nStart, nLength, nFlags, m_pfnHash(m_pText + nStart, nLength));
}

bool CDiffFile::AddHashedLine(size_t nStart, size_t nLength, uint8_t nFlags, uint64_t nHash)
{
  if (m_bCutForDisplay && m_aStart.size() >= static_cast<size_t>(m_nMaxLines))
  {
    m_bHasTooManyLines = true;
    return false;
  }
  m_aStart.push_back(static_cast<int32_t>(nStart));
  m_aLength.push_back(static_cast<int32_t>(nLength));
  m_aLineFlags.push_back(nFlags);
  m_aHash.push_back(nHash);
  if (nLength > m_nLongestLine)
    m_nLongestLine = nLength;
  if (nFlags != 0 || (m_bCutForDisplay && nLength > static_cast<size_t>(m_nMaxLineLength)))
    ++m_nSpecialLines;
  return true;
}

// Closes each line a segment opens with, which began in an earlier one, and
// takes the segment's own lines after it; the open line and the stop in state
// are left as SplitLines would leave them. The segments' own lines are given
// their places here and copied there by several threads afterwards.
void CDiffFile::JoinSegments(const std::deque<CLineSplitter::TSegment>& aSegments, TSplitState& state)
{
  std::vector<TPlacedSegment> aPlaced;
  aPlaced.reserve(aSegments.size());
  for (const CLineSplitter::TSegment& segment : aSegments)
  {
    if (segment.nFirstEnd == CLineSplitter::NO_END)
    {
      state.nFlags |= segment.nHeadFlags;
      continue;
    }
    const size_t nLength = CLineSplitter::EndLine(m_pText, state.nStart, segment.nFirstEnd);
    if (!AddLine(state.nStart, nLength, state.nFlags | segment.nHeadFlags) || !PlaceSegmentLines(segment, aPlaced))
    {
      state.bStopped = true;
      break;
    }
    state.nStart = segment.nLastEnd + 1;
    state.nFlags = segment.nTailFlags;
  }
  CopyPlacedLines(aPlaced);
}

// Makes room for a segment's lines at the end of the tables, unless they
// reach the line limit: those are added one by one up to it.
bool CDiffFile::PlaceSegmentLines(const CLineSplitter::TSegment& segment, std::vector<TPlacedSegment>& aPlaced)
{
  const size_t nLines = segment.aStart.size();
  const size_t nAt = m_aStart.size();
  if (m_bCutForDisplay && nAt + nLines > static_cast<size_t>(m_nMaxLines))
  {
    for (size_t i = 0; i < nLines; ++i)
    {
      if (!AddHashedLine(static_cast<size_t>(segment.aStart[i]), static_cast<size_t>(segment.aLength[i]),
                         segment.aFlags[i], segment.aHash[i]))
        return false;
    }
    return true;
  }
  m_aStart.resize(nAt + nLines);
  m_aLength.resize(nAt + nLines);
  m_aLineFlags.resize(nAt + nLines);
  m_aHash.resize(nAt + nLines);
  m_nLongestLine = std::max(m_nLongestLine, segment.nLongest);
  m_nSpecialLines += segment.nSpecial;
  aPlaced.push_back(TPlacedSegment{&segment, nAt});
  return true;
}

namespace {

template <class T>
void CopyInto(const std::vector<T>& aFrom, std::vector<T>& aTo, size_t nAt)
{
  if (!aFrom.empty())
    std::memcpy(aTo.data() + nAt, aFrom.data(), aFrom.size() * sizeof(T));
}

const unsigned int MOST_COPY_SHARES = 4;

} // namespace

void CDiffFile::CopyPlacedLines(const std::vector<TPlacedSegment>& aPlaced)
{
  const unsigned int nShares = static_cast<unsigned int>(
    std::min<size_t>({aPlaced.size(), MOST_COPY_SHARES, CoreCount()}));
  RunShares(nShares, [&](unsigned int nShare) {
    for (size_t k = nShare; k < aPlaced.size(); k += nShares)
    {
      const CLineSplitter::TSegment& segment = *aPlaced[k].pSegment;
      const size_t nAt = aPlaced[k].nAt;
      CopyInto(segment.aStart, m_aStart, nAt);
      CopyInto(segment.aLength, m_aLength, nAt);
      CopyInto(segment.aFlags, m_aLineFlags, nAt);
      CopyInto(segment.aHash, m_aHash, nAt);
    }
  });
}

namespace {

// Below this many lines per share a thread costs more than it saves.
const size_t LINES_PER_SHARE = size_t(1) << 16;
const unsigned int MOST_LINE_SHARES = 4;

unsigned int LineShares(size_t nLines)
{
  size_t nShares = std::min<size_t>(nLines / LINES_PER_SHARE, MOST_LINE_SHARES);
  nShares = std::min<size_t>(nShares, CoreCount());
  return static_cast<unsigned int>(std::max<size_t>(nShares, 1));
}

} // namespace

// The references are made once the text has stopped moving; the table of a
// large file is filled in shares, which also share its first writes.
void CDiffFile::FillLineRefs()
{
  const int nLines = static_cast<int>(m_aStart.size());
  m_arrLines.SetSize(nLines);
  const unsigned int nShares = LineShares(static_cast<size_t>(nLines));
  RunShares(nShares, [this, nLines, nShares](unsigned int nShare) {
    const int nEnd = static_cast<int>(static_cast<int64_t>(nLines) * (nShare + 1) / nShares);
    for (int i = static_cast<int>(static_cast<int64_t>(nLines) * nShare / nShares); i < nEnd; ++i)
      m_arrLines[i] = CStringRef(&m_tText, m_aStart[static_cast<size_t>(i)]);
  });
}

void CDiffFile::ExpandTabs(unsigned short nTabSize)
{
  m_nTabSize = nTabSize;
  BuildDisplayTexts();
}

bool CDiffFile::NeedsDisplayCopy(int nLine) const
{
  size_t i = static_cast<size_t>(nLine);
  uint8_t nFlags = m_aLineFlags[i];
  if ((nFlags & LINE_HAS_NUL) != 0)
    return true;
  if ((nFlags & LINE_HAS_TAB) != 0 && m_nTabSize > 0)
    return true;
  return m_bCutForDisplay && m_aLength[i] > m_nMaxLineLength;
}

// Most files hold no line that needs a copy: their display texts stay the
// references into the text as read, set when the lines were split.
void CDiffFile::BuildDisplayTexts()
{
  m_bHasLongLine = false;
  m_aDisplay.clear();
  m_tDisplay.m_pszText = nullptr;
  if (m_nSpecialLines == 0 && m_bDisplayIsText)
    return;
  int nLines = GetLineCount();
  for (int i = 0; i < nLines; ++i)
  {
    if (NeedsDisplayCopy(i))
    {
      int32_t nOffset = static_cast<int32_t>(m_aDisplay.size());
      AppendDisplayCopy(i);
      m_arrLines[i] = CStringRef(&m_tDisplay, nOffset);
    }
    else
    {
      m_arrLines[i] = CStringRef(&m_tText, m_aStart[static_cast<size_t>(i)]);
    }
  }
  m_tDisplay.m_pszText = m_aDisplay.empty() ? nullptr : m_aDisplay.data();
  m_bDisplayIsText = m_aDisplay.empty();
}

// Characters other than an expanded tab or a NUL are copied in runs: the
// lines copied are mostly the long ones, cut at some ten thousand characters.
void CDiffFile::AppendDisplayCopy(int nLine)
{
  const wchar_t* p = m_pText + m_aStart[static_cast<size_t>(nLine)];
  const size_t nLength = static_cast<size_t>(m_aLength[static_cast<size_t>(nLine)]);
  const size_t nLimit = m_bCutForDisplay ? static_cast<size_t>(m_nMaxLineLength) : SIZE_MAX;
  auto isSpecial = [this](wchar_t c) { return c == L'\0' || (c == L'\t' && m_nTabSize > 0); };
  size_t nColumn = 0;
  bool bCut = false;
  size_t k = 0;
  while (k < nLength)
  {
    size_t nRunEnd = k;
    while (nRunEnd < nLength && !isSpecial(p[nRunEnd]))
      ++nRunEnd;
    const size_t nTake = std::min(nRunEnd - k, nLimit - nColumn);
    m_aDisplay.insert(m_aDisplay.end(), p + k, p + k + nTake);
    nColumn += nTake;
    k += nTake;
    if (k < nRunEnd)
    {
      bCut = true;
      break;
    }
    if (k == nLength)
      break;
    const bool bTab = p[k] == L'\t';
    const size_t nCount = bTab ? m_nTabSize - nColumn % m_nTabSize : 1;
    const size_t nFits = std::min(nCount, nLimit - nColumn);
    m_aDisplay.insert(m_aDisplay.end(), nFits, bTab ? L' ' : DISPLAY_NUL);
    nColumn += nFits;
    if (nFits < nCount)
    {
      bCut = true;
      break;
    }
    ++k;
  }
  if (bCut)
    m_bHasLongLine = true;
  m_aDisplay.push_back(L'\0');
}

void CDiffFile::CheckLine(int nLine) const
{
  if (nLine < 0 || nLine >= GetLineCount())
    throw EArrayIndexOutOfRange(nLine);
}

CStringRef CDiffFile::GetLineText(int nLine, bool bDisplay) const
{
  CheckLine(nLine);
  if (bDisplay)
    return m_arrLines[nLine];
  return CStringRef(const_cast<TStringHolder*>(&m_tText), m_aStart[static_cast<size_t>(nLine)]);
}

CString CDiffFile::GetLineString(int nLine) const
{
  CheckLine(nLine);
  size_t i = static_cast<size_t>(nLine);
  return CString(m_pText + m_aStart[i], static_cast<size_t>(m_aLength[i]));
}

int CDiffFile::GetLineLength(int nLine) const
{
  CheckLine(nLine);
  return m_aLength[static_cast<size_t>(nLine)];
}

void CDiffFile::GenerateHash(bool bIgnoreWhitespace, bool bIgnoreCase)
{
  size_t nLines = static_cast<size_t>(GetLineCount());
  bool bExact = !bIgnoreWhitespace && !bIgnoreCase;
  bool bWasExact = !m_bIgnoreWhitespace && !m_bIgnoreCase;
  m_bIgnoreWhitespace = bIgnoreWhitespace;
  m_bIgnoreCase = bIgnoreCase;
  if (bExact)
  {
    m_pfnMatchEqual = nullptr;
    if (bWasExact && HasHashes())
      return;
    m_aHash.resize(nLines);
    for (size_t i = 0; i < nLines; ++i)
      m_aHash[i] = m_pfnHash(m_pText + m_aStart[i], static_cast<size_t>(m_aLength[i]));
    return;
  }
  if (bIgnoreWhitespace)
    m_pfnMatchEqual = bIgnoreCase ? &EqualNormalised<true, true> : &EqualNormalised<true, false>;
  else
    m_pfnMatchEqual = &EqualNormalised<false, true>;

  // Each normalised text is made in one scratch line, small enough to stay
  // in the cache, only to be hashed. Lines hash independently, so a large
  // file is hashed in shares of its lines, each with a scratch line of its
  // own.
  m_aHash.resize(nLines);
  const unsigned int nShares = LineShares(nLines);
  RunShares(nShares, [this, nLines, nShares](unsigned int nShare) {
    std::vector<wchar_t> aScratch(m_nLongestLine + 1);
    const size_t nEnd = nLines * (nShare + 1) / nShares;
    for (size_t i = nLines * nShare / nShares; i < nEnd; ++i)
      m_aHash[i] = m_pfnHash(aScratch.data(), Normalise(i, aScratch.data()));
  });
}

size_t CDiffFile::Normalise(size_t nLine, wchar_t* pOut) const
{
  wchar_t* pFrom = pOut;
  const wchar_t* p = m_pText + m_aStart[nLine];
  const wchar_t* pEnd = p + m_aLength[nLine];
  if (!m_bIgnoreWhitespace)
  {
    for (; p < pEnd; ++p)
      *pOut++ = FoldCase(*p);
    return static_cast<size_t>(pOut - pFrom);
  }
  // Every character is written and white space simply not kept: spaces come
  // too irregularly for a branch to guess them.
  for (; p < pEnd; ++p)
  {
    wchar_t c = *p;
    *pOut = m_bIgnoreCase ? FoldCase(c) : c;
    pOut += IsWhiteSpace(c) ? 0 : 1;
  }
  return static_cast<size_t>(pOut - pFrom);
}

const wchar_t* CDiffFile::GetMatchText(int nLine, size_t& nLength) const
{
  if (m_pfnMatchEqual == nullptr)
    return GetLineData(nLine, nLength);
  m_aMatchScratch.resize(m_nLongestLine + 1);
  nLength = Normalise(static_cast<size_t>(nLine), m_aMatchScratch.data());
  return m_aMatchScratch.data();
}

} // namespace VCM
} // namespace KOLVEX
