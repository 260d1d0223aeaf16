#include "VCMDiffFile.h"

#include "KVXArrayIndexOutOfRange.h"
#include "VFHReadStream.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <new>

namespace KOLVEX {
namespace VCM {

namespace {

// Line offsets are 32-bit (CStringRef's offset): a text stops there.
const size_t MAX_TEXT_CHARS = static_cast<size_t>(INT32_MAX);
const size_t FIRST_CAPACITY = 4096;
const unsigned int MAX_READ_BYTES = 1u << 30;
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

} // namespace

CDiffFile::CDiffFile(int nMaxLines, int nMaxLineLength, THashFunction pfnHash)
  : m_nMaxLines(nMaxLines),
    m_nMaxLineLength(nMaxLineLength),
    m_pfnHash(pfnHash != nullptr ? pfnHash : &CDiffFile::DefaultHash),
    m_pText(nullptr),
    m_nTextCapacity(0),
    m_tText{nullptr},
    m_nSpecialLines(0),
    m_tDisplay{nullptr},
    m_nTabSize(0),
    m_bDisplayIsText(true),
    m_bCutForDisplay(false),
    m_bMatchIsText(true),
    m_bHasLongLine(false),
    m_bHasTooManyLines(false)
{
}

CDiffFile::~CDiffFile()
{
  std::free(m_pText);
}

uint64_t CDiffFile::DefaultHash(const wchar_t* pText, size_t nLength)
{
  uint64_t h = 0x243f6a8885a308d3ULL ^ (nLength * 0x9e3779b97f4a7c15ULL);
  size_t k = 0;
  for (; k + 2 <= nLength; k += 2)
  {
    uint64_t v = static_cast<uint32_t>(pText[k]) | (static_cast<uint64_t>(static_cast<uint32_t>(pText[k + 1])) << 32);
    h = (h ^ v) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
  }
  if (k < nLength)
    h = (h ^ static_cast<uint32_t>(pText[k])) * 0x9e3779b97f4a7c15ULL;
  return Mix(h);
}

bool CDiffFile::IsWhiteSpace(wchar_t c)
{
  if (c >= 0 && c < 128)
    return c == L' ' || (c >= L'\t' && c <= L'\r');
  return std::iswspace(static_cast<wint_t>(c)) != 0;
}

void CDiffFile::Clear()
{
  m_arrLines.RemoveAll(false);
  m_aStart.clear();
  m_aLength.clear();
  m_aLineFlags.clear();
  m_nSpecialLines = 0;
  m_aDisplay.clear();
  m_tDisplay.m_pszText = nullptr;
  m_bDisplayIsText = true;
  m_aHash.clear();
  m_pMatch.reset();
  m_aMatchStart.clear();
  m_aMatchLength.clear();
  m_bMatchIsText = true;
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
  SplitLines(nChars);
  m_nTabSize = 0;
  BuildDisplayTexts();
}

// Reads bytes straight into the character block, so a stream may split a
// character across reads; a last partial character is dropped.
size_t CDiffFile::ReadAll(VFH::CReadStream* pStream)
{
  size_t nBytes = 0;
  size_t nHint = pStream->GetLengthHint() / sizeof(wchar_t) + 2;
  if (nHint > m_nTextCapacity && nHint <= MAX_TEXT_CHARS)
    GrowText(nHint);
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
      GrowText(nCapacity < MAX_TEXT_CHARS + 1 ? nCapacity : MAX_TEXT_CHARS + 1);
      nRoom = (m_nTextCapacity - 1) * sizeof(wchar_t);
    }
    size_t nAsk = nRoom - nBytes;
    if (nAsk > MAX_READ_BYTES)
      nAsk = MAX_READ_BYTES;
    unsigned int nGot = pStream->Read(reinterpret_cast<char*>(m_pText) + nBytes, static_cast<unsigned int>(nAsk), false);
    if (nGot == 0)
      break;
    nBytes += nGot;
  }
  return nBytes / sizeof(wchar_t);
}

void CDiffFile::GrowText(size_t nCapacity)
{
  void* pGrown = std::realloc(m_pText, nCapacity * sizeof(wchar_t));
  if (pGrown == nullptr)
    throw std::bad_alloc();
  m_pText = static_cast<wchar_t*>(pGrown);
  m_nTextCapacity = nCapacity;
}

void CDiffFile::SplitLines(size_t nChars)
{
  wchar_t* p = m_pText;
  size_t nStart = 0;
  uint8_t nFlags = 0;
  for (size_t k = 0; k < nChars; ++k)
  {
    wchar_t c = p[k];
    if (static_cast<uint32_t>(c) > static_cast<uint32_t>(L'\r'))
      continue;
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
      size_t nLength = k - nStart;
      if (nLength > 0 && p[k - 1] == L'\r')
      {
        --nLength;
        p[k - 1] = L'\0';
      }
      p[k] = L'\0';
      if (!AddLine(nStart, nLength, nFlags))
        return;
      nStart = k + 1;
      nFlags = 0;
    }
  }
  if (nStart < nChars)
    AddLine(nStart, nChars - nStart, nFlags);
}

bool CDiffFile::AddLine(size_t nStart, size_t nLength, uint8_t nFlags)
{
  if (m_bCutForDisplay && m_arrLines.GetSize() >= m_nMaxLines)
  {
    m_bHasTooManyLines = true;
    return false;
  }
  m_aStart.push_back(static_cast<int32_t>(nStart));
  m_aLength.push_back(static_cast<int32_t>(nLength));
  m_aLineFlags.push_back(nFlags);
  m_arrLines.Add(CStringRef(&m_tText, static_cast<int32_t>(nStart)));
  if (nFlags != 0 || (m_bCutForDisplay && nLength > static_cast<size_t>(m_nMaxLineLength)))
    ++m_nSpecialLines;
  return true;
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

void CDiffFile::AppendDisplayCopy(int nLine)
{
  const wchar_t* p = m_pText + m_aStart[static_cast<size_t>(nLine)];
  size_t nLength = static_cast<size_t>(m_aLength[static_cast<size_t>(nLine)]);
  size_t nLimit = m_bCutForDisplay ? static_cast<size_t>(m_nMaxLineLength) : SIZE_MAX;
  size_t nColumn = 0;
  bool bCut = false;
  for (size_t k = 0; k < nLength && !bCut; ++k)
  {
    wchar_t c = p[k];
    size_t nCount = 1;
    if (c == L'\t' && m_nTabSize > 0)
    {
      nCount = m_nTabSize - nColumn % m_nTabSize;
      c = L' ';
    }
    else if (c == L'\0')
    {
      c = DISPLAY_NUL;
    }
    for (size_t n = 0; n < nCount; ++n)
    {
      if (nColumn == nLimit)
      {
        bCut = true;
        break;
      }
      m_aDisplay.push_back(c);
      ++nColumn;
    }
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
  m_aHash.resize(nLines);
  m_pMatch.reset();
  m_aMatchStart.clear();
  m_aMatchLength.clear();
  m_bMatchIsText = !bIgnoreWhitespace && !bIgnoreCase;
  if (m_bMatchIsText)
  {
    for (size_t i = 0; i < nLines; ++i)
      m_aHash[i] = m_pfnHash(m_pText + m_aStart[i], static_cast<size_t>(m_aLength[i]));
    return;
  }

  // Normalised texts are never longer than the texts as read: one block of
  // their summed length holds them all.
  size_t nTotal = 0;
  for (size_t i = 0; i < nLines; ++i)
    nTotal += static_cast<size_t>(m_aLength[i]);
  m_pMatch.reset(new wchar_t[nTotal + 1]);
  m_aMatchStart.resize(nLines);
  m_aMatchLength.resize(nLines);
  wchar_t* pOut = m_pMatch.get();
  for (size_t i = 0; i < nLines; ++i)
  {
    wchar_t* pFrom = pOut;
    const wchar_t* p = m_pText + m_aStart[i];
    const wchar_t* pEnd = p + m_aLength[i];
    for (; p < pEnd; ++p)
    {
      wchar_t c = *p;
      if (bIgnoreWhitespace && IsWhiteSpace(c))
        continue;
      *pOut++ = bIgnoreCase ? FoldCase(c) : c;
    }
    m_aMatchStart[i] = static_cast<int32_t>(pFrom - m_pMatch.get());
    m_aMatchLength[i] = static_cast<int32_t>(pOut - pFrom);
    m_aHash[i] = m_pfnHash(pFrom, static_cast<size_t>(pOut - pFrom));
  }
}

const wchar_t* CDiffFile::GetMatchText(int nLine, size_t& nLength) const
{
  size_t i = static_cast<size_t>(nLine);
  if (m_bMatchIsText)
  {
    nLength = static_cast<size_t>(m_aLength[i]);
    return m_pText + m_aStart[i];
  }
  nLength = static_cast<size_t>(m_aMatchLength[i]);
  return m_pMatch.get() + m_aMatchStart[i];
}

} // namespace VCM
} // namespace KOLVEX
