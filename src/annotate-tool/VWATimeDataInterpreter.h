#pragma once
// "Changes by Time": chunks of equal age spans from now back to the oldest
// change, the span rounded up to a whole number of seconds, minutes, hours,
// days, weeks, months (30 days) or years (365 days). The last chunk also
// takes everything older and every change without a time; a change in the
// future takes the first.

#include "VCMTimestamp.h"
#include "VWADataInterpreter.h"

#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace VWA {

class CTimeDataInterpreter : public CDataInterpreter
{
public:
  enum TUnit
  {
    UNIT_SECOND,
    UNIT_MINUTE,
    UNIT_HOUR,
    UNIT_DAY,
    UNIT_WEEK,
    UNIT_MONTH,
    UNIT_YEAR
  };

  // The clock in milliseconds since 1970; the system's when none is given.
  explicit CTimeDataInterpreter(std::function<int64_t()> clock = std::function<int64_t()>());

  void Initialise(const CFileData& data, unsigned int nMaxChunks) override;
  int GetChunkIndex(TLine line, TChange change) override;
  VCM::CString GetChunkName(unsigned int nIndex) override;

  // The span in seconds rounded up to the next whole unit, the unit chosen
  // as the largest the span passes three quarters of (a span already whole
  // grows by one unit); below 46 seconds unchanged.
  static int64_t NormalizeTimeSpan(int64_t nSeconds, TUnit& nUnit);

private:
  int64_t NowMilliseconds() const;
  int ChunkOf(const VCM::CTimestamp& when) const;

  std::function<int64_t()> m_fnClock;
  uint32_t m_nBuckets;
  int64_t m_nWidthMilliseconds;
  int64_t m_nWidthSeconds;
  TUnit m_nUnit;
  // Answers a repeated change without reading the clock: only for a named
  // change with the very time stamp remembered.
  VCM::CString m_strLastName;
  VCM::CTimestamp m_tLastTime;
  int m_nLastChunk;
};

} // namespace VWA
} // namespace KOLVEX
