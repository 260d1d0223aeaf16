#pragma once
// The look of the merge view's result for one file type: one font style for
// all its text, then the backgrounds of the lines by their chunk's state, in
// the order base, file 1, file 2, file 1 and 2, conflict.

#include "VROColour.h"
#include "VROFontsInfo.h"

namespace KOLVEX {
namespace VRO {

struct TMergeFonts
{
  enum TColour
  {
    COLOUR_BASE,
    COLOUR_FILE1,
    COLOUR_FILE2,
    COLOUR_FILE12,
    COLOUR_CONFLICT,
    COLOUR_COUNT
  };

  bool operator==(const TMergeFonts& other) const
  {
    for (int i = 0; i < COLOUR_COUNT; ++i)
      if (aColours[i] != other.aColours[i])
        return false;
    return tFont == other.tFont;
  }
  bool operator!=(const TMergeFonts& other) const { return !(*this == other); }

  CFontsInfo tFont;
  CColour aColours[COLOUR_COUNT];
};

} // namespace VRO
} // namespace KOLVEX
