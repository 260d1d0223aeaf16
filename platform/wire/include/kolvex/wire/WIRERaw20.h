#pragma once

#include <array>
#include <cstdint>

namespace KOLVEX::WIRE {

// Identities and SHA-1 digests both travel as 20 raw bytes.
using TRaw20 = std::array<std::uint8_t, 20>;

}  // namespace KOLVEX::WIRE
