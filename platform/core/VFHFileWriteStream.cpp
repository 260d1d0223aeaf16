/*
 * Gathers output in m_strPending and passes it to the file descriptor once 64 KiB or more wait, or
 * earlier on Flush, Sync or Close. Lines, and wide bytes that need converting, go through
 * AppendText for their line ends and then AppendEncoded for the target encoding; other bytes are
 * queued as they come. Open and Discard report failure by returning false, the writing and closing
 * methods by throwing.
 */
#include "VFHFileWriteStream.h"

#include "VFHEncodingError.h"
#include "VFHFileError.h"
#include "VFHTextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace KOLVEX {
namespace VFH {

namespace {

// Large enough that a list of many rows costs few system calls.
const size_t FLUSH_SIZE = 64 * 1024;
} // namespace

CFileWriteStream::CFileWriteStream()
  : m_nFile(-1), m_nFlags(OPEN_BINARY), m_bRegular(false), m_nDevice(0), m_nInode(0), m_nFrom(encUTF8),
    m_nTo(encUTF8), m_nMark(bomNone), m_bStrict(false), m_bLastCR(false)
{
}

CFileWriteStream::~CFileWriteStream()
{
  // Pending bytes are not written here; a caller that needs them, or the error, calls Close first.
  if (m_nFile >= 0)
    ::close(m_nFile);
}

bool CFileWriteStream::Open(const VCM::CString& strPath, unsigned int nFlags, unsigned int)
{
  if (m_nFile >= 0)
    return false;
  const bool bNew = (nFlags & OPEN_NEW) != 0;
  // The exclusive open fails with EEXIST when the name is taken, even by a link;
  // CFileReplacer::Begin reads that errno to try another name.
  const int nFile = ::open(strPath.ToUTF8String().c_str(),
                           O_WRONLY | O_CREAT | O_CLOEXEC | (bNew ? O_EXCL | O_NOFOLLOW : O_TRUNC), bNew ? 0600 : 0666);
  if (nFile < 0)
    return false;
  struct stat tInfo;
  m_bRegular = ::fstat(nFile, &tInfo) == 0 && S_ISREG(tInfo.st_mode);
  m_nDevice = m_bRegular ? tInfo.st_dev : 0;
  m_nInode = m_bRegular ? tInfo.st_ino : 0;
  m_nFile = nFile;
  // AppendText compares the flags as a whole with OPEN_TEXT_CRLF, so the OPEN_NEW bit must not
  // stay in them.
  m_nFlags = nFlags & ~static_cast<unsigned int>(OPEN_NEW);
  m_bLastCR = false;
  m_strPath = strPath;
  m_strPending.clear();
  m_strWidePart.clear();
  return true;
}

void CFileWriteStream::SetEncoding(TEncoding nFrom, TEncoding nTo)
{
  m_nFrom = nFrom;
  m_nTo = nTo;
}

void CFileWriteStream::SetByteOrderMark(TByteOrderMark nMark)
{
  m_nMark = nMark;
  // Open empties the pending bytes, so the mark has to be set after it and before any text.
  m_strPending += CTextCodec::MarkBytes(nMark);
}

bool CFileWriteStream::ConvertsWideBytes() const
{
  return m_nFrom == encWide && m_nTo != encWide && m_nTo != encBinary;
}

void CFileWriteStream::AppendText(const wchar_t* pszText, size_t nLength)
{
  if (m_nFlags != OPEN_TEXT_CRLF || m_nTo == encWide)
  {
    AppendEncoded(pszText, nLength);
    return;
  }
  std::wstring strText;
  strText.reserve(nLength + nLength / 16);
  for (size_t i = 0; i < nLength; ++i)
  {
    // A CR that ended the previous call counts too: "a\r" followed by "\n" stays one CR LF, while
    // "a\nb" becomes "a\r\nb".
    if (pszText[i] == L'\n' && !m_bLastCR)
      strText += L'\r';
    strText += pszText[i];
    m_bLastCR = pszText[i] == L'\r';
  }
  AppendEncoded(strText.data(), strText.size());
}

void CFileWriteStream::AppendEncoded(const wchar_t* pszText, size_t nLength)
{
  if (m_nTo == encWide)
  {
    m_strPending.append(reinterpret_cast<const char*>(pszText), nLength * sizeof(wchar_t));
    return;
  }
  if (m_bStrict)
  {
    // The whole text is checked before any of it is queued, so a rejected one adds no bytes.
    const size_t nBad = CTextCodec::FirstUnencodable(pszText, nLength, m_nTo);
    if (nBad < nLength)
      throw EEncodingError(pszText[nBad], m_nTo);
  }
  CTextCodec::Encode(pszText, nLength, m_nTo, m_strPending, m_nMark == bomUTF16BE);
}

void CFileWriteStream::WriteLine(const wchar_t* pszText, size_t nLength, bool bEndLine)
{
  if (m_nFile < 0)
    throw EFileError(EBADF);
  AppendText(pszText, nLength);
  if (bEndLine)
    AppendText(L"\n", 1);
  if (m_strPending.size() >= FLUSH_SIZE)
    Flush();
}

void CFileWriteStream::Write(const void* pData, size_t nSize)
{
  if (m_nFile < 0)
    throw EFileError(EBADF);
  if (ConvertsWideBytes())
    AppendWideBytes(static_cast<const char*>(pData), nSize);
  else
    m_strPending.append(static_cast<const char*>(pData), nSize);
  if (m_strPending.size() >= FLUSH_SIZE)
    Flush();
}

// A block may end inside a character: its first bytes wait for the next.
void CFileWriteStream::AppendWideBytes(const char* pData, size_t nSize)
{
  m_strWidePart.append(pData, nSize);
  // With a four-byte wchar_t, six waiting bytes give one character and leave two.
  const size_t nChars = m_strWidePart.size() / sizeof(wchar_t);
  std::wstring strText(nChars, L'\0');
  m_strWidePart.copy(reinterpret_cast<char*>(&strText[0]), nChars * sizeof(wchar_t));
  m_strWidePart.erase(0, nChars * sizeof(wchar_t));
  AppendText(strText.data(), strText.size());
}

void CFileWriteStream::Flush()
{
  size_t nDone = 0;
  while (nDone < m_strPending.size())
  {
    const ssize_t nWritten = ::write(m_nFile, m_strPending.data() + nDone, m_strPending.size() - nDone);
    if (nWritten < 0 && errno == EINTR)
      continue;
    if (nWritten <= 0)
    {
      const int nError = nWritten < 0 ? errno : ENOSPC;
      // Bytes already written leave the buffer, so a later Flush does not repeat them.
      m_strPending.erase(0, nDone);
      throw EFileError(nError);
    }
    nDone += static_cast<size_t>(nWritten);
  }
  m_strPending.clear();
}

void CFileWriteStream::Sync()
{
  if (m_nFile < 0)
    throw EFileError(EBADF);
  Flush();
  if (::fsync(m_nFile) != 0)
    throw EFileError(errno);
}

// The descriptor is released whether or not the last bytes got out.
void CFileWriteStream::Close()
{
  if (m_nFile < 0)
    return;
  int nError = 0;
  try
  {
    Flush();
  }
  catch (const EFileError& e)
  {
    nError = e.GetErrno();
  }
  // The close call stands first in the condition so that it runs even after a failed flush, whose
  // error is then the one reported.
  if (::close(m_nFile) != 0 && nError == 0)
    nError = errno;
  m_nFile = -1;
  m_strPending.clear();
  if (nError != 0)
    throw EFileError(nError);
}

bool CFileWriteStream::Discard()
{
  if (m_nFile >= 0)
  {
    ::close(m_nFile);
    m_nFile = -1;
  }
  m_strPending.clear();
  if (!m_bRegular)
    return false;
  m_bRegular = false;
  const std::string strPath = m_strPath.ToUTF8String();
  struct stat tInfo;
  // A path that by now names another file, or a link, is left alone. Path, device and inode
  // outlast Close, so a closed file can still be discarded.
  if (::lstat(strPath.c_str(), &tInfo) != 0 || !S_ISREG(tInfo.st_mode) || tInfo.st_dev != m_nDevice ||
      tInfo.st_ino != m_nInode)
    return false;
  return ::unlink(strPath.c_str()) == 0;
}

} // namespace VFH
} // namespace KOLVEX
