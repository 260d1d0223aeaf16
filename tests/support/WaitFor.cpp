/*
 * Polls the condition between rounds of events.
 */
#include "WaitFor.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace TEST {

bool WaitFor(const std::function<bool()>& fnDone, std::chrono::milliseconds tLimit)
{
  const auto tDeadline = std::chrono::steady_clock::now() + tLimit;
  while (!fnDone())
  {
    // Checked after the condition, so even a zero limit tests it once.
    if (std::chrono::steady_clock::now() > tDeadline)
      return false;
    wxYield();
    wxMilliSleep(10);
  }
  return true;
}

} // namespace TEST
} // namespace KOLVEX
