#pragma once
// The parameter type of a report template: single-bit values, 1 to 16384.
// Held as a plain 32-bit value; the subsystems that fill it give the values.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TReportParamType : uint32_t
{
};

} // namespace VDB
} // namespace KOLVEX
