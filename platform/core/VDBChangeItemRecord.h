#pragma once
// The local database's record of one change item.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TChangeItemRecord : public TRecordBase
{
  TChangeItemRecord() : nID(0) {}
  TChangeItemRecord(const TChangeItemRecord&) = default;
  TChangeItemRecord& operator=(const TChangeItemRecord&) = default;
  ~TChangeItemRecord() override = default;

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TChangeItemRecord& other) const { return nID == other.nID && strName == other.strName; }
};

} // namespace VDB
} // namespace KOLVEX
