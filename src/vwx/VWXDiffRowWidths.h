#pragma once
// What the widths of a text comparison's columns are measured from: the
// largest line number the gutter shows, and whether a row's text is laid
// out in whole cells of a fixed-pitch font, so that its width is its
// length times the cell instead of a measurement per row.

#include <cstddef>

namespace KOLVEX {
namespace VWX {

class CDiffData;

class CDiffRowWidths
{
public:
  // The largest number either gutter shows (a line's stored number plus
  // one); 1 when no row has a line.
  static int LargestShownNumber(const CDiffData& data);
  // Printable ASCII only: each character is one cell.
  static bool IsCellText(const wchar_t* pszText, size_t nLength);
};

} // namespace VWX
} // namespace KOLVEX
