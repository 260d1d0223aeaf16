#pragma once
// The category of a report template, 0 (none) to 4.
// Held as a plain 32-bit value; the subsystems that fill it give the values.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TReportType : uint32_t
{
};

} // namespace VDB
} // namespace KOLVEX
