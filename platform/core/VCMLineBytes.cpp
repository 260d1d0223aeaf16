#include "VCMLineBytes.h"

#include "VCMDiffFile.h"
#include "VCMUtf8.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KOLVEX {
namespace VCM {

namespace {

char FoldCase(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

uint64_t Mix(uint64_t h)
{
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

const uint64_t PRIME1 = 0x9e3779b185ebca87ULL;
const uint64_t PRIME2 = 0xc2b2ae3d27d4eb4fULL;

uint64_t Rotate(uint64_t v, int n)
{
  return (v << n) | (v >> (64 - n));
}

uint64_t Load(const char* p)
{
  uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

uint64_t Round(uint64_t h, uint64_t v)
{
  return Rotate(h + v * PRIME2, 31) * PRIME1;
}

// Compares two lines as read the way their normalised texts would compare,
// without making them: white space skipped, a to z folded, or both. Bytes
// of a character that is no white space compare one by one, which is the
// same as comparing the characters.
template <bool IGNORE_SPACE, bool IGNORE_CASE>
bool EqualNormalised(const char* p1, size_t n1, const char* p2, size_t n2)
{
  // Most lines compared are equal as read, which settles it at once.
  if (n1 == n2 && (n1 == 0 || std::memcmp(p1, p2, n1) == 0))
    return true;
  size_t i = 0;
  size_t j = 0;
  for (;;)
  {
    if (IGNORE_SPACE)
    {
      for (size_t s; i < n1 && (s = CLineBytes::SpaceAt(p1 + i, p1 + n1)) > 0;)
        i += s;
      for (size_t s; j < n2 && (s = CLineBytes::SpaceAt(p2 + j, p2 + n2)) > 0;)
        j += s;
    }
    if (i == n1 || j == n2)
      return i == n1 && j == n2;
    const char a = p1[i++];
    const char b = p2[j++];
    if (a != b && (!IGNORE_CASE || FoldCase(a) != FoldCase(b)))
      return false;
  }
}

} // namespace

size_t CLineBytes::SpaceAt(const char* p, const char* pEnd)
{
  const unsigned char c = static_cast<unsigned char>(*p);
  if (c < 0x80)
    return (c == ' ' || (c >= '\t' && c <= '\r')) ? 1 : 0;
  size_t nUsed = 1;
  const uint32_t nCode = CUtf8::DecodeStrict(reinterpret_cast<const unsigned char*>(p),
                                             reinterpret_cast<const unsigned char*>(pEnd), nUsed);
  return CDiffFile::IsWhiteSpace(static_cast<wchar_t>(nCode)) ? nUsed : 0;
}

// Sixteen bytes at a time, counted in byte lanes summed every 255 steps.
size_t CLineBytes::NonSpaceCount(const char* p, size_t nLength)
{
  size_t nSpaces = 0;
  size_t k = 0;
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i beforeTab = _mm_set1_epi8('\t' - 1);
  const __m128i afterReturn = _mm_set1_epi8('\r' + 1);
  const __m128i zero = _mm_setzero_si128();
  while (nLength - k >= 16)
  {
    const size_t nSteps = std::min<size_t>((nLength - k) / 16, 255);
    __m128i counts = zero;
    for (size_t s = 0; s < nSteps; ++s, k += 16)
    {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
      // Signed compares: a byte of 0x80 or more is below the tab, no space.
      const __m128i control = _mm_and_si128(_mm_cmpgt_epi8(bytes, beforeTab), _mm_cmplt_epi8(bytes, afterReturn));
      counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(bytes, space), control));
    }
    const __m128i sums = _mm_sad_epu8(counts, zero);
    nSpaces += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; k < nLength; ++k)
  {
    const char c = p[k];
    nSpaces += (c == ' ' || (c >= '\t' && c <= '\r')) ? 1 : 0;
  }
  return nLength - nSpaces;
}

// Four independent lanes over long lines, so the multiplications of one
// lane overlap those of the others.
uint64_t CLineBytes::Hash(const char* pText, size_t nLength)
{
  uint64_t h = 0x243f6a8885a308d3ULL ^ (nLength * PRIME1);
  size_t k = 0;
  if (nLength >= 32)
  {
    uint64_t a = h + PRIME1;
    uint64_t b = h ^ PRIME2;
    uint64_t c = h;
    uint64_t d = h - PRIME1;
    for (; k + 32 <= nLength; k += 32)
    {
      a = Round(a, Load(pText + k));
      b = Round(b, Load(pText + k + 8));
      c = Round(c, Load(pText + k + 16));
      d = Round(d, Load(pText + k + 24));
    }
    h = Rotate(a, 1) + Rotate(b, 7) + Rotate(c, 12) + Rotate(d, 18);
  }
  for (; k + 8 <= nLength; k += 8)
    h = Round(h, Load(pText + k));
  if (k < nLength)
  {
    uint64_t v = 0;
    std::memcpy(&v, pText + k, nLength - k);
    h = (h ^ v) * PRIME1;
  }
  return Mix(h);
}

CLineBytes::TEqual CLineBytes::EqualUnder(bool bIgnoreWhitespace, bool bIgnoreCase)
{
  if (bIgnoreWhitespace)
    return bIgnoreCase ? &EqualNormalised<true, true> : &EqualNormalised<true, false>;
  return bIgnoreCase ? &EqualNormalised<false, true> : nullptr;
}

size_t CLineBytes::Normalise(const char* p, size_t nLength, bool bIgnoreWhitespace, bool bIgnoreCase, char* pOut)
{
  char* const pFrom = pOut;
  const char* const pEnd = p + nLength;
  if (!bIgnoreWhitespace)
  {
    for (; p < pEnd; ++p)
      *pOut++ = bIgnoreCase ? FoldCase(*p) : *p;
    return static_cast<size_t>(pOut - pFrom);
  }
  while (p < pEnd)
  {
    const size_t nSpace = SpaceAt(p, pEnd);
    if (nSpace > 0)
    {
      p += nSpace;
      continue;
    }
    *pOut++ = bIgnoreCase ? FoldCase(*p) : *p;
    ++p;
  }
  return static_cast<size_t>(pOut - pFrom);
}

} // namespace VCM
} // namespace KOLVEX
