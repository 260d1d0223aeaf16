#include "VCMUtf8.h"

namespace KOLVEX {
namespace VCM {

const size_t CUtf8::MOST_BYTES;

namespace {

// The length of the sequence a lead byte starts in the strict form, 0 for
// no lead byte.
size_t StrictLength(unsigned char cLead)
{
  if (cLead >= 0xC2 && cLead <= 0xDF)
    return 2;
  if (cLead >= 0xE0 && cLead <= 0xEF)
    return 3;
  if (cLead >= 0xF0 && cLead <= 0xF4)
    return 4;
  return 0;
}

// In the wider form a lead byte's leading ones count its bytes, up to 0xFE,
// which carries 36 bits in six more.
size_t WideLength(unsigned char cLead)
{
  size_t nLength = 0;
  while (nLength < 7 && (cLead & (0x80u >> nLength)) != 0)
    ++nLength;
  return nLength >= 2 ? nLength : 0;
}

} // namespace

size_t CUtf8::EncodeLong(uint32_t c, unsigned char* p)
{
  size_t nLength = 2;
  if (c >= 0x800)
    nLength = 3;
  if (c >= 0x10000)
    nLength = 4;
  if (c >= 0x200000)
    nLength = 5;
  if (c >= 0x4000000)
    nLength = 6;
  if (c >= 0x80000000u)
    nLength = 7;
  uint64_t v = c;
  for (size_t k = nLength - 1; k > 0; --k)
  {
    p[k] = static_cast<unsigned char>(0x80 | (v & 0x3F));
    v >>= 6;
  }
  p[0] = static_cast<unsigned char>((0xFF00u >> nLength) | v);
  return nLength;
}

uint32_t CUtf8::DecodeStrict(const unsigned char* p, const unsigned char* pEnd, size_t& nUsed)
{
  const size_t nLength = StrictLength(*p);
  nUsed = 1;
  if (nLength == 0 || static_cast<size_t>(pEnd - p) < nLength)
    return REPLACEMENT;
  uint32_t nCode = *p & (0x7Fu >> nLength);
  for (size_t i = 1; i < nLength; ++i)
  {
    if ((p[i] & 0xC0) != 0x80)
      return REPLACEMENT;
    nCode = (nCode << 6) | (p[i] & 0x3Fu);
  }
  static const uint32_t aMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (nCode < aMinimum[nLength] || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
    return REPLACEMENT;
  nUsed = nLength;
  return nCode;
}

// Only Encode writes this form, so a sequence is whole; a cut one (never
// written) still gives a replacement instead of reading past the end.
uint32_t CUtf8::DecodeWide(const unsigned char* p, const unsigned char* pEnd, size_t& nUsed)
{
  const size_t nLength = WideLength(*p);
  nUsed = 1;
  if (nLength == 0 || static_cast<size_t>(pEnd - p) < nLength)
    return REPLACEMENT;
  uint64_t v = nLength == 7 ? 0 : (*p & (0x7Fu >> nLength));
  for (size_t i = 1; i < nLength; ++i)
    v = (v << 6) | (p[i] & 0x3Fu);
  nUsed = nLength;
  return static_cast<uint32_t>(v);
}

} // namespace VCM
} // namespace KOLVEX
