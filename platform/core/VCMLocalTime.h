#pragma once
// The current local time, read from a replaceable source so that rules that
// depend on the day can be tested on fixed days.

#include <ctime>

namespace KOLVEX {
namespace VCM {

class CLocalTime
{
public:
  // False when the time cannot be had.
  typedef bool (*TTimeSource)(std::tm& tmNow);

  static bool Now(std::tm& tmNow);
  // Null puts the system clock back.
  static void SetTimeSource(TTimeSource pfnSource);
};

} // namespace VCM
} // namespace KOLVEX
