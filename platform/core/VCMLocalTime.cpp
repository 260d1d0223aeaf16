/*
 * Answers the local time through one process-wide atomic function pointer, so a swap may overlap
 * calls.
 */
#include "VCMLocalTime.h"

#include <atomic>

namespace KOLVEX {
namespace VCM {

namespace {

bool SystemLocalTime(std::tm& tmNow)
{
  std::time_t nNow = std::time(nullptr);
  return nNow != static_cast<std::time_t>(-1) && ::localtime_r(&nNow, &tmNow) != nullptr;
}

std::atomic<CLocalTime::TTimeSource> s_pfnSource{&SystemLocalTime};

} // namespace

bool CLocalTime::Now(std::tm& tmNow)
{
  return s_pfnSource.load()(tmNow);
}

void CLocalTime::SetTimeSource(TTimeSource pfnSource)
{
  // Null is never stored, so Now calls the pointer without a check.
  s_pfnSource.store(pfnSource != nullptr ? pfnSource : &SystemLocalTime);
}

} // namespace VCM
} // namespace KOLVEX
