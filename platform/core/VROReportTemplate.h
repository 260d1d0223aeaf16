#pragma once
// A report template of the server.

#include "VCMString.h"
#include "VDBReportType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TReportTemplate
{
  TReportTemplate() : nID(0), tCategory(VDB::TReportType()) {}

  uint32_t nID;
  VDB::TReportType tCategory;
  VCM::CString strName;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TReportTemplate&) const { return false; }
  bool operator!=(const TReportTemplate&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
