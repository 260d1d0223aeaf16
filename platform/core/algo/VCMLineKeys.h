#pragma once
// A text's lines as the two-file diff compares them, without the file
// model: split where the diff splits (LF or CR LF, neither part of the
// line; a lone CR stays; a last line without an end still counts), each
// made the key the comparison settings ask for (white space dropped, a to z
// folded onto A to Z), and two such texts matched into the diff's runs:
// the ends both share, then the middles through CLineMatcher, then the
// closing run. For a program that holds bytes and no file model (the local
// server's annotate).

#include "VCMMatchRun.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CLineKeys
{
public:
  // The bytes in UTF-8 (a byte that does not decode stands for itself) or
  // Latin-1; a leading UTF-8 byte-order mark is not text.
  static std::vector<std::u32string> Split(const std::string& strBytes, bool bLatin1, bool bIgnoreWhitespace,
                                           bool bIgnoreCase);
  // Ascending runs of one longest common subsequence, none empty, ending
  // with the closing run (n1, n2, 0).
  static std::vector<TMatchRun> Diff(const std::vector<std::u32string>& aNewer,
                                     const std::vector<std::u32string>& aOlder);

private:
  static std::u32string Decode(const std::string& strBytes, size_t nFrom, size_t nTo, bool bLatin1);
  static std::u32string Key(std::u32string strLine, bool bIgnoreWhitespace, bool bIgnoreCase);
};

} // namespace VCM
} // namespace KOLVEX
