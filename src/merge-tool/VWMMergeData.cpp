#include "VWMMergeData.h"

#include "VCMLargePages.h"
#include "VFHReadStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWM {

using VCM::CDiffFile;
using VCM::CString;
using VCM::TMergeChunk;

namespace {

// A character above U+00FF starts with a byte of 0xC4 or more in the texts
// as read (UTF-8, or the wider form of wide text): such a text cannot be
// written as ISO 8859-1.
bool HasCharAboveLatin1(const CDiffFile& file)
{
  for (int i = 0; i < file.GetLineCount(); ++i)
  {
    if (!file.IsLineNotAscii(i))
      continue;
    size_t nLength = 0;
    const unsigned char* pText = reinterpret_cast<const unsigned char*>(file.GetLineData(i, nLength));
    if (std::find_if(pText, pText + nLength, [](unsigned char c) { return c >= 0xC4; }) != pText + nLength)
      return true;
  }
  return false;
}

// The bytes of a text's lines with a line end each: what the merged text
// takes about, to be held without growing.
size_t TextBytesOf(const CDiffFile& file)
{
  size_t nBytes = 0;
  for (int i = 0; i < file.GetLineCount(); ++i)
  {
    size_t nLength = 0;
    file.GetLineData(i, nLength);
    nBytes += nLength + 1;
  }
  return nBytes;
}

bool HasLineBreak(const CDiffFile& file)
{
  return file.GetLineCount() > 1 || file.HasFinalLineBreak();
}

} // namespace

CMergeData::CMergeData()
  : m_bPopulated(false), m_nResultEncoding(VFH::encSystem), m_bResultLF(false), m_bHasResultText(false)
{
}

CMergeData::~CMergeData() {}

void CMergeData::Init(VFH::CReadStream* pBase, VFH::CReadStream* pFile1, VFH::CReadStream* pFile2)
{
  VFH::CReadStream empty;
  VFH::CReadStream* apStreams[3] = {pBase != nullptr ? pBase : &empty, pFile1 != nullptr ? pFile1 : &empty,
                                    pFile2 != nullptr ? pFile2 : &empty};
  // A version opened from the file another was read from is not read again:
  // it takes that one's text, and that stream answers for it. Told before
  // anything is read, while every stream is at its first byte.
  int anSourceOf[3] = {0, 1, 2};
  for (int k = 1; k < 3; ++k)
  {
    for (int j = 0; j < k && anSourceOf[k] == k; ++j)
    {
      if (apStreams[k]->IsSameSourceAs(*apStreams[j]))
        anSourceOf[k] = anSourceOf[j];
    }
  }
  // The files are mostly the base's lines: those are read from the base's
  // text, and the room after it holds the files' other lines. A file with
  // the base's bytes is compared as it is read and kept not at all.
  size_t nRoom = 0;
  for (int k = 1; k < 3; ++k)
    nRoom += anSourceOf[k] == k ? apStreams[k]->GetLengthHint() : 0;
  m_oBase.SetSpareRoom(nRoom);
  m_oBase.ReadFileData(apStreams[0], false);
  CDiffFile* apFiles[3] = {&m_oBase, &m_oFile1, &m_oFile2};
  for (int k = 1; k < 3; ++k)
  {
    if (anSourceOf[k] == k || !apFiles[k]->ReadSameAs(*apFiles[anSourceOf[k]]))
    {
      anSourceOf[k] = k;
      apFiles[k]->ReadFileDataLike(apStreams[k], m_oBase);
    }
  }
  // Equal versions hold one text: a file taken over unchanged costs nothing.
  m_oFile1.ShareTextOf(m_oBase);
  if (!m_oFile2.ShareTextOf(m_oBase))
    m_oFile2.ShareTextOf(m_oFile1);
  VFH::CReadStream* apAnswering[3] = {apStreams[0], apStreams[anSourceOf[1]], apStreams[anSourceOf[2]]};
  SetResultKind(apAnswering);
}

// Each property on its own: when file 2 agrees with the base the result
// takes file 1's, else file 2's. A text without a line break has no kind of
// line end and counts as the base's. ISO 8859-1 is kept only when no text
// in another encoding holds a character it cannot write.
void CMergeData::SetResultKind(VFH::CReadStream* apStreams[3])
{
  const VFH::TEncoding nBase = apStreams[0]->GetEncoding();
  const VFH::TEncoding nFile1 = apStreams[1]->GetEncoding();
  const VFH::TEncoding nFile2 = apStreams[2]->GetEncoding();
  m_nResultEncoding = nFile2 == nBase ? nFile1 : nFile2;
  if (m_nResultEncoding == VFH::encLatin1)
  {
    const CDiffFile* apFiles[3] = {&m_oBase, &m_oFile1, &m_oFile2};
    const VFH::TEncoding anEncodings[3] = {nBase, nFile1, nFile2};
    for (int k = 0; k < 3; ++k)
    {
      if (anEncodings[k] != VFH::encLatin1 && HasCharAboveLatin1(*apFiles[k]))
        m_nResultEncoding = VFH::encUTF8;
    }
  }

  const bool bBaseLF = apStreams[0]->IsLFOnly();
  const bool bFile1LF = HasLineBreak(m_oFile1) ? apStreams[1]->IsLFOnly() : bBaseLF;
  const bool bFile2LF = HasLineBreak(m_oFile2) ? apStreams[2]->IsLFOnly() : bBaseLF;
  m_bResultLF = bFile2LF == bBaseLF ? bFile1LF : bFile2LF;
}

void CMergeData::GenerateMergeChunks(bool bIgnoreWhitespace, bool bIgnoreCase)
{
  m_oBase.GenerateHash(bIgnoreWhitespace, bIgnoreCase);
  m_oFile1.GenerateHash(bIgnoreWhitespace, bIgnoreCase);
  m_oFile2.GenerateHash(bIgnoreWhitespace, bIgnoreCase);
  DoMerge(m_oBase, m_oFile1, m_oFile2, false);
  m_mapModifiedLines.RemoveAll(true);
  // Let go of the room too: a kept million-line text is tens of megabytes.
  std::string().swap(m_strResultText);
  m_bHasResultText = false;
}

bool CMergeData::HasConflict() const
{
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    if (m_arrMergeChunks[i].tStatus == VCM::eMergeConflict)
      return true;
  }
  return false;
}

void CMergeData::SetResultText(std::string strBytes)
{
  m_strResultText = std::move(strBytes);
  m_bHasResultText = true;
}

// --- the first merged text ------------------------------------------------------

bool CMergeData::IsLineEnded(const CDiffFile& file, int nLine) const
{
  return nLine + 1 < file.GetLineCount() || file.HasFinalLineBreak();
}

// The version whose lines the chunk shows first, and which of them; null
// lines (a conflict) come from no version.
const CDiffFile& CMergeData::SupplierOf(const TMergeChunk& chunk, int& nStart, int& nCount) const
{
  switch (chunk.tStatus)
  {
  case VCM::eMergeBase:
    nStart = chunk.nBaseStart;
    nCount = chunk.nBaseCount;
    return m_oBase;
  case VCM::eMergeFile1:
    nStart = chunk.nFile1Start;
    nCount = chunk.nFile1Count;
    return m_oFile1;
  case VCM::eMergeUnchanged:
  case VCM::eMergeFile2:
  case VCM::eMergeFile1And2:
    nStart = chunk.nFile2Start;
    nCount = chunk.nFile2Count;
    return m_oFile2;
  case VCM::eMergeConflict:
    break;
  }
  nStart = 0;
  nCount = chunk.tStatus == VCM::eMergeConflict ? std::max(chunk.nFile1Count, chunk.nFile2Count) : 0;
  return m_oBase;
}

// Whether the chunk's last line had a line break after it in its version; a
// conflict's when either side's had.
bool CMergeData::EndsWithBreak(const TMergeChunk& chunk) const
{
  if (chunk.tStatus == VCM::eMergeConflict)
  {
    return (chunk.nFile1Count > 0 && IsLineEnded(m_oFile1, chunk.nFile1Start + chunk.nFile1Count - 1)) ||
           (chunk.nFile2Count > 0 && IsLineEnded(m_oFile2, chunk.nFile2Start + chunk.nFile2Count - 1));
  }
  int nStart = 0;
  int nCount = 0;
  const CDiffFile& file = SupplierOf(chunk, nStart, nCount);
  return nCount > 0 && IsLineEnded(file, nStart + nCount - 1);
}

// Lines are taken whole: a NUL inside one is kept.
template <class F>
bool CMergeData::WalkResult(F fnLine)
{
  int nLines = 0;
  int nLast = -1;
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    TMergeChunk& chunk = m_arrMergeChunks[i];
    int nStart = 0;
    int nCount = 0;
    const CDiffFile& file = SupplierOf(chunk, nStart, nCount);
    chunk.nMergeStart = nLines;
    chunk.nMergeCount = nCount;
    const bool bEmpty = chunk.tStatus == VCM::eMergeConflict;
    for (int k = 0; k < nCount; ++k)
      fnLine(bEmpty ? nullptr : &file, nStart + k, nLines + k > 0);
    nLines += nCount;
    if (nCount > 0)
      nLast = i;
  }
  return nLast >= 0 && EndsWithBreak(m_arrMergeChunks[nLast]);
}

void CMergeData::BuildResultText(CString& strText)
{
  strText.clear();
  const size_t nBytes = TextBytesOf(m_oFile2);
  strText.reserve(nBytes + nBytes / 16);
  const wchar_t* pszEnd = m_bResultLF ? L"\n" : L"\r\n";
  const bool bEnded = WalkResult([&](const CDiffFile* pFile, int nLine, bool bAfterLine) {
    if (bAfterLine)
      strText += pszEnd;
    if (pFile != nullptr)
      strText += pFile->GetLineString(nLine);
  });
  if (bEnded)
    strText += pszEnd;
}

void CMergeData::BuildResultText(std::string& strText)
{
  strText.clear();
  strText.reserve(GetResultTextBound());
  // Written once from its start: a large text takes a fraction of the page
  // faults in large pages.
  VCM::AdviseLargePages(&strText[0], strText.capacity());
  WriteResultText([&strText](const char* pBytes, size_t nBytes) { strText.append(pBytes, nBytes); });
}

size_t CMergeData::GetResultTextBound() const
{
  const size_t nBytes = TextBytesOf(m_oFile2);
  return nBytes + nBytes / 16;
}

size_t CMergeData::GetResultTextSize()
{
  size_t nBytes = 0;
  WriteResultText([&nBytes](const char*, size_t nLength) { nBytes += nLength; });
  return nBytes;
}

void CMergeData::WriteResultText(const std::function<void(const char*, size_t)>& fnWrite)
{
  const char* pszEnd = m_bResultLF ? "\n" : "\r\n";
  const size_t nEndLength = m_bResultLF ? 1 : 2;
  // Lines that follow each other in a text with an LF between them are
  // handed on as one span of it: the merged text is mostly such runs.
  const char* pSpan = nullptr;
  const char* pSpanEnd = nullptr;
  const bool bEnded = WalkResult([&](const CDiffFile* pFile, int nLine, bool bAfterLine) {
    size_t nLength = 0;
    const char* pText = pFile != nullptr ? pFile->GetLineData(nLine, nLength) : nullptr;
    if (m_bResultLF && bAfterLine && pText != nullptr && pSpan != nullptr && pText == pSpanEnd + 1 && *pSpanEnd == '\n')
    {
      pSpanEnd = pText + nLength;
      return;
    }
    if (pSpan != nullptr)
      fnWrite(pSpan, static_cast<size_t>(pSpanEnd - pSpan));
    pSpan = nullptr;
    if (bAfterLine)
      fnWrite(pszEnd, nEndLength);
    if (pText != nullptr)
    {
      pSpan = pText;
      pSpanEnd = pText + nLength;
    }
  });
  if (pSpan != nullptr)
    fnWrite(pSpan, static_cast<size_t>(pSpanEnd - pSpan));
  if (bEnded)
    fnWrite(pszEnd, nEndLength);
}

// Every line of one version, in order, each from the chunk that shows it; a
// conflict's empty lines come from no version.
const CDiffFile* CMergeData::WholeVersion() const
{
  const CDiffFile* pWhole = nullptr;
  int nNext = 0;
  for (int i = 0; i < m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& chunk = m_arrMergeChunks[i];
    int nStart = 0;
    int nCount = 0;
    const CDiffFile& file = SupplierOf(chunk, nStart, nCount);
    if (nCount == 0)
      continue;
    if (chunk.tStatus == VCM::eMergeConflict || (pWhole != nullptr && pWhole != &file) || nStart != nNext)
      return nullptr;
    pWhole = &file;
    nNext = nStart + nCount;
  }
  return pWhole != nullptr && nNext == pWhole->GetLineCount() ? pWhole : nullptr;
}

// The text as read is the lines one after the other, each but an unended
// last one followed by the result's line end.
bool CMergeData::IsBytesOfLines(const CDiffFile& file, bool bLF)
{
  size_t nBytes = 0;
  const char* const pText = file.GetLinesBytes(nBytes);
  const char* const pEnd = pText + nBytes;
  const char* p = pText;
  const int nLines = file.GetLineCount();
  for (int i = 0; i < nLines; ++i)
  {
    size_t nLength = 0;
    if (file.GetLineData(i, nLength) != p || static_cast<size_t>(pEnd - p) < nLength)
      return false;
    p += nLength;
    if (i + 1 == nLines && !file.HasFinalLineBreak())
      break;
    if (!bLF && (pEnd - p < 2 || p[0] != '\r'))
      return false;
    p += bLF ? 0 : 1;
    if (p == pEnd || *p != '\n')
      return false;
    ++p;
  }
  return nBytes > 0 && p == pEnd;
}

void CMergeData::BuildResultText(CResultBytes& result)
{
  if (!ShareResultText(result))
    BuildResultText(result.Own());
}

bool CMergeData::ShareResultText(CResultBytes& result)
{
  const CDiffFile* pWhole = WholeVersion();
  if (pWhole == nullptr || !IsBytesOfLines(*pWhole, m_bResultLF))
    return false;
  size_t nBytes = 0;
  std::shared_ptr<const char> pBytes = pWhole->ShareLinesBytes(nBytes);
  if (!pBytes)
    return false;
  WalkResult([](const CDiffFile*, int, bool) {});
  result.Share(std::move(pBytes), nBytes);
  return true;
}

} // namespace VWM
} // namespace KOLVEX
