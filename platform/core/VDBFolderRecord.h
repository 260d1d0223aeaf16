#pragma once
// The local database's folder record.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TFolderRecord : public TRecordBase
{
  TFolderRecord() : nID(0) {}
  TFolderRecord(const TFolderRecord&) = default;
  TFolderRecord& operator=(const TFolderRecord&) = default;
  ~TFolderRecord() override = default;

  uint32_t nID;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFolderRecord&) const { return false; }
  bool operator!=(const TFolderRecord&) const { return false; }
};

} // namespace VDB
} // namespace KOLVEX
