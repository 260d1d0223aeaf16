#pragma once
// Dates across the C interface: TKVXDateTime holds local wall-clock time.

#include "VCMTimestamp.h"
#include "kolvex-sdk.h"

namespace KOLVEX {
namespace SDK {

// An unset time stamp gives six zeros.
void ConvertTimestampToDateTime(VCM::CTimestamp tStamp, TKVXDateTime* pDateTime);
// Fields that name no moment of the local clock (month 0 or 13, 30 February,
// hour 24, a value beyond 16 bits) give an unset time stamp, which the
// family answers with kvxFailure.
VCM::CTimestamp ConvertDateTimeToTimestamp(const TKVXDateTime& tDateTime);

} // namespace SDK
} // namespace KOLVEX
