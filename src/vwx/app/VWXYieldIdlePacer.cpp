/*
 * Measures the time since the last walk its caller reported against one interval shared by all
 * pacers.
 */
#include "VWXYieldIdlePacer.h"

#include <atomic>

namespace KOLVEX {
namespace VWX {

namespace {

std::atomic<int64_t> s_nInterval{CYieldIdlePacer::DEFAULT_INTERVAL_MS};

} // namespace

bool CYieldIdlePacer::MayWalk(TClock::time_point tNow) const
{
  const int64_t nInterval = s_nInterval.load();
  // With the interval at 40, a walk at 100 ms bars 139 and admits 140.
  return !m_bWalked || nInterval <= 0 || tNow - m_tLastWalk >= std::chrono::milliseconds(nInterval);
}

void CYieldIdlePacer::Walked(TClock::time_point tNow)
{
  m_tLastWalk = tNow;
  m_bWalked = true;
  // This walk settles any skipped before it, so TakeOwed then answers false.
  m_bOwed = false;
}

bool CYieldIdlePacer::TakeOwed()
{
  const bool bOwed = m_bOwed;
  m_bOwed = false;
  return bOwed;
}

void CYieldIdlePacer::SetInterval(int64_t nMilliseconds)
{
  s_nInterval.store(nMilliseconds);
}

int64_t CYieldIdlePacer::GetInterval()
{
  return s_nInterval.load();
}

} // namespace VWX
} // namespace KOLVEX
