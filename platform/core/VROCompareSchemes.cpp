#include "VROCompareSchemes.h"

namespace KOLVEX {
namespace VRO {

namespace {

// Every compare style: "Courier New", normal style and weight, no
// underline, a solid background.
CFontsInfo Style(const CColour& text, const CColour& background)
{
  return CFontsInfo(CFontsInfo::NORMAL, CFontsInfo::NORMAL, false, VCM::CString(L"Courier New"), text, background,
                    CFontsInfo::SOLID);
}

const CColour BLACK(0, 0, 0);
const CColour WHITE(255, 255, 255);

} // namespace

const TCompareFonts s_tCompDefaultFontsScheme(Style(BLACK, WHITE), Style(BLACK, CColour(129, 180, 235)),
                                              Style(BLACK, CColour(176, 223, 186)), Style(BLACK, CColour(240, 240, 240)));
const TCompareFonts s_tCompClassicFontsScheme(Style(BLACK, WHITE), Style(CColour(0, 0, 255), WHITE),
                                              Style(CColour(255, 0, 0), WHITE), Style(CColour(255, 0, 0), WHITE));
const TCompareFonts s_tCompGrayFontsScheme(Style(BLACK, WHITE), Style(CColour(64, 0, 64), CColour(192, 192, 192)),
                                           Style(CColour(64, 0, 64), CColour(192, 192, 192)),
                                           Style(CColour(64, 0, 64), CColour(192, 192, 192)));

} // namespace VRO
} // namespace KOLVEX
