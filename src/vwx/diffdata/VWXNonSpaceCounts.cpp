#include "VWXNonSpaceCounts.h"

#include "VCMDiffFile.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace KOLVEX {
namespace VWX {

namespace {

// 1 for a character that is not white space. ASCII white space is answered
// from a mask without a branch: letters and spaces alternate too irregularly
// for one to be guessed.
uint64_t NonSpaceBit(wchar_t c)
{
  const uint32_t u = static_cast<uint32_t>(c);
  if (u >= 128)
    return VCM::CDiffFile::IsWhiteSpace(c) ? 0 : 1;
  const uint64_t SPACES = (uint64_t(1) << ' ') | (uint64_t(0x1f) << '\t');
  return 1 - ((SPACES >> (u & 63)) & (u < 64 ? 1u : 0u));
}

#if defined(__x86_64__)
// ASCII white space among characters that all fit in a byte.
__m128i SpaceBytes(__m128i bytes)
{
  const __m128i space = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  const __m128i control =
    _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('\t' - 1)), _mm_cmplt_epi8(bytes, _mm_set1_epi8('\r' + 1)));
  return _mm_or_si128(space, control);
}

bool AllAscii(__m128i v)
{
  const __m128i outside = _mm_and_si128(v, _mm_set1_epi32(~0x7f));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(outside, _mm_setzero_si128())) == 0xffff;
}

// The bits of sixteen characters, or -1 when one of them lies outside ASCII,
// where the library decides. ASCII characters are packed into bytes first.
int SixteenBits(const wchar_t* pText)
{
  const __m128i* pVectors = reinterpret_cast<const __m128i*>(pText);
  const __m128i a = _mm_loadu_si128(pVectors);
  const __m128i b = _mm_loadu_si128(pVectors + 1);
  const __m128i c = _mm_loadu_si128(pVectors + 2);
  const __m128i d = _mm_loadu_si128(pVectors + 3);
  if (!AllAscii(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))))
    return -1;
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
  return ~_mm_movemask_epi8(SpaceBytes(bytes)) & 0xffff;
}

// The same for four characters.
int FourBits(const wchar_t* pText)
{
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pText));
  if (!AllAscii(v))
    return -1;
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(v, v), _mm_packs_epi32(v, v));
  return ~_mm_movemask_epi8(SpaceBytes(bytes)) & 0xf;
}
#endif

} // namespace

// At most 64 characters; from the first group holding a character outside
// ASCII on, one at a time.
uint64_t CNonSpaceCounts::WordBits(const wchar_t* pText, int nLength)
{
  uint64_t nBits = 0;
  int k = 0;
#if defined(__x86_64__)
  for (; k + 16 <= nLength; k += 16)
  {
    const int nSixteen = SixteenBits(pText + k);
    if (nSixteen < 0)
      break;
    nBits |= static_cast<uint64_t>(nSixteen) << k;
  }
  for (; k + 4 <= nLength; k += 4)
  {
    const int nFour = FourBits(pText + k);
    if (nFour < 0)
      break;
    nBits |= static_cast<uint64_t>(nFour) << k;
  }
#endif
  for (; k < nLength; ++k)
    nBits |= NonSpaceBit(pText[k]) << k;
  return nBits;
}

// Only the words up to the one holding the length are read by From.
void CNonSpaceCounts::Count(const wchar_t* pText, int nLength)
{
  const int nLastWord = nLength >> 6;
  for (int w = 0; w <= nLastWord; ++w)
  {
    const int nFrom = w * 64;
    m_aBits[w] = WordBits(pText + nFrom, nLength - nFrom < 64 ? nLength - nFrom : 64);
  }
  m_aAfterWord[nLastWord] = 0;
  for (int w = nLastWord; w > 0; --w)
    m_aAfterWord[w - 1] = m_aAfterWord[w] + VCM::BitCount(m_aBits[w]);
}

} // namespace VWX
} // namespace KOLVEX
