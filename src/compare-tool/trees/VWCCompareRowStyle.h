#pragma once
// How the compare window shows one kind of row: colours, font and the
// colour its selection is filled with.

#include <wx/colour.h>
#include <wx/font.h>

namespace KOLVEX {
namespace VWC {

struct TCompareRowStyle
{
  wxColour m_text;
  wxColour m_background;
  wxColour m_hilight;
  wxFont m_font;
};

} // namespace VWC
} // namespace KOLVEX
