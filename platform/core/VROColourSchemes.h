#pragma once
// The ready-made schemes of the compare-font and change-colour option pages,
// built when the library is loaded, in this order (the compare fonts' own
// live with the options store that hands them out).

#include "VROChangeColours.h"
#include "VROCompareSchemes.h"

namespace KOLVEX {
namespace VRO {

extern const TChangeColours s_tDefaultChangeColourScheme;
extern const TChangeColours s_tClassicChangeColourScheme;
extern const TChangeColours s_tPastelChangeColourScheme;
extern const TChangeColours s_tDarkChangeColourScheme;

// The colours of a fixed scheme (1 to 4); the Default scheme's for any
// other value.
const TChangeColours& GetChangeColourScheme(TChangeColourScheme nScheme);

} // namespace VRO
} // namespace KOLVEX
