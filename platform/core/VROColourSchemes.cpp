#include "VROColourSchemes.h"

namespace KOLVEX {
namespace VRO {

namespace {

const CColour BLACK(0, 0, 0);
const CColour WHITE(255, 255, 255);

} // namespace

const TChangeColours s_tDefaultChangeColourScheme(CColour(158, 255, 61), CColour(61, 206, 255), CColour(242, 127, 255),
                                                  CColour(255, 135, 99), CColour(210, 230, 250));
const TChangeColours s_tClassicChangeColourScheme(WHITE, WHITE, WHITE, CColour(255, 135, 99), CColour(192, 192, 192));
const TChangeColours s_tPastelChangeColourScheme(CColour(198, 255, 140), CColour(210, 230, 250), CColour(255, 255, 128),
                                                 CColour(255, 135, 99), CColour(244, 199, 254));
const TChangeColours s_tDarkChangeColourScheme(CColour(0, 128, 0), CColour(0, 64, 128), CColour(255, 128, 0),
                                               CColour(128, 0, 0), CColour(128, 0, 128));

const TChangeColours& GetChangeColourScheme(TChangeColourScheme nScheme)
{
  switch (nScheme)
  {
  case CHANGE_COLOURS_CLASSIC:
    return s_tClassicChangeColourScheme;
  case CHANGE_COLOURS_PASTEL:
    return s_tPastelChangeColourScheme;
  case CHANGE_COLOURS_DARK:
    return s_tDarkChangeColourScheme;
  default:
    return s_tDefaultChangeColourScheme;
  }
}

} // namespace VRO
} // namespace KOLVEX
