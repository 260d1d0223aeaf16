#pragma once
// UTF-8 one character at a time, in the two forms the core meets. Text read
// as bytes is decoded strictly: a broken sequence, an overlong form or a
// surrogate gives U+FFFD for its first byte, as the file streams decode.
// Text that was wide characters is held in a wider form of UTF-8 that keeps
// every 32-bit value, surrogates and values beyond Unicode included, so that
// it widens back to exactly the characters it came from.

#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CUtf8
{
public:
  enum : uint32_t
  {
    REPLACEMENT = 0xFFFD
  };
  // The most bytes one wide character takes in the wider form.
  static const size_t MOST_BYTES = 7;

  // Writes c in the wider form at p and answers how many bytes it took.
  static size_t Encode(uint32_t c, unsigned char* p)
  {
    if (c < 0x80)
    {
      p[0] = static_cast<unsigned char>(c);
      return 1;
    }
    return EncodeLong(c, p);
  }

  // The character at p (before pEnd) and, through nUsed, its bytes.
  static uint32_t DecodeStrict(const unsigned char* p, const unsigned char* pEnd, size_t& nUsed);
  static uint32_t DecodeWide(const unsigned char* p, const unsigned char* pEnd, size_t& nUsed);
  static uint32_t Decode(const unsigned char* p, const unsigned char* pEnd, bool bStrict, size_t& nUsed)
  {
    if (*p < 0x80)
    {
      nUsed = 1;
      return *p;
    }
    return bStrict ? DecodeStrict(p, pEnd, nUsed) : DecodeWide(p, pEnd, nUsed);
  }

private:
  static size_t EncodeLong(uint32_t c, unsigned char* p);
};

} // namespace VCM
} // namespace KOLVEX
