#pragma once
// The fonts and colours the compare trees paint their four kinds of row
// with, made from the comparer's options at every walk.

#include "VROCompareFonts.h"
#include "VWCCompareRowStyle.h"
#include "VWCCompareTreeData.h"

namespace KOLVEX {
namespace VWC {

class TFonts
{
public:
  enum TKind
  {
    kindMatching = 0,
    kindChanged = 1,
    kindAdded = 2,
    kindMissing = 3,
    kindCount = 4
  };

  // Each style's font values at the given point size (the style's own
  // size is not used), its colours, and the system's highlight colour for
  // a selected row, but for a missing row its own background: a selected
  // placeholder shows no highlight.
  void Construct(const VRO::TCompareFonts& fonts, int nPointSize);
  // The style of a row type; the root and matching rows share the first.
  const TCompareRowStyle& Of(CCompareTreeData::TType eType) const;
  static TKind KindOf(CCompareTreeData::TType eType);

private:
  TCompareRowStyle m_aStyles[kindCount];
};

} // namespace VWC
} // namespace KOLVEX
