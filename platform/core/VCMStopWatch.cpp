/*
 * Measures running time as the clock's reading minus a start point, and takes pauses out by moving
 * that start point forward. All watches read one process-wide clock function, held in an atomic so
 * that it can be replaced.
 */
#include "VCMStopWatch.h"

#include <atomic>
#include <chrono>

namespace KOLVEX {
namespace VCM {

namespace {

int64_t SteadyMilliseconds()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<CStopWatch::TTimeSource> s_pfnSource{&SteadyMilliseconds};

} // namespace

int64_t CStopWatch::Now()
{
  return s_pfnSource.load()();
}

void CStopWatch::SetTimeSource(TTimeSource pfnSource)
{
  s_pfnSource.store(pfnSource != nullptr ? pfnSource : &SteadyMilliseconds);
}

void CStopWatch::Start(int64_t nStartMs)
{
  m_nStart = Now() - nStartMs;
  m_nPauseDepth = 0;
}

void CStopWatch::Pause()
{
  // Pauses nest: only the outermost one records the time, and only its matching Resume restarts
  // the count.
  if (m_nPauseDepth++ == 0)
    m_nPausedAt = Now();
}

void CStopWatch::Resume()
{
  // Started at 1000, paused at 1400 and resumed at 1900, the start becomes 1500, so at 2000 the
  // time is 500. A Resume without a Pause does nothing.
  if (m_nPauseDepth > 0 && --m_nPauseDepth == 0)
    m_nStart += Now() - m_nPausedAt;
}

int64_t CStopWatch::Time() const
{
  return (m_nPauseDepth > 0 ? m_nPausedAt : Now()) - m_nStart;
}

} // namespace VCM
} // namespace KOLVEX
