#pragma once
// The text styles of the diff view for one file type: one style per kind of
// line or segment, in the order the diff view indexes them, then the
// selected-text style, the colour of the outline around selected lines and
// the two selection flags.

#include "VROColour.h"
#include "VROFontsInfo.h"

namespace KOLVEX {
namespace VRO {

struct TDiffFonts
{
  enum TStyle
  {
    STYLE_MATCHING,
    STYLE_MODIFIED,
    // Modified inside a merge chunk: the whole line and its segments.
    STYLE_MODIFIED_MERGE,
    STYLE_INSERTED,
    STYLE_DELETED,
    STYLE_CONFLICT,
    // The empty side of a row: only the background is used.
    STYLE_MISSING,
    STYLE_INTRA_MATCHING,
    STYLE_INTRA_MODIFIED,
    STYLE_COUNT
  };

  TDiffFonts() : bSelectedStyle(false), bOutline(false) {}

  bool operator==(const TDiffFonts& other) const
  {
    for (int i = 0; i < STYLE_COUNT; ++i)
      if (aStyles[i] != other.aStyles[i])
        return false;
    return tSelected == other.tSelected && tOutline == other.tOutline && bSelectedStyle == other.bSelectedStyle &&
           bOutline == other.bOutline;
  }
  bool operator!=(const TDiffFonts& other) const { return !(*this == other); }

  CFontsInfo aStyles[STYLE_COUNT];
  CFontsInfo tSelected;
  CColour tOutline;
  // Selected lines are drawn in the selected-text style.
  bool bSelectedStyle;
  // Selected lines get an outline.
  bool bOutline;
};

} // namespace VRO
} // namespace KOLVEX
