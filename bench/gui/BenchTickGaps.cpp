/*
 * Times the gaps between ticks on the steady clock: starting clears the run's state, and every
 * tick after the first raises the longest gap if its own is longer.
 */
#include "BenchTickGaps.h"

#include <algorithm>

namespace KOLVEX {
namespace BENCH {

bool CTickGaps::Start(int nMilliseconds, bool bOneShot)
{
  m_bStarted = false;
  m_dLongest = 0;
  return wxTimer::Start(nMilliseconds, bOneShot);
}

void CTickGaps::Notify()
{
  const std::chrono::steady_clock::time_point tNow = std::chrono::steady_clock::now();
  if (m_bStarted)
    m_dLongest = std::max(m_dLongest, std::chrono::duration<double>(tNow - m_tLast).count());
  m_tLast = tNow;
  m_bStarted = true;
}

} // namespace BENCH
} // namespace KOLVEX
