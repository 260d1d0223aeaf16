/*
 * Computes zlib's Adler-32 of one whole buffer; adler32_z takes a size_t, so no length is cut.
 */
#include "kolvex/wire/WIREAdler32.h"

#include <zlib.h>

namespace KOLVEX::WIRE {

std::uint32_t CAdler32::Of(const std::uint8_t* data, std::size_t size) {
  const uLong start = adler32(0L, Z_NULL, 0);
  return static_cast<std::uint32_t>(adler32_z(start, data, size));
}

}  // namespace KOLVEX::WIRE
