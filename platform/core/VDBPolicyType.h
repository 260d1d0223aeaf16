#pragma once
// A policy type; the values are the rows of the core's policy type table.
// Held as a plain 32-bit value; the subsystems that fill it give the values.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TPolicyType : uint32_t
{
};

} // namespace VDB
} // namespace KOLVEX
