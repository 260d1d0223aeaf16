#pragma once
// Lines as UTF-8 bytes under the matching settings: white space skipped as
// iswspace tells it (a character beyond ASCII is decoded only where the test
// meets it), a to z folded onto A to Z, and the hash of a line's bytes.

#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CLineBytes
{
public:
  typedef bool (*TEqual)(const char* pText1, size_t nLength1, const char* pText2, size_t nLength2);

  static uint64_t Hash(const char* pText, size_t nLength);
  // The equality of two lines' normalised texts, made without them.
  static TEqual EqualUnder(bool bIgnoreWhitespace, bool bIgnoreCase);
  // Writes the normalised bytes of p[0, nLength) at pOut (room for nLength)
  // and answers how many.
  static size_t Normalise(const char* p, size_t nLength, bool bIgnoreWhitespace, bool bIgnoreCase, char* pOut);
  // The bytes of the white-space character at p, 0 when p starts none.
  static size_t SpaceAt(const char* p, const char* pEnd);
  // The bytes of p[0, nLength) that are not ASCII white space.
  static size_t NonSpaceCount(const char* p, size_t nLength);
};

} // namespace VCM
} // namespace KOLVEX
