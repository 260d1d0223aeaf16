#include "VFHFileReadStream.h"

#include "VFHReadException.h"
#include "VFHTextCodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <vector>

namespace KOLVEX {
namespace VFH {

CFileReadStream::CFileReadStream()
  : m_pFile(nullptr), m_nMode(OPEN_BINARY), m_nFound(encBinary), m_bSawLF(false),
    m_bSawCRLF(false), m_bLastCR(false), m_bUTF8(false), m_bDecoded(false),
    m_nDecodedPos(0)
{
}

CFileReadStream::~CFileReadStream()
{
  Close();
}

bool CFileReadStream::Open(const VCM::CString& strPath, unsigned int nMode)
{
  Close();
  FILE* pFile = ::fopen(strPath.ToUTF8String().c_str(), "rbe");
  if (pFile == nullptr)
    return false;
  // A directory opens on this system but reads nothing: it is no file.
  struct stat tInfo;
  if (::fstat(::fileno(pFile), &tInfo) != 0 || !S_ISREG(tInfo.st_mode))
  {
    ::fclose(pFile);
    return false;
  }
  m_pFile = pFile;
  m_strPath = strPath;
  m_nMode = nMode;
  return true;
}

void CFileReadStream::Close()
{
  if (m_pFile != nullptr)
    ::fclose(m_pFile);
  m_pFile = nullptr;
  m_bExpanded = false;
  m_strExpanded.clear();
  m_bUTF8 = false;
  m_bDecoded = false;
  m_strDecoded.clear();
  m_nDecodedPos = 0;
  m_bSawLF = false;
  m_bSawCRLF = false;
  m_bLastCR = false;
}

void CFileReadStream::SetEncoding(TEncoding nFrom, TEncoding nTo)
{
  CReadStream::SetEncoding(nFrom, nTo);
  m_nFound = nFrom;
}

bool CFileReadStream::ConvertsToWide() const
{
  return m_nMode != OPEN_BINARY && !IsRaw() && EncodingsConvert();
}

bool CFileReadStream::DeliversWide() const
{
  if (m_bUTF8 || IsRaw())
    return false;
  return ConvertsToWide() || (m_nMode != OPEN_BINARY && CReadStream::DeliversWide());
}

// Sized by the file, so a large one is read in one go and never copied to
// grow.
void CFileReadStream::ReadWhole(std::string& strBytes)
{
  const size_t nHint = GetLengthHint();
  strBytes.resize(nHint + 1);
  size_t nHave = 0;
  size_t nRead = 0;
  while ((nRead = ::fread(&strBytes[nHave], 1, strBytes.size() - nHave, m_pFile)) > 0)
  {
    nHave += nRead;
    if (nHave == strBytes.size())
      strBytes.resize(strBytes.size() * 2);
  }
  if (::ferror(m_pFile))
    throw EReadException(errno);
  strBytes.resize(nHave);
}

void CFileReadStream::Decode()
{
  std::string strBytes;
  ReadWhole(strBytes);
  m_nFound = CTextCodec::Resolve(strBytes, GetFromEncoding());
  const std::wstring strText = CTextCodec::Decode(strBytes, GetFromEncoding());
  NoteLineEnds(strText.data(), strText.size());
  NoteDecodedText(strBytes, m_nFound, strText);
  m_strDecoded.assign(reinterpret_cast<const char*>(strText.data()), strText.size() * sizeof(wchar_t));
  m_nDecodedPos = 0;
  m_bDecoded = true;
}

void CFileReadStream::ExpandOnce()
{
  if (m_pFile == nullptr || m_bExpanded || !ExpandsKeywords() || ::ftell(m_pFile) != 0)
    return;
  m_bExpanded = true;
  std::string strBytes;
  ReadWhole(strBytes);
  m_strExpanded = ExpandKeywords(strBytes);
  FILE* pMemory = m_strExpanded.empty() ? nullptr : ::fmemopen(&m_strExpanded[0], m_strExpanded.size(), "rb");
  if (pMemory == nullptr)
  {
    // Nothing to expand in an empty file; otherwise the bytes as they are.
    ::rewind(m_pFile);
    return;
  }
  ::fclose(m_pFile);
  m_pFile = pMemory;
}

unsigned int CFileReadStream::Read(void* pBuffer, unsigned int nSize, bool)
{
  ExpandOnce();
  if (m_pFile == nullptr || nSize == 0)
    return 0;
  if (!ConvertsToWide() || (m_bUTF8 && !m_bDecoded))
  {
    const size_t nRead = ::fread(pBuffer, 1, nSize, m_pFile);
    if (nRead == 0 && ::ferror(m_pFile))
      throw EReadException(errno);
    NoteLineEnds(static_cast<const char*>(pBuffer), nRead);
    return static_cast<unsigned int>(nRead);
  }
  if (!m_bDecoded)
    Decode();
  return DeliverDecoded(m_strDecoded, m_nDecodedPos, pBuffer, nSize);
}

size_t CFileReadStream::GetLengthHint() const
{
  if (m_pFile == nullptr)
    return 0;
  if (m_bDecoded)
    return m_strDecoded.size() - m_nDecodedPos;
  struct stat tInfo;
  const long nPos = ::ftell(m_pFile);
  if (::fstat(::fileno(m_pFile), &tInfo) != 0 || nPos < 0 || tInfo.st_size < nPos)
    return 0;
  return static_cast<size_t>(tInfo.st_size - nPos);
}

// Checked on the open files, not their paths: two paths may name one file,
// and a path may name another file since it was opened.
bool CFileReadStream::IsSameSourceAs(const CReadStream& other) const
{
  const CFileReadStream* pOther = dynamic_cast<const CFileReadStream*>(&other);
  if (pOther == nullptr || pOther == this || m_pFile == nullptr || pOther->m_pFile == nullptr ||
      m_nMode != pOther->m_nMode || GetFromEncoding() != pOther->GetFromEncoding() ||
      GetToEncoding() != pOther->GetToEncoding() || GetOptionBits() != pOther->GetOptionBits() ||
      IsTextMode() != pOther->IsTextMode() || m_bUTF8 || m_bDecoded || ::ftell(m_pFile) != 0)
    return false;
  struct stat tMine;
  struct stat tTheirs;
  if (::fstat(::fileno(m_pFile), &tMine) != 0 || ::fstat(::fileno(pOther->m_pFile), &tTheirs) != 0)
    return false;
  return tMine.st_dev == tTheirs.st_dev && tMine.st_ino == tTheirs.st_ino;
}

// Only the file's first bytes tell its mark, and a file read with
// automatic detection is read through once to tell its encoding.
bool CFileReadStream::DeliverUTF8()
{
  ExpandOnce();
  if (m_pFile == nullptr || !ConvertsToWide() || m_bDecoded || m_bUTF8 || ::ftell(m_pFile) != 0)
    return m_bUTF8;
  // The bytes read to tell are let go again and the file read anew: a reader
  // keeps the text it is given, and a second copy held here until the
  // stream closes would double what a large file costs.
  if (GetFromEncoding() == encAutoDetect)
  {
    size_t nMark = 0;
    const bool bUTF8 = ReadsAsUTF8(nMark);
    ::rewind(m_pFile);
    if (!bUTF8)
      return false;
    if (nMark > 0 && ::fseek(m_pFile, static_cast<long>(nMark), SEEK_SET) != 0)
      return false;
    m_bUTF8 = true;
    m_nFound = encUTF8;
    return true;
  }
  if (!CTextCodec::IsUTF8(std::string(), GetFromEncoding()))
    return false;
  char aMark[3];
  const size_t nRead = ::fread(aMark, 1, sizeof(aMark), m_pFile);
  if (CTextCodec::UTF8MarkLength(std::string(aMark, nRead)) == 0)
    ::rewind(m_pFile);
  m_bUTF8 = true;
  return true;
}

// Back to the first byte, delivering what the encodings and the option
// bits say again.
bool CFileReadStream::Finish()
{
  if (m_pFile == nullptr)
    return false;
  const bool bDone = ::fseek(m_pFile, 0, SEEK_SET) == 0;
  ::clearerr(m_pFile);
  m_nDecodedPos = 0;
  if (m_bUTF8 || IsRaw())
  {
    m_bUTF8 = false;
    m_bDecoded = false;
    m_strDecoded.clear();
  }
  return bDone;
}

// Whether automatic detection finds UTF-8, told a block at a time: a
// sequence cut by the end of a block is finished in the next. nMark: the
// bytes of a UTF-8 mark.
bool CFileReadStream::ReadsAsUTF8(size_t& nMark)
{
  const size_t BLOCK = size_t(1) << 20;
  // Each block is read after the bytes of a sequence the last one cut (at
  // most three), so only those are ever copied.
  const size_t MOST_CARRIED = 3;
  std::vector<char> aBuffer(MOST_CARRIED + BLOCK);
  size_t nCarried = 0;
  bool bFirst = true;
  for (;;)
  {
    const size_t nRead = ::fread(aBuffer.data() + nCarried, 1, BLOCK, m_pFile);
    const char* const pBytes = aBuffer.data();
    const size_t nHave = nCarried + nRead;
    if (bFirst && (nRead < BLOCK || nHave >= 3))
    {
      bFirst = false;
      // A mark decides, as it does for the whole text.
      const std::string strStart(pBytes, std::min<size_t>(nHave, 3));
      nMark = CTextCodec::UTF8MarkLength(strStart);
      if (nMark > 0 || strStart.compare(0, 2, "\xFF\xFE") == 0 || strStart.compare(0, 2, "\xFE\xFF") == 0)
        return CTextCodec::IsUTF8(strStart, encAutoDetect);
    }
    if (nRead == 0)
      return CTextCodec::IsValidUTF8(pBytes, nHave);
    const size_t nWhole = CTextCodec::WholeSequencesLength(pBytes, nHave);
    if (!CTextCodec::IsValidUTF8(pBytes, nWhole))
      return false;
    nCarried = nHave - nWhole;
    std::memmove(aBuffer.data(), pBytes + nWhole, nCarried);
  }
}

// Only whether a CR LF or a lone LF came matters, so the search stops at
// the first CR LF. A CR LF starts with a CR, rare in a text with LF line
// ends: the bytes are searched for CRs, and for one LF, not line by line.
void CFileReadStream::NoteLineEnds(const char* pBytes, size_t nCount)
{
  if (m_bSawCRLF || nCount == 0)
    return;
  const char* pEnd = pBytes + nCount;
  if (m_bLastCR && pBytes[0] == '\n')
  {
    m_bSawLF = true;
    m_bSawCRLF = true;
    return;
  }
  if (!m_bSawLF && std::memchr(pBytes, '\n', nCount) != nullptr)
    m_bSawLF = true;
  for (const char* p = pBytes; (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(pEnd - p)))) != nullptr; ++p)
  {
    if (p + 1 < pEnd && p[1] == '\n')
    {
      m_bSawCRLF = true;
      return;
    }
  }
  m_bLastCR = pEnd[-1] == '\r';
}

void CFileReadStream::NoteLineEnds(const wchar_t* pText, size_t nCount)
{
  if (m_bSawCRLF || nCount == 0)
    return;
  const wchar_t* pEnd = pText + nCount;
  for (const wchar_t* p = pText; (p = std::wmemchr(p, L'\n', static_cast<size_t>(pEnd - p))) != nullptr; ++p)
  {
    m_bSawLF = true;
    if (p > pText ? p[-1] == L'\r' : m_bLastCR)
    {
      m_bSawCRLF = true;
      return;
    }
  }
  m_bLastCR = pEnd[-1] == L'\r';
}

} // namespace VFH
} // namespace KOLVEX
