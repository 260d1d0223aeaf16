#pragma once
// Conversion between the internal wide form and the encodings on disk. Both
// directions are lenient: a character the target cannot hold, or a byte
// sequence that is no character, becomes a replacement instead of failing,
// so a file of mixed or damaged text still opens.

#include "VFHEncoding.h"

#include <cstddef>
#include <string>

namespace KOLVEX {
namespace VFH {

class CTextCodec
{
public:
  // Appends the characters in the encoding: ISO 8859-1 ('?' outside it),
  // UTF-16 (little-endian unless asked), else UTF-8 (the system encoding
  // is UTF-8 whatever the locale). No byte-order mark is written.
  static void Encode(const wchar_t* pszText, size_t nLength, TEncoding nTo, std::string& strOut,
                     bool bBigEndian = false);
  // The index of the first character the encoding cannot hold, nLength
  // when it holds them all: what a writer that must not replace asks.
  static size_t FirstUnencodable(const wchar_t* pszText, size_t nLength, TEncoding nTo);
  // The mark at the start of bytes read as nResolved (what Resolve gave):
  // a UTF-8 mark only for UTF-8, a UTF-16 one only for UTF-16.
  static TByteOrderMark FindMark(const std::string& strBytes, TEncoding nResolved);
  static std::string MarkBytes(TByteOrderMark nMark);
  // The text of a whole file. A byte-order mark is dropped; automatic
  // detection takes a mark, else valid UTF-8, else ISO 8859-1.
  static std::wstring Decode(const std::string& strBytes, TEncoding nFrom);
  // Whether bytes read as nFrom are UTF-8 (a file read with automatic
  // detection: no UTF-16 mark, and a UTF-8 mark or valid UTF-8 throughout).
  static bool IsUTF8(const std::string& strBytes, TEncoding nFrom);
  // The bytes of a UTF-8 byte-order mark at the start, if any.
  static size_t UTF8MarkLength(const std::string& strBytes);
  // The bytes up to a UTF-8 sequence cut by the end, if any (a lead byte in
  // the last three bytes whose sequence needs more than follow it).
  static size_t WholeSequencesLength(const std::string& strBytes);
  static size_t WholeSequencesLength(const char* pBytes, size_t nSize);
  // Whether the bytes are UTF-8 throughout, a mark or not.
  static bool IsValidUTF8(const char* pBytes, size_t nSize);
  // What Decode reads bytes of nFrom as: automatic detection resolved to
  // UTF-16 (a mark), UTF-8 (a mark or valid UTF-8, an empty text too) or
  // ISO 8859-1; any other encoding is itself.
  static TEncoding Resolve(const std::string& strBytes, TEncoding nFrom);
  // Appends one code point as UTF-8; a lone surrogate or a value beyond
  // Unicode becomes U+FFFD.
  static void AppendUTF8(std::string& strOut, unsigned long nCode);

private:
  static std::wstring DecodeUTF8(const std::string& strBytes, size_t nStart);
  static std::wstring DecodeUTF16(const std::string& strBytes, size_t nStart, bool bBigEndian);
  static bool IsValidUTF8(const std::string& strBytes);
};

} // namespace VFH
} // namespace KOLVEX
