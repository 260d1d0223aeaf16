#include "VCMDiffFile.h"

#include "KVXArrayIndexOutOfRange.h"
#include "VCMLargePages.h"
#include "VCMLineBytes.h"
#include "VCMRunShares.h"
#include "VCMUtf8.h"
#include "VFHReadStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>
#include <new>

namespace KOLVEX {
namespace VCM {

namespace {

// Line offsets are 32-bit: a text stops there.
const size_t MAX_TEXT_BYTES = static_cast<size_t>(INT32_MAX);
const size_t FIRST_CAPACITY = 4096;
// The most asked of a stream in one read.
const size_t READ_BYTES = size_t(1) << 24;
// Wide characters are taken from the stream in pieces that stay in the
// processor's cache while they are turned into UTF-8.
const size_t WIDE_PIECE_CHARS = size_t(1) << 14;
const wchar_t SHOWN_NUL = 0xFFFD;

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

CDiffFile::CDiffFile(int nMaxLines, int nMaxLineLength, THashFunction pfnHash)
  : m_nMaxLines(nMaxLines),
    m_nMaxLineLength(nMaxLineLength),
    m_pfnHash(pfnHash != nullptr ? pfnHash : &CDiffFile::DefaultHash),
    m_pText(nullptr),
    m_nBytes(0),
    m_nTextCapacity(0),
    m_bStrict(true),
    m_pLines(std::make_shared<CLineSplitter::TLines>()),
    m_bLastLineEnded(false),
    m_nSpareRoom(0),
    m_nSpareUsed(0),
    m_bLinesElsewhere(false),
    m_nTabSize(0),
    m_bCutForDisplay(false),
    m_shownSource(*this, WIDEN_SHOWN),
    m_readSource(*this, WIDEN_TO_NUL),
    m_tShown{nullptr, &m_shownSource},
    m_tRead{nullptr, &m_readSource},
    m_bHashPending(false),
    m_bHashed(false),
    m_nHashedFrom(0),
    m_nHashedTo(0),
    m_bIgnoreWhitespace(false),
    m_bIgnoreCase(false),
    m_pfnMatchEqual(nullptr),
    m_bHasLongLine(false),
    m_bHasTooManyLines(false)
{
}

CDiffFile::~CDiffFile() {}

uint64_t CDiffFile::DefaultHash(const char* pText, size_t nLength)
{
  return CLineBytes::Hash(pText, nLength);
}

bool CDiffFile::IsWideWhiteSpace(wchar_t c)
{
  return std::iswspace(static_cast<wint_t>(c)) != 0;
}

void CDiffFile::Clear()
{
  m_pBlock.reset();
  m_pText = nullptr;
  m_nBytes = 0;
  m_nTextCapacity = 0;
  m_bStrict = true;
  m_pLines = std::make_shared<CLineSplitter::TLines>();
  m_bLastLineEnded = false;
  m_nSpareUsed = 0;
  m_bLinesElsewhere = false;
  m_cache.Clear();
  CLargePageVector<uint64_t>().swap(m_aHash);
  m_bHashPending = true;
  m_bHashed = false;
  m_nHashedFrom = 0;
  m_nHashedTo = 0;
  m_bIgnoreWhitespace = false;
  m_bIgnoreCase = false;
  m_pfnMatchEqual = nullptr;
  m_bHasLongLine = false;
  m_bHasTooManyLines = false;
}

// --- reading --------------------------------------------------------------------

void CDiffFile::ReadFileData(VFH::CReadStream* pStream, bool bDisplay)
{
  Clear();
  m_bCutForDisplay = bDisplay;
  if (pStream != nullptr)
  {
    if (pStream->DeliverUTF8())
      ReadBytes(pStream);
    else
      ReadWide(pStream);
  }
  SplitText();
  AfterSplit();
}

void CDiffFile::AfterSplit()
{
  m_nSpareRoom = 0;
  m_bLastLineEnded = m_pLines->nEnd > 0 && m_pText[m_pLines->nEnd - 1] == '\n';
  m_cache.Clear(static_cast<size_t>(GetLineCount()));
  m_nTabSize = 0;
  FindLongLines();
}

// The stream tells its length, which sizes the block: it is brought into
// memory at once (several threads clear a large one faster than the reader
// would page by page) and filled whole. Spare room asked for comes after it
// and is left to be touched when it is used.
void CDiffFile::Reserve(size_t nBytes)
{
  if (nBytes <= m_nTextCapacity || nBytes > MAX_TEXT_BYTES)
    return;
  GrowText(std::min(nBytes + m_nSpareRoom, MAX_TEXT_BYTES));
  PopulateBlock(m_pText, nBytes);
}

void CDiffFile::GrowText(size_t nCapacity)
{
  size_t nMapped = 0;
  void* pGrown = AllocateBlock(nCapacity, nMapped);
  if (pGrown == nullptr)
    throw std::bad_alloc();
  if (m_nBytes > 0)
    std::memcpy(pGrown, m_pText, m_nBytes);
  m_pBlock.reset(static_cast<char*>(pGrown), [nMapped](char* p) { FreeBlock(p, nMapped); });
  m_pText = m_pBlock.get();
  m_nTextCapacity = nCapacity;
}

// At the block's end: grows it, or, at the most a text may hold, stops the
// reading (and tells whether the stream had more).
bool CDiffFile::IsTextFull(VFH::CReadStream* pStream)
{
  if (m_nTextCapacity >= MAX_TEXT_BYTES)
  {
    char probe[sizeof(wchar_t)];
    if (pStream->Read(probe, sizeof(probe), false) > 0)
      m_bHasTooManyLines = true;
    return true;
  }
  const size_t nCapacity = m_nTextCapacity == 0 ? FIRST_CAPACITY : m_nTextCapacity * 2;
  GrowText(std::min(nCapacity, MAX_TEXT_BYTES));
  return false;
}

void CDiffFile::ReadBytes(VFH::CReadStream* pStream)
{
  m_bStrict = true;
  // One more than told, so that a stream that tells its length exactly ends
  // without growing the block to find its end.
  Reserve(pStream->GetLengthHint() + 1);
  for (;;)
  {
    if (m_nBytes == m_nTextCapacity && IsTextFull(pStream))
      return;
    const size_t nAsk = std::min(m_nTextCapacity - m_nBytes, READ_BYTES);
    const unsigned int nGot = pStream->Read(m_pText + m_nBytes, static_cast<unsigned int>(nAsk), false);
    if (nGot == 0)
      return;
    m_nBytes += nGot;
  }
}

// A stream of wide characters (4 bytes each; a read may end inside one, a
// last partial one is dropped) is turned into UTF-8 piece by piece.
void CDiffFile::ReadWide(VFH::CReadStream* pStream)
{
  m_bStrict = false;
  // Most texts are nearly all ASCII: a byte per character. A short text
  // takes a piece and a block of its own size, not the large piece's.
  const size_t nHintChars = pStream->GetLengthHint() / sizeof(wchar_t);
  const size_t nPieceChars = std::min(WIDE_PIECE_CHARS, std::max<size_t>(nHintChars + 1, 64));
  Reserve(nHintChars + CUtf8::MOST_BYTES * nPieceChars);
  std::unique_ptr<wchar_t[]> aPiece(new wchar_t[nPieceChars]);
  char* const pPiece = reinterpret_cast<char*>(aPiece.get());
  const size_t nPieceBytes = nPieceChars * sizeof(wchar_t);
  size_t nHeld = 0;
  for (;;)
  {
    const unsigned int nGot =
      pStream->Read(pPiece + nHeld, static_cast<unsigned int>(nPieceBytes - nHeld), false);
    if (nGot == 0)
      return;
    nHeld += nGot;
    const size_t nChars = nHeld / sizeof(wchar_t);
    // Room for the piece at its widest.
    while (m_nTextCapacity - m_nBytes < nChars * CUtf8::MOST_BYTES)
    {
      if (IsTextFull(pStream))
      {
        m_bHasTooManyLines = true;
        return;
      }
    }
    unsigned char* q = reinterpret_cast<unsigned char*>(m_pText + m_nBytes);
    unsigned char* const qFrom = q;
    for (size_t k = 0; k < nChars; ++k)
    {
      const uint32_t c = static_cast<uint32_t>(aPiece[k]);
      if (c < 0x80)
        *q++ = static_cast<unsigned char>(c);
      else
        q += CUtf8::Encode(c, q);
    }
    m_nBytes += static_cast<size_t>(q - qFrom);
    const size_t nLeft = nHeld - nChars * sizeof(wchar_t);
    std::memmove(pPiece, pPiece + nChars * sizeof(wchar_t), nLeft);
    nHeld = nLeft;
  }
}

void CDiffFile::SplitText()
{
  const size_t nMost = m_bCutForDisplay ? static_cast<size_t>(m_nMaxLines) : SIZE_MAX;
  if (CLineSplitter::Split(m_pText, m_nBytes, nMost, *m_pLines))
    m_bHasTooManyLines = true;
}

namespace {

// Two large texts are compared in shares on several threads: one thread
// reading two blocks of tens of megabytes is bound by its own loads.
const size_t PARALLEL_COMPARE_BYTES = size_t(1) << 22;
const unsigned int MOST_COMPARE_THREADS = 4;

bool SameBytes(const char* p1, const char* p2, size_t nBytes)
{
  if (nBytes == 0)
    return true;
  const unsigned int nShares =
    nBytes < PARALLEL_COMPARE_BYTES ? 1 : std::min(CoreCount(), MOST_COMPARE_THREADS);
  std::vector<char> aDiffer(nShares, 0);
  RunShares(nShares, [&](unsigned int nShare) {
    const size_t nFrom = nBytes * nShare / nShares;
    const size_t nTo = nBytes * (nShare + 1) / nShares;
    aDiffer[nShare] = std::memcmp(p1 + nFrom, p2 + nFrom, nTo - nFrom) != 0 ? 1 : 0;
  });
  return std::find(aDiffer.begin(), aDiffer.end(), 1) == aDiffer.end();
}

} // namespace

// Lines that lie partly in another file's text are compared line by line.
bool CDiffFile::ShareTextOf(const CDiffFile& other)
{
  if (&other == this || m_pLines == other.m_pLines)
    return true;
  if (m_bStrict != other.m_bStrict || m_bCutForDisplay != other.m_bCutForDisplay ||
      m_nMaxLines != other.m_nMaxLines || m_nMaxLineLength != other.m_nMaxLineLength)
    return false;
  if (m_bLinesElsewhere || other.m_bLinesElsewhere ? !HasSameLinesAs(other)
                                                    : m_nBytes != other.m_nBytes ||
                                                        !SameBytes(m_pText, other.m_pText, m_nBytes))
    return false;
  AdoptText(other);
  return true;
}

// The same bytes split the same way: only the block and the line tables
// change hands; hashes, settings and flags stay the file's own.
std::shared_ptr<const char> CDiffFile::ShareLinesBytes(size_t& nBytes) const
{
  GetLinesBytes(nBytes);
  if (nBytes == 0 || !m_pBlock)
  {
    nBytes = 0;
    return nullptr;
  }
  return std::shared_ptr<const char>(m_pBlock, m_pText);
}

void CDiffFile::AdoptText(const CDiffFile& other)
{
  m_pBlock = other.m_pBlock;
  m_pText = other.m_pText;
  m_nBytes = other.m_nBytes;
  // The room after the text stays other's to hand out.
  m_nTextCapacity = other.m_nBytes;
  m_nSpareUsed = 0;
  m_pLines = other.m_pLines;
  m_bLastLineEnded = other.m_bLastLineEnded;
  m_bLinesElsewhere = other.m_bLinesElsewhere;
  m_cache.Clear(static_cast<size_t>(GetLineCount()));
}

// --- display texts ----------------------------------------------------------------

void CDiffFile::ExpandTabs(unsigned short nTabSize)
{
  m_nTabSize = nTabSize;
  m_cache.Clear(static_cast<size_t>(GetLineCount()));
  FindLongLines();
}

// A line is cut when its display text is longer than the limit. A character
// shows as one column, a tab as up to the tab size: only lines with that
// many bytes can be too long, and only those are looked at.
void CDiffFile::FindLongLines()
{
  m_bHasLongLine = false;
  if (!m_bCutForDisplay)
    return;
  const size_t nLimit = static_cast<size_t>(m_nMaxLineLength);
  const size_t nWidest = std::max<size_t>(m_nTabSize, 1);
  if (m_pLines->nLongest * nWidest <= nLimit)
    return;
  for (int i = 0; i < GetLineCount() && !m_bHasLongLine; ++i)
  {
    if (static_cast<size_t>(m_pLines->aLength[static_cast<size_t>(i)]) * nWidest > nLimit)
      m_bHasLongLine = ShownLength(i, nLimit) > nLimit;
  }
}

// The columns of the line's display text before any cut, counted until
// they pass nEnough.
size_t CDiffFile::ShownLength(int nLine, size_t nEnough) const
{
  size_t nLength = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(GetLineData(nLine, nLength));
  const unsigned char* const pEnd = p + nLength;
  size_t nColumn = 0;
  while (p < pEnd && nColumn <= nEnough)
  {
    size_t nUsed = 1;
    const uint32_t c = CUtf8::Decode(p, pEnd, m_bStrict, nUsed);
    p += nUsed;
    nColumn += (c == '\t' && m_nTabSize > 0) ? m_nTabSize - nColumn % m_nTabSize : 1;
  }
  return nColumn;
}

// The display text: tabs expanded to the next stop, a NUL shown as U+FFFD,
// cut after the limit when read for display. The text as read: whole, or up
// to its first NUL.
void CDiffFile::Widen(int nLine, TWiden eWiden, std::wstring& strOut) const
{
  size_t nLength = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(GetLineData(nLine, nLength));
  const uint8_t nFlags = m_pLines->aFlags[static_cast<size_t>(nLine)];
  if (eWiden == WIDEN_TO_NUL && (nFlags & CLineSplitter::LINE_HAS_NUL) != 0)
    nLength = static_cast<size_t>(static_cast<const unsigned char*>(std::memchr(p, 0, nLength)) - p);
  const bool bShown = eWiden == WIDEN_SHOWN;
  const size_t nLimit = bShown && m_bCutForDisplay ? static_cast<size_t>(m_nMaxLineLength) : SIZE_MAX;
  strOut.clear();
  const bool bTabsKept = (nFlags & CLineSplitter::LINE_HAS_TAB) == 0 || m_nTabSize == 0;
  const bool bPlain = (nFlags & CLineSplitter::LINE_NOT_ASCII) == 0 &&
                      (!bShown || ((nFlags & CLineSplitter::LINE_HAS_NUL) == 0 && bTabsKept));
  if (bPlain)
  {
    strOut.assign(p, p + std::min(nLength, nLimit));
    return;
  }
  strOut.reserve(std::min(nLength, nLimit));
  const unsigned char* const pEnd = p + nLength;
  size_t nColumn = 0;
  while (p < pEnd)
  {
    size_t nUsed = 1;
    const uint32_t c = CUtf8::Decode(p, pEnd, m_bStrict, nUsed);
    p += nUsed;
    if (bShown && c == '\t' && m_nTabSize > 0)
    {
      const size_t nCount = m_nTabSize - nColumn % m_nTabSize;
      const size_t nFits = std::min(nCount, nLimit - nColumn);
      strOut.append(nFits, L' ');
      nColumn += nFits;
      if (nFits < nCount)
        return;
      continue;
    }
    if (nColumn == nLimit)
      return;
    strOut += (bShown && c == 0) ? SHOWN_NUL : static_cast<wchar_t>(c);
    ++nColumn;
  }
}

const wchar_t* CDiffFile::CLineSource::GetText(int32_t nOffset, std::wstring& strScratch) const
{
  m_file.Widen(nOffset, m_eWiden, strScratch);
  return strScratch.c_str();
}

CString CDiffFile::CLineSource::GetString(int32_t nOffset) const
{
  const uint64_t nKey = static_cast<uint64_t>(static_cast<uint32_t>(nOffset)) * 2 + (m_eWiden == WIDEN_SHOWN ? 1 : 0);
  CString strText;
  if (m_file.m_cache.Find(nKey, strText))
    return strText;
  std::wstring strWide;
  m_file.Widen(nOffset, m_eWiden, strWide);
  m_file.m_cache.Keep(nKey, strWide);
  return CString(strWide.data(), strWide.size());
}

void CDiffFile::CheckLine(int nLine) const
{
  if (nLine < 0 || nLine >= GetLineCount())
    throw EArrayIndexOutOfRange(nLine);
}

CStringRef CDiffFile::GetLineText(int nLine, bool bDisplay) const
{
  CheckLine(nLine);
  return CStringRef(const_cast<TStringHolder*>(bDisplay ? &m_tShown : &m_tRead), nLine);
}

CString CDiffFile::GetLineString(int nLine) const
{
  CheckLine(nLine);
  std::wstring strWide;
  Widen(nLine, WIDEN_WHOLE, strWide);
  return CString(strWide.data(), strWide.size());
}

int CDiffFile::GetLineLength(int nLine) const
{
  CheckLine(nLine);
  size_t nLength = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(GetLineData(nLine, nLength));
  if ((m_pLines->aFlags[static_cast<size_t>(nLine)] & CLineSplitter::LINE_NOT_ASCII) == 0)
    return static_cast<int>(nLength);
  const unsigned char* const pEnd = p + nLength;
  int nChars = 0;
  for (size_t nUsed = 1; p < pEnd; p += nUsed, ++nChars)
    CUtf8::Decode(p, pEnd, m_bStrict, nUsed);
  return nChars;
}

bool CDiffFile::GetPlainCounts(int nLine, size_t& nNonSpace, size_t& nLeast) const
{
  CheckLine(nLine);
  if ((m_pLines->aFlags[static_cast<size_t>(nLine)] & (CLineSplitter::LINE_NOT_ASCII | CLineSplitter::LINE_HAS_NUL)) != 0)
    return false;
  size_t nLength = 0;
  const char* p = GetLineData(nLine, nLength);
  // As in FindLongLines: a line this short is never cut, whatever its tabs.
  if (m_bCutForDisplay && nLength * std::max<size_t>(m_nTabSize, 1) > static_cast<size_t>(m_nMaxLineLength))
    return false;
  nNonSpace = CLineBytes::NonSpaceCount(p, nLength);
  nLeast = nLength;
  return true;
}

// --- matching ---------------------------------------------------------------------

int CDiffFile::LinesEndedBefore(size_t nOffset) const
{
  const CLargePageVector<int32_t>& aStart = m_pLines->aStart;
  if (aStart.empty() || m_bLinesElsewhere)
    return 0;
  // Line i < last ends where line i + 1 starts.
  int nEnded = static_cast<int>(std::upper_bound(aStart.begin() + 1, aStart.end(), static_cast<int64_t>(nOffset),
                                                 [](int64_t n, int32_t s) { return n < s; }) -
                                (aStart.begin() + 1));
  if (nEnded == GetLineCount() - 1 && LastLineEnded() && m_pLines->nEnd <= nOffset)
    ++nEnded;
  return nEnded;
}

int CDiffFile::FirstLineAfterEndFrom(size_t nOffset) const
{
  const CLargePageVector<int32_t>& aStart = m_pLines->aStart;
  if (m_bLinesElsewhere)
    return GetLineCount();
  return static_cast<int>(std::lower_bound(aStart.begin(), aStart.end(), static_cast<int64_t>(nOffset) + 1,
                                           [](int32_t s, int64_t n) { return s < n; }) -
                          aStart.begin());
}

void CDiffFile::GenerateHash(bool bIgnoreWhitespace, bool bIgnoreCase)
{
  const size_t nLines = static_cast<size_t>(GetLineCount());
  const bool bExact = !bIgnoreWhitespace && !bIgnoreCase;
  const bool bWasExact = !m_bIgnoreWhitespace && !m_bIgnoreCase;
  m_bIgnoreWhitespace = bIgnoreWhitespace;
  m_bIgnoreCase = bIgnoreCase;
  m_pfnMatchEqual = CLineBytes::EqualUnder(bIgnoreWhitespace, bIgnoreCase);
  if (bExact)
  {
    if (!(bWasExact && HasHashes()))
    {
      m_bHashPending = true;
      m_bHashed = false;
      m_nHashedFrom = m_nHashedTo = 0;
    }
    return;
  }
  // Each normalised text is made in one scratch line, small enough to stay
  // in the cache, only to be hashed; a large file in shares of its lines,
  // each with a scratch line of its own.
  m_bHashPending = false;
  m_aHash.resize(nLines);
  const unsigned int nShares = LineShares(nLines);
  RunShares(nShares, [this, nLines, nShares](unsigned int nShare) {
    std::vector<char> aScratch(m_pLines->nLongest + 1);
    const size_t nEnd = nLines * (nShare + 1) / nShares;
    for (size_t i = nLines * nShare / nShares; i < nEnd; ++i)
      m_aHash[i] = m_pfnHash(aScratch.data(), Normalise(i, aScratch.data()));
  });
  m_bHashed = true;
}

void CDiffFile::HashRange(size_t nFrom, size_t nTo)
{
  const unsigned int nShares = LineShares(nTo - nFrom);
  RunShares(nShares, [this, nFrom, nTo, nShares](unsigned int nShare) {
    const size_t nEnd = nFrom + (nTo - nFrom) * (nShare + 1) / nShares;
    for (size_t i = nFrom + (nTo - nFrom) * nShare / nShares; i < nEnd; ++i)
      m_aHash[i] = m_pfnHash(m_pText + m_pLines->aStart[i], static_cast<size_t>(m_pLines->aLength[i]));
  });
}

void CDiffFile::MakeHashes(int nFrom, int nTo)
{
  if (!m_bHashPending)
    return;
  const size_t nLines = static_cast<size_t>(GetLineCount());
  m_aHash.resize(nLines);
  const size_t nFirst = static_cast<size_t>(std::max(nFrom, 0));
  const size_t nEnd = std::min(static_cast<size_t>(std::max(nTo, 0)), nLines);
  if (m_nHashedFrom == m_nHashedTo)
  {
    HashRange(nFirst, nEnd);
    m_nHashedFrom = nFirst;
    m_nHashedTo = nEnd;
  }
  else if (nFirst < m_nHashedFrom || nEnd > m_nHashedTo)
  {
    HashRange(0, nLines);
    m_nHashedFrom = 0;
    m_nHashedTo = nLines;
  }
  if (m_nHashedFrom == 0 && m_nHashedTo == nLines)
  {
    m_bHashPending = false;
    m_bHashed = true;
  }
}

void CDiffFile::DropExactHashes()
{
  if (m_bIgnoreWhitespace || m_bIgnoreCase)
    return;
  CLargePageVector<uint64_t>().swap(m_aHash);
  m_bHashPending = true;
  m_bHashed = false;
  m_nHashedFrom = m_nHashedTo = 0;
}

uint64_t CDiffFile::GetLineHash(int nLine) const
{
  const size_t i = static_cast<size_t>(nLine);
  if (m_bHashPending && (i < m_nHashedFrom || i >= m_nHashedTo))
    const_cast<CDiffFile*>(this)->MakeHashes(0, GetLineCount());
  return m_aHash[i];
}

size_t CDiffFile::Normalise(size_t nLine, char* pOut) const
{
  return CLineBytes::Normalise(m_pText + m_pLines->aStart[nLine], static_cast<size_t>(m_pLines->aLength[nLine]),
                               m_bIgnoreWhitespace, m_bIgnoreCase, pOut);
}

const char* CDiffFile::GetMatchText(int nLine, size_t& nLength) const
{
  if (m_pfnMatchEqual == nullptr)
    return GetLineData(nLine, nLength);
  m_aMatchScratch.resize(m_pLines->nLongest + 1);
  nLength = Normalise(static_cast<size_t>(nLine), m_aMatchScratch.data());
  return m_aMatchScratch.data();
}

} // namespace VCM
} // namespace KOLVEX
