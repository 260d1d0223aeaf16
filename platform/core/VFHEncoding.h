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

} // namespace VFH
} // namespace KOLVEX
