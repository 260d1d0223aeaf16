#pragma once
// The ready-made schemes of the compare-font and change-colour option pages,
// built when the library is loaded, in this order.

#include "VROChangeColours.h"
#include "VROCompareFonts.h"

namespace KOLVEX {
namespace VRO {

extern const TCompareFonts s_tCompDefaultFontsScheme;
extern const TCompareFonts s_tCompClassicFontsScheme;
extern const TCompareFonts s_tCompGrayFontsScheme;

extern const TChangeColours s_tDefaultChangeColourScheme;
extern const TChangeColours s_tClassicChangeColourScheme;
extern const TChangeColours s_tPastelChangeColourScheme;
extern const TChangeColours s_tDarkChangeColourScheme;

} // namespace VRO
} // namespace KOLVEX
