#pragma once
// A row of the local file-type table "MIME". A new record holds the flag
// letters "A" (automatic encoding detection), never empty flags, also in
// the slots that an array resets.

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

namespace KOLVEX {
namespace VDB {

class TMIMERecord : public TRecordBase
{
public:
  TMIMERecord() : Flags(L"A") {}
  TMIMERecord(const TMIMERecord&) = default;
  TMIMERecord& operator=(const TMIMERecord&) = default;
  ~TMIMERecord() override = default;

  // The four texts exactly, in table order, then the property set; stops at
  // the first field that differs. Arrays negate it for their comparison.
  bool operator==(const TMIMERecord& other) const
  {
    return Type == other.Type && Description == other.Description && Filters == other.Filters &&
           Flags == other.Flags && !(Properties != other.Properties);
  }

  VCM::CString Type;
  VCM::CString Description;
  VCM::CString Filters;
  VCM::CString Flags;
  VCM::CProperties Properties;
};

} // namespace VDB
} // namespace KOLVEX
