#pragma once
// The colours with which file lists mark files by their change state.

#include "VROColour.h"

namespace KOLVEX {
namespace VRO {

// The colour schemes of the options sheet's Colours page, by value.
enum TChangeColourScheme : int
{
  CHANGE_COLOURS_CUSTOM = 0,
  CHANGE_COLOURS_DEFAULT = 1,
  CHANGE_COLOURS_CLASSIC = 2,
  CHANGE_COLOURS_PASTEL = 3,
  CHANGE_COLOURS_DARK = 4
};

class TChangeColours
{
public:
  TChangeColours(const CColour& beingChanged, const CColour& changedByOthers, const CColour& lockedByOthers,
                 const CColour& conflict, const CColour& outOfDate)
    : BeingChanged(beingChanged),
      ChangedByOthers(changedByOthers),
      LockedByOthers(lockedByOthers),
      Conflict(conflict),
      OutOfDate(outOfDate)
  {
  }

  CColour BeingChanged;
  CColour ChangedByOthers;
  CColour LockedByOthers;
  CColour Conflict;
  CColour OutOfDate;

  // The colours by state, in the constructor's order (0 to 4).
  static constexpr int STATE_COUNT = 5;
  CColour& At(int nState)
  {
    CColour* apColours[STATE_COUNT] = {&BeingChanged, &ChangedByOthers, &LockedByOthers, &Conflict, &OutOfDate};
    return *apColours[nState];
  }
  const CColour& At(int nState) const { return const_cast<TChangeColours*>(this)->At(nState); }
};

} // namespace VRO
} // namespace KOLVEX
