#pragma once
// How many characters of a line, from any position on, are not white space
// (CDiffFile::IsWhiteSpace): the bound that lets the intra-line script walk
// stop once the script cannot be kept. Lines that get a script are short, so
// one bit per character is kept and counted on demand.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CNonSpaceCounts
{
public:
  enum
  {
    MOST_CHARACTERS = 512
  };

  // pText[0, nLength), nLength from 0 to MOST_CHARACTERS.
  void Count(const wchar_t* pText, int nLength);

  // The characters from nFrom (0 to the length) on that are not white space.
  int From(int nFrom) const
  {
    const int nWord = nFrom >> 6;
    return m_aAfterWord[nWord] + BitCount(m_aBits[nWord] >> (nFrom & 63));
  }

private:
  enum
  {
    WORDS = MOST_CHARACTERS / 64 + 1
  };

  static uint64_t WordBits(const wchar_t* pText, int nLength);
  // Without a processor instruction for it in every build, the compiler's
  // bit count is a library call; this one is inlined.
  static int BitCount(uint64_t nBits)
  {
    nBits -= (nBits >> 1) & 0x5555555555555555u;
    nBits = (nBits & 0x3333333333333333u) + ((nBits >> 2) & 0x3333333333333333u);
    nBits = (nBits + (nBits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((nBits * 0x0101010101010101u) >> 56);
  }

  // Bit k % 64 of word k / 64: character k is not white space. No bit is
  // set past the length; words past the one holding it are never read.
  uint64_t m_aBits[WORDS];
  // The bits set in the words after each word.
  int m_aAfterWord[WORDS];
};

} // namespace VWX
} // namespace KOLVEX
