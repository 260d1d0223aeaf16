/*
 * Feeds the stop watches a process-wide count that Advance alone moves; new clocks go on from it,
 * so compare differences, not readings.
 */
#include "FakeClock.h"

#include "VCMStopWatch.h"

#include <atomic>

namespace KOLVEX {
namespace TEST {

namespace {
std::atomic<int64_t> s_nNow{1000000};
}

CFakeClock::CFakeClock()
{
  VCM::CStopWatch::SetTimeSource(&CFakeClock::Now);
}

CFakeClock::~CFakeClock()
{
  VCM::CStopWatch::SetTimeSource(nullptr);
}

void CFakeClock::Advance(int64_t nMs)
{
  s_nNow += nMs;
}

int64_t CFakeClock::Now()
{
  return s_nNow.load();
}

} // namespace TEST
} // namespace KOLVEX
