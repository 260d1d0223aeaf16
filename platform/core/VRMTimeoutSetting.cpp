#include "VRMTimeoutSetting.h"

#include "VCMDirectories.h"
#include "VCMStopWatch.h"
#include "VROOptionsConfig.h"

#include <string>

namespace KOLVEX {
namespace VRM {

namespace {

// What one thread read last, and when: each thread keeps its own, as the
// options' parse is kept per thread.
struct TReadSetting
{
  bool bRead = false;
  bool bSwitchedOff = false;
  std::string strHome;
  unsigned int nSaves = 0;
  int64_t nReadAtMs = 0;
};

bool IsCurrent(const TReadSetting& tRead, const std::string& strHome, unsigned int nSaves, int64_t nNowMs)
{
  // A clock that went back (a test's clock put in place) reads again too.
  return tRead.bRead && tRead.nSaves == nSaves && tRead.strHome == strHome && nNowMs >= tRead.nReadAtMs &&
         nNowMs - tRead.nReadAtMs < CTimeoutSetting::RECHECK_MS;
}

} // namespace

bool CTimeoutSetting::IsSwitchedOff()
{
  thread_local TReadSetting s_tRead;
  const std::string strHome = VCM::GetHomeDir();
  const unsigned int nSaves = VRO::COptionsConfig::GetSaveCount();
  const int64_t nNowMs = VCM::CStopWatch::Now();
  if (!IsCurrent(s_tRead, strHome, nSaves, nNowMs))
  {
    s_tRead.bSwitchedOff = VRO::COptionsConfig().NoMethodCallTimeout();
    s_tRead.strHome = strHome;
    s_tRead.nSaves = nSaves;
    s_tRead.nReadAtMs = nNowMs;
    s_tRead.bRead = true;
  }
  return s_tRead.bSwitchedOff;
}

} // namespace VRM
} // namespace KOLVEX
