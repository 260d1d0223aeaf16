#pragma once
// A report as the local tables keep it. Only its export type is used so far:
// how the report's output is saved (2, 0 and 1 in the order the report's
// property sheet lists them).

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TReportRecord
{
  enum ExportType : uint32_t
  {
  };
};

} // namespace VDB
} // namespace KOLVEX
