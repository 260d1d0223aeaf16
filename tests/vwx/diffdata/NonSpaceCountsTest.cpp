// The counts of characters that are not white space behind the intra-line
// script's early end: every position of lines of every length up to the
// limit, across the sixteen- and four-character groups and their tails, with
// characters outside ASCII anywhere in a group.

#include "VCMDiffFile.h"
#include "VWXNonSpaceCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using KOLVEX::VCM::CDiffFile;
using KOLVEX::VWX::CNonSpaceCounts;

namespace {

int NonSpaceFrom(const std::wstring& strText, int nFrom)
{
  int nCount = 0;
  for (size_t k = static_cast<size_t>(nFrom); k < strText.size(); ++k)
  {
    if (!CDiffFile::IsWhiteSpace(strText[k]))
      ++nCount;
  }
  return nCount;
}

} // namespace

TEST(NonSpaceCounts, EveryPositionOfEveryLength)
{
  // ASCII white space and its neighbours, and characters beyond ASCII that
  // are white space or not (U+3000 and U+2028 are; U+00A0 and NUL are not).
  const wchar_t aAlphabet[] = {L'a',    L'Z',    L' ',    L'\t',   L'\n',   L'\v',   L'\f',
                               L'\r',   L'\b',   L'\x0e', L'\x1f', L'!',    L'\x7f', L'\0',
                               L'\x80', L'\xa0', L'\x85', L'\x2028', L'\x3000', L'\xe9'};
  std::mt19937 random(5);
  for (int nLength = 0; nLength <= CNonSpaceCounts::MOST_CHARACTERS; ++nLength)
  {
    for (int nMix = 0; nMix < 3; ++nMix)
    {
      // ASCII only, mostly ASCII, or a mix throughout.
      const size_t nAlphabet = nMix == 0 ? 13 : sizeof(aAlphabet) / sizeof(aAlphabet[0]);
      std::wstring strText;
      for (int k = 0; k < nLength; ++k)
      {
        const bool bRare = nMix == 1 && random() % 50 != 0;
        strText += aAlphabet[random() % (bRare ? 13 : nAlphabet)];
      }
      CNonSpaceCounts counts;
      counts.Count(strText.data(), nLength);
      for (int k = 0; k <= nLength; ++k)
        ASSERT_EQ(counts.From(k), NonSpaceFrom(strText, k)) << "length " << nLength << " mix " << nMix << " at " << k;
    }
  }
}
