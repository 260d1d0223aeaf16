#pragma once

#include <cstddef>
#include <cstdint>

namespace KOLVEX::WIRE {

// zlib's Adler-32, started from adler32(0, null, 0) as the frame check sum
// requires.
class CAdler32 {
public:
  static std::uint32_t Of(const std::uint8_t* data, std::size_t size);
};

}  // namespace KOLVEX::WIRE
