#pragma once
// An area of the screen as the X server holds it now, read over a
// connection of its own: what a window shows after its latest paint, which
// the toolkit's screen device context may give from an earlier copy.

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace KOLVEX {
namespace TEST {

// An empty image when the display cannot be read.
wxImage ReadScreenArea(const wxRect& tArea);

} // namespace TEST
} // namespace KOLVEX
