#pragma once
// The set bits of a word. Without a processor instruction for it in every
// build, the compiler's bit count is a library call; this one is inlined.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

inline int BitCount(uint64_t nBits)
{
  nBits -= (nBits >> 1) & 0x5555555555555555u;
  nBits = (nBits & 0x3333333333333333u) + ((nBits >> 2) & 0x3333333333333333u);
  nBits = (nBits + (nBits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<int>((nBits * 0x0101010101010101u) >> 56);
}

} // namespace VCM
} // namespace KOLVEX
