#pragma once
// What a list with check boxes draws on screen for a row: whether its box
// shows the tick, read from the display after the list has painted, so
// that a test sees the box a user sees rather than the row's check flag.

class wxListCtrl;

namespace KOLVEX {
namespace TEST {

// Scrolls the row into view and paints the list first; false when the row
// is not on screen.
bool RowShowsTick(wxListCtrl& tList, long nRow);

} // namespace TEST
} // namespace KOLVEX
