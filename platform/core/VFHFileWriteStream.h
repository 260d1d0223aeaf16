#pragma once
// A file opened for writing. Text lines arrive as wide characters and are
// written in the target encoding of SetEncoding; bytes are buffered and
// handed to the system in large writes. Write and close failures (a full
// disk, a size limit, a failed final flush) throw EFileError: a caller that
// ignored them would leave a truncated file behind believing it complete.

#include "VFHEncoding.h"
#include "VFHWriteStream.h"
#include "VCMString.h"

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
  // its file type's encoding), the dump of a binary file with 1 (wide
  // characters in and on disk: SetEncoding(2, 2)), a node's list exported
  // as comma-separated values with 5, and a temporary copy written as its
  // bytes come with 64. What is written is always what the
  // encodings say; the flags name the use.
  enum TOpenFlags : unsigned int
  {
    OPEN_BINARY = 0,
    OPEN_DUMP = 1,
    OPEN_LIST_EXPORT = 5,
    OPEN_TEXT = 9,
    OPEN_COPY = 64,
    OPEN_TEXT_ENCODED = 4097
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
  // Writes nLength characters of the text, then LF when bEndLine is set.
  void WriteLine(const wchar_t* pszText, size_t nLength, bool bEndLine);
  // Bytes as they are, except from the internal wide form to a text
  // encoding: then they are wchar_t units, converted like WriteLine's.
  void Write(const void* pData, size_t nSize);
  void Close();
  // Closes without reporting and removes the file, but only when the path
  // still names the regular file this stream created or emptied: a device,
  // or a file put in its place meanwhile, is never removed. For a write
  // that failed part-way.
  bool Discard();

private:
  void Flush();
  void AppendText(const wchar_t* pszText, size_t nLength);
  bool ConvertsWideBytes() const;
  void AppendWideBytes(const char* pData, size_t nSize);

  int m_nFile;
  VCM::CString m_strPath;
  bool m_bRegular;
  dev_t m_nDevice;
  ino_t m_nInode;
  TEncoding m_nFrom;
  TEncoding m_nTo;
  std::string m_strPending;
  // The bytes of a wide character a Write left unfinished.
  std::string m_strWidePart;
};

} // namespace VFH
} // namespace KOLVEX
