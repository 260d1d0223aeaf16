#pragma once
// A report parameter; the values are the parameters a report template applies.
// Held as a plain 32-bit value; the subsystems that fill it give the values.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TReportParam : uint32_t
{
};

} // namespace VDB
} // namespace KOLVEX
