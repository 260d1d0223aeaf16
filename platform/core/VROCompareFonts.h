#pragma once
// The styles with which the compare tool shows matching, changed, added and
// missing items.

#include "VROFontsInfo.h"

namespace KOLVEX {
namespace VRO {

class TCompareFonts
{
public:
  TCompareFonts(const CFontsInfo& matching, const CFontsInfo& changed, const CFontsInfo& added,
                const CFontsInfo& missing)
    : Matching(matching), Changed(changed), Added(added), Missing(missing)
  {
  }

  CFontsInfo Matching;
  CFontsInfo Changed;
  CFontsInfo Added;
  CFontsInfo Missing;
};

} // namespace VRO
} // namespace KOLVEX
