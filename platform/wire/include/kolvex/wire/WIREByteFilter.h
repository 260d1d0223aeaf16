#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX::WIRE {

// Transforms bytes on their way into a ring buffer: compression on the
// outgoing side (frames in, compressed stream stored), decompression on the
// incoming side (socket bytes in, frames stored). It may hold bytes back
// until it has enough to emit.
class IByteFilter {
public:
  virtual ~IByteFilter() = default;
  // Appends what the input turns into to out; out may stay as it was.
  virtual void Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) = 0;
  // Appends whatever it still holds back, so that the peer can decode
  // everything that went in so far. Most filters hold nothing back.
  virtual void Flush(std::vector<std::uint8_t>& /*out*/) {}
  // A filter that bounds what one call turns out keeps the rest of its
  // input: whether some is left, and the next bounded piece of it; Drain
  // answers false when it could make no progress.
  virtual bool HasPending() const { return false; }
  virtual bool Drain(std::vector<std::uint8_t>& /*out*/) { return false; }
};

}  // namespace KOLVEX::WIRE
