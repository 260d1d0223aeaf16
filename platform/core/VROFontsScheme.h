#pragma once
// The schemes a file type's diff and merge views are drawn in. The number
// is what the options file stores and also the entry's position in the
// option pages' scheme choices; the merge view knows only the first two.

namespace KOLVEX {
namespace VRO {

enum TFontsScheme
{
  FONTS_SCHEME_CUSTOM = 0,
  FONTS_SCHEME_DEFAULT = 1,
  FONTS_SCHEME_CLASSIC = 2,
  FONTS_SCHEME_GRAY = 3,
  FONTS_SCHEME_DARK = 4,
  FONTS_SCHEME_COUNT
};

} // namespace VRO
} // namespace KOLVEX
