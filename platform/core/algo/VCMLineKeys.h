#pragma once
// A text's lines as the two-file diff compares them, without the file
// model: split by the diff's own splitter (LF or CR LF, neither part of the
// line; a lone CR stays; a last line without an end still counts), each
// made the key the comparison settings ask for (white space dropped, a to z
// folded onto A to Z), and two such texts matched into the diff's runs:
// the ends both share, then the middles through CLineMatcher, then the
// closing run. For a program that holds bytes and no file model (the local
// server's annotate).

#include "VCMLineSplitter.h"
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
  // Latin-1, fewer than 2^31 (the splitter's offsets are 32-bit; the
  // server's texts stop at 512 MiB); a leading UTF-8 byte-order mark is not
  // text. Without the settings the keys are the bytes themselves, taken
  // over, and the lines are the splitter's.
  CLineKeys(std::string strBytes, bool bLatin1, bool bIgnoreWhitespace, bool bIgnoreCase);

  int32_t GetCount() const { return static_cast<int32_t>(m_lines.aStart.size()); }
  // The line's text in its own encoding, less what the settings drop:
  // equal keys are equal texts, as one encoding holds each text one way.
  std::string_view GetKey(int32_t nLine) const
  {
    const size_t n = static_cast<size_t>(nLine);
    return std::string_view(m_strKeys.data() + m_nFrom + static_cast<size_t>(m_lines.aStart[n]),
                            static_cast<size_t>(m_lines.aLength[n]));
  }

  // Ascending runs of one longest common subsequence, none empty, ending
  // with the closing run (n1, n2, 0).
  static std::vector<TMatchRun> Diff(const CLineKeys& newer, const CLineKeys& older);

private:
  // Appends the key of line n (split from the bytes after nText) to the
  // keys and makes the line's entry name it.
  void AddKey(const std::string& strBytes, size_t nText, size_t nLine, bool bLatin1, bool bIgnoreWhitespace,
              bool bIgnoreCase);

  // Every line's key: line n holds length n bytes from m_nFrom + start n.
  std::string m_strKeys;
  size_t m_nFrom = 0;
  CLineSplitter::TLines m_lines;
};

} // namespace VCM
} // namespace KOLVEX
