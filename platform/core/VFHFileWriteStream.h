#pragma once
// A file opened for writing. Text lines arrive as wide characters and are
// written in the target encoding of SetEncoding; bytes are buffered and
// handed to the system in large writes. Write and close failures (a full
// disk, a size limit, a failed final flush) throw EFileError: a caller that
// ignored them would leave a truncated file behind believing it complete.

#include "VCMString.h"
#include "VFHEncoding.h"
#include "VFHWriteStream.h"

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace KOLVEX {
namespace VFH {

class CFileWriteStream : public CWriteStream
{
public:
  // Open flags; each creates the file or empties an existing one. Binary
  // files are opened with 0, text files with 9 or 4097 (a file version in
  // its file type's encoding), a text whose lines end with CR LF with 5
  // (each LF of the text not already after a CR is written as CR LF), the
  // dump of a binary file with 1 (wide characters in and on disk:
  // SetEncoding(2, 2)), and a temporary copy written as its bytes come
  // with 64. What is written is always what the encodings say; the flags
  // name the use. OPEN_NEW, added to any of them, creates the file only
  // when nothing has that name yet (mode 0600), so that a temporary name
  // is never anyone else's file.
  enum TOpenFlags : unsigned int
  {
    OPEN_BINARY = 0,
    OPEN_DUMP = 1,
    OPEN_TEXT_CRLF = 5,
    OPEN_TEXT = 9,
    OPEN_COPY = 64,
    OPEN_TEXT_ENCODED = 4097,
    OPEN_NEW = 0x8000
  };

  CFileWriteStream();
  CFileWriteStream(const CFileWriteStream&) = delete;
  CFileWriteStream& operator=(const CFileWriteStream&) = delete;
  // Closes without reporting: a caller that cares calls Close first.
  ~CFileWriteStream() override;

  // False when the file cannot be opened; the stream then stays closed.
  bool Open(const VCM::CString& strPath, unsigned int nFlags, unsigned int nMode);
  bool IsOpen() const { return m_nFile >= 0; }
  // From the encoding of the text handed in to the encoding on disk. The
  // system encoding is UTF-8 whatever the locale, so that a file reads back
  // the same on every machine; no byte-order mark is written. The wide form
  // on disk keeps the wchar_t units as they are.
  void SetEncoding(TEncoding nFrom, TEncoding nTo);
  // Writes the mark before the first bytes, and UTF-16 in the byte order it
  // names; for a text read with one. Only before the first write.
  void SetByteOrderMark(TByteOrderMark nMark);
  // Strict: a character the target encoding cannot hold throws
  // EEncodingError instead of becoming a replacement, so a saved text is
  // never silently changed.
  void SetStrict(bool bStrict) { m_bStrict = bStrict; }
  // Writes nLength characters of the text, then LF when bEndLine is set.
  void WriteLine(const wchar_t* pszText, size_t nLength, bool bEndLine) override;
  // Bytes as they are, except from the internal wide form to a text
  // encoding: then they are wchar_t units, converted like WriteLine's.
  void Write(const void* pData, size_t nSize);
  void Close();
  // Hands everything written so far to the disk (and waits for it); throws
  // EFileError when the system cannot.
  void Sync();
  // Closes without reporting and removes the file, but only when the path
  // still names the regular file this stream created or emptied: a device,
  // or a file put in its place meanwhile, is never removed. For a write
  // that failed part-way.
  bool Discard();

private:
  void Flush();
  void AppendText(const wchar_t* pszText, size_t nLength);
  void AppendEncoded(const wchar_t* pszText, size_t nLength);
  bool ConvertsWideBytes() const;
  void AppendWideBytes(const char* pData, size_t nSize);

  int m_nFile;
  unsigned int m_nFlags;
  VCM::CString m_strPath;
  bool m_bRegular;
  dev_t m_nDevice;
  ino_t m_nInode;
  TEncoding m_nFrom;
  TEncoding m_nTo;
  TByteOrderMark m_nMark;
  bool m_bStrict;
  // The last character written was a CR (for the CR LF flags).
  bool m_bLastCR;
  std::string m_strPending;
  // The bytes of a wide character a Write left unfinished.
  std::string m_strWidePart;
};

} // namespace VFH
} // namespace KOLVEX
