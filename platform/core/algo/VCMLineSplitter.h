#pragma once
// Splits a text into lines: where each starts, how many bytes it holds
// without its line end (LF, or CR LF; a lone CR stays in its line), and what
// widening it needs. The one rule for where a line ends: the client's diff
// file and the local server's annotation both split here, so a run the
// server sends names the lines the client's engine would. The bytes are
// UTF-8 or Latin-1 (only LF and CR decide), fewer than 2^31 of them: line
// offsets are 32-bit. A large text is split by several threads, each taking
// the lines that start in its share of the bytes, straight into its place in
// one table.

#include "VCMLargePages.h"

#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CLineSplitter
{
public:
  enum : uint8_t
  {
    LINE_HAS_TAB = 1,
    LINE_HAS_NUL = 2,
    // A byte of 0x80 or more: the line's characters are not its bytes.
    LINE_NOT_ASCII = 4
  };
  // Shares begin at multiples of this many bytes.
  static const size_t SEGMENT_BYTES = size_t(1) << 20;

  struct TLines
  {
    // Filled once, 9 bytes a line: in large pages from a few ten thousand
    // lines on.
    CLargePageVector<int32_t> aStart;
    CLargePageVector<int32_t> aLength;
    CLargePageVector<uint8_t> aFlags;
    size_t nLongest = 0;
    // Where the last line kept ends, its line end included.
    size_t nEnd = 0;
  };

  // The lines of p[0, nBytes), at most nMaxLines of them; true when the text
  // holds more. A last line without an end counts; no text has no lines.
  static bool Split(const char* p, size_t nBytes, size_t nMaxLines, TLines& lines);

private:
  static void SplitAlone(const char* p, size_t nBytes, size_t nMaxLines, TLines& lines);
  static bool SplitShares(const char* p, size_t nBytes, unsigned int nShares, size_t nMaxLines, TLines& lines);
};

} // namespace VCM
} // namespace KOLVEX
