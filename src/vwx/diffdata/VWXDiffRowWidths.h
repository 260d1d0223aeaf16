#pragma once
// What the widths of a text comparison's columns are measured from: the
// largest line number the gutter shows, and whether a row's text is laid
// out in whole cells of a fixed-pitch font, so that its width is its
// length times the cell instead of a measurement per row.

#include <cstddef>
#include <functional>

namespace KOLVEX {
namespace VWX {

class CDiffData;
}
namespace VCM {
class CDiffFile;
}
namespace VWX {

class CDiffRowWidths
{
public:
  // The largest number either gutter shows (a line's stored number plus
  // one); 1 when no row has a line.
  static int LargestShownNumber(const CDiffData& data);
  // Printable ASCII only: each character is one cell.
  static bool IsCellText(const wchar_t* pszText, size_t nLength);

  // The widest of the file's display lines in pixels, at least nWidest, in
  // a fixed-pitch font of nCell pixels a cell. fnWidth gives a line's width
  // as measuring it would; it is asked only for the lines whose bytes do
  // not tell: those with bytes beyond printable ASCII and tabs, and those
  // that could be wider than the widest found so far (a line's bytes, with
  // each tab as a whole tab stop, bound its cells).
  static int WidestLine(const VCM::CDiffFile& file, unsigned short nTabSize, int nCell, int nWidest,
                        const std::function<int(int nLine)>& fnWidth);

private:
  // The cells the line takes at most; false for a line that must be
  // measured whatever its length.
  static bool CellsBound(const char* pBytes, size_t nLength, unsigned short nTabSize, size_t& nBound);
};

} // namespace VWX
} // namespace KOLVEX
