#pragma once
// The colours with which file lists mark files by their change state.

#include "VROColour.h"

namespace KOLVEX {
namespace VRO {

class TChangeColours
{
public:
  TChangeColours(const CColour& beingChanged, const CColour& changedByOthers, const CColour& lockedByOthers,
                 const CColour& conflict, const CColour& outOfDate)
    : BeingChanged(beingChanged), ChangedByOthers(changedByOthers), LockedByOthers(lockedByOthers),
      Conflict(conflict), OutOfDate(outOfDate)
  {
  }

  CColour BeingChanged;
  CColour ChangedByOthers;
  CColour LockedByOthers;
  CColour Conflict;
  CColour OutOfDate;
};

} // namespace VRO
} // namespace KOLVEX
