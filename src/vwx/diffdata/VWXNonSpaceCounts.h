#pragma once
// How many characters of a line, from any position on, are not white space
// (CDiffFile::IsWhiteSpace): the bound that lets the intra-line script walk
// stop once the script cannot be kept. Lines that get a script are short, so
// one bit per character is kept and counted on demand.

#include "VCMBitCount.h"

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
    return m_aAfterWord[nWord] + VCM::BitCount(m_aBits[nWord] >> (nFrom & 63));
  }

private:
  enum
  {
    WORDS = MOST_CHARACTERS / 64 + 1
  };

  static uint64_t WordBits(const wchar_t* pText, int nLength);

  // Bit k % 64 of word k / 64: character k is not white space. No bit is
  // set past the length; words past the one holding it are never read.
  uint64_t m_aBits[WORDS];
  // The bits set in the words after each word.
  int m_aAfterWord[WORDS];
};

} // namespace VWX
} // namespace KOLVEX
