/*
 * Converts between a time stamp and six date fields, both ways in local time. Seconds are the
 * finest part carried across.
 */
#include "SDKDates.h"

#include <cstdint>

namespace KOLVEX {
namespace SDK {

namespace {

bool Fits16Bits(int nValue)
{
  // Both ends pass: 0 and 65535 fit, -1 and 65536 do not. Only the width is tested; month 13 gets
  // through here and is left to the time stamp's constructor.
  return nValue >= 0 && nValue <= UINT16_MAX;
}

} // namespace

void ConvertTimestampToDateTime(VCM::CTimestamp tStamp, TKVXDateTime* pDateTime)
{
  if (pDateTime == nullptr)
    return;
  *pDateTime = TKVXDateTime();
  // The fields are zeroed before this test, so an unset stamp overwrites whatever the caller's
  // record held.
  if (!tStamp.IsSet())
    return;
  pDateTime->nYear = static_cast<uint16_t>(tStamp.GetLocalYear());
  pDateTime->nMonth = static_cast<uint16_t>(tStamp.GetLocalMonth());
  pDateTime->nDay = static_cast<uint16_t>(tStamp.GetLocalDay());
  pDateTime->nHour = static_cast<uint16_t>(tStamp.GetLocalHour());
  pDateTime->nMinute = static_cast<uint16_t>(tStamp.GetLocalMinute());
  pDateTime->nSecond = static_cast<uint16_t>(tStamp.GetLocalSecond());
}

VCM::CTimestamp ConvertDateTimeToTimestamp(const TKVXDateTime& tDateTime)
{
  // Reducing a field to 16 bits would turn month 65537 into January.
  if (!Fits16Bits(tDateTime.nYear) || !Fits16Bits(tDateTime.nMonth) || !Fits16Bits(tDateTime.nDay) ||
      !Fits16Bits(tDateTime.nHour) || !Fits16Bits(tDateTime.nMinute) || !Fits16Bits(tDateTime.nSecond))
    return VCM::CTimestamp();
  // The parts are already local time: the stamp needs no further shift.
  return VCM::CTimestamp(static_cast<uint16_t>(tDateTime.nYear), static_cast<uint16_t>(tDateTime.nMonth),
                         static_cast<uint16_t>(tDateTime.nDay), static_cast<uint16_t>(tDateTime.nHour),
                         static_cast<uint16_t>(tDateTime.nMinute), static_cast<uint16_t>(tDateTime.nSecond), 0);
}

} // namespace SDK
} // namespace KOLVEX
