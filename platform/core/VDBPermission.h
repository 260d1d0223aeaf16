#pragma once
// A permission right; the values are the rows of the permission details table.
// Held as a plain 32-bit value; the subsystems that fill it give the values.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

enum TPermission : uint32_t
{
};

} // namespace VDB
} // namespace KOLVEX
