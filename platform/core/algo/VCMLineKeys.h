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
#include <string_view>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CLineKeys
{
public:
  // The bytes in UTF-8 (a byte that does not decode stands for itself) or
  // Latin-1; a leading UTF-8 byte-order mark is not text.
  // Without the settings the keys are the bytes themselves, taken over.
  CLineKeys(std::string strBytes, bool bLatin1, bool bIgnoreWhitespace, bool bIgnoreCase);

  int32_t GetCount() const { return static_cast<int32_t>(m_aStarts.size()); }
  // The line's text in its own encoding, less what the settings drop:
  // equal keys are equal texts, as one encoding holds each text one way.
  std::string_view GetKey(int32_t nLine) const
  {
    const size_t n = static_cast<size_t>(nLine);
    return std::string_view(m_strKeys.data() + m_aStarts[n], m_aEnds[n] - m_aStarts[n]);
  }

  // Ascending runs of one longest common subsequence, none empty, ending
  // with the closing run (n1, n2, 0).
  static std::vector<TMatchRun> Diff(const CLineKeys& newer, const CLineKeys& older);

private:
  void AddLine(const std::string& strBytes, size_t nFrom, size_t nTo, bool bLatin1, bool bIgnoreWhitespace);

  // Every line's key; line n is [start n, end n).
  std::string m_strKeys;
  std::vector<size_t> m_aStarts;
  std::vector<size_t> m_aEnds;
};

} // namespace VCM
} // namespace KOLVEX
