#pragma once
// The text encodings of the core's file streams. 2 is the internal wide
// form (wchar_t units), which file-type records never name.

namespace KOLVEX {
namespace VFH {

enum TEncoding
{
  encUTF8 = 0,
  encUTF16 = 1,
  encWide = 2,
  encSystem = 3,
  encBinary = 4,
  encLatin1 = 5,
  encAutoDetect = 6
};

// The byte-order mark a text was read with, so that it is written back the
// same; the UTF-16 ones also say the byte order of the text.
enum TByteOrderMark
{
  bomNone = 0,
  bomUTF8 = 1,
  bomUTF16LE = 2,
  bomUTF16BE = 3
};

} // namespace VFH
} // namespace KOLVEX
