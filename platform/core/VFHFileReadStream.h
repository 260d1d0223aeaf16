#pragma once
// A file opened for reading. Binary files, streams without a conversion and
// streams reading raw (OPT_RAW) deliver the file's bytes unchanged; a text
// file whose encoding is turned into the internal wide form
// (SetEncoding(e, 2)) delivers the text as wchar_t units, decoded from e
// when the first bytes are asked for.

#include "VCMString.h"
#include "VFHEncoding.h"
#include "VFHReadStream.h"

#include <cstdio>
#include <string>

namespace KOLVEX {
namespace VFH {

class CFileReadStream : public CReadStream
{
public:
  // Open modes: binary files are opened with 0, text files with 9, a file
  // version read for display in its file type's encoding with 4097 and a
  // file the client wrote itself (a copy, a command's output, a dump) with
  // 4129. Every mode but 0 reads text; the encodings say how.
  enum TOpenMode : unsigned int
  {
    OPEN_BINARY = 0,
    OPEN_TEXT = 9,
    OPEN_TEXT_ENCODED = 4097,
    OPEN_TEXT_WRITTEN = 4129
  };

  CFileReadStream();
  ~CFileReadStream() override;
  CFileReadStream(const CFileReadStream&) = delete;
  CFileReadStream& operator=(const CFileReadStream&) = delete;

  // False when the file cannot be opened (or is no regular file); the
  // stream then stays closed and delivers nothing.
  bool Open(const VCM::CString& strPath, unsigned int nMode);
  bool IsOpen() const { return m_pFile != nullptr; }
  void Close();
  // Only before the first Read; a binary stream ignores it.
  void SetEncoding(TEncoding nFrom, TEncoding nTo) override;

  unsigned int Read(void* pBuffer, unsigned int nSize, bool bExact) override;
  size_t GetLengthHint() const override;
  // A text file read as UTF-8 (said so, the system's encoding, or found so)
  // delivers its bytes instead of wide characters, without a byte-order mark.
  bool DeliverUTF8() override;
  bool Finish() override;
  bool DeliversWide() const override;
  // Once read: the encoding decoded from, automatic detection resolved to
  // what it found (UTF-8, UTF-16 or ISO 8859-1; an empty file UTF-8), and
  // whether the text has a line break and none of them is CR LF.
  TEncoding GetEncoding() const override { return m_nFound; }
  bool IsLFOnly() const override { return m_bSawLF && !m_bSawCRLF; }
  // The same file (device and node), opened in the same mode with the same
  // encodings and options, and this stream still at its first byte.
  bool IsSameSourceAs(const CReadStream& other) const override;

  const VCM::CString& GetPath() const { return m_strPath; }
  unsigned int GetMode() const { return m_nMode; }

private:
  bool ConvertsToWide() const;
  void ReadWhole(std::string& strBytes);
  bool ReadsAsUTF8(size_t& nMark);
  void Decode();
  // Once, before the first byte: the stream reads the file's bytes with
  // their keywords expanded, from memory.
  void ExpandOnce();
  void NoteLineEnds(const char* pBytes, size_t nCount);
  void NoteLineEnds(const wchar_t* pText, size_t nCount);

  FILE* m_pFile;
  VCM::CString m_strPath;
  unsigned int m_nMode;
  TEncoding m_nFound;
  // The line ends delivered so far; the last unit delivered was a CR.
  bool m_bSawLF;
  bool m_bSawCRLF;
  bool m_bLastCR;
  // Delivering the file's UTF-8 bytes (DeliverUTF8).
  bool m_bUTF8;
  // The decoded text's bytes (or the UTF-8 bytes read to tell the encoding)
  // and how far they were delivered.
  bool m_bDecoded;
  std::string m_strDecoded;
  size_t m_nDecodedPos;
  bool m_bExpanded = false;
  std::string m_strExpanded;
};

} // namespace VFH
} // namespace KOLVEX
