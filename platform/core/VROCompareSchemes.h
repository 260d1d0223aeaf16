#pragma once
// The compare tool's ready-made font schemes ("Default", "Classic",
// "Gray"), built when the library is loaded.

#include "VROCompareFonts.h"

namespace KOLVEX {
namespace VRO {

extern const TCompareFonts s_tCompDefaultFontsScheme;
extern const TCompareFonts s_tCompClassicFontsScheme;
extern const TCompareFonts s_tCompGrayFontsScheme;

} // namespace VRO
} // namespace KOLVEX
