#pragma once
// What a compressing peer sends, for the tests of the incoming side: the
// bytes a ring buffer holds for the socket, and frames as they leave a
// ring buffer that compresses (one stream, flushed once).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::WIRE::TEST {

// Everything the socket would take from the buffer now.
inline std::vector<std::uint8_t> DrainRing(CRingBuffer& ring) {
  std::vector<std::uint8_t> out;
  for (CRingBuffer::TConstBlock block = ring.GetPtrForRead(); block.size > 0; block = ring.GetPtrForRead()) {
    out.insert(out.end(), block.data, block.data + block.size);
    ring.FinaliseRead(block.size);
  }
  return out;
}

inline std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& frames) {
  CRingBuffer out;
  out.EnableCompression(false);
  constexpr std::size_t kStep = 1u << 20;
  for (std::size_t at = 0; at < frames.size(); at += kStep) {
    out.Write(frames.data() + at, std::min(kStep, frames.size() - at));
  }
  out.FlushFilter();
  return DrainRing(out);
}

}  // namespace KOLVEX::WIRE::TEST
