#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREByteFilter.h"
#include "kolvex/wire/WIREFrame.h"

struct z_stream_s;

namespace KOLVEX::WIRE {

// Decompresses the raw deflate stream arriving on an incoming ring buffer
// into the frames it carries. It reads both ways a peer may compress (one
// stream per connection, or a fresh stream after every flush), and a peer
// that ends its stream and starts another. Bytes that do not inflate throw
// EDecodeError: nothing after them can be trusted.
//
// One call turns out at most kOutputBound bytes, and keeps the input it
// has not inflated yet for Drain: a few compressed bytes may stand for
// many megabytes (a deflate bomb), which then arrive a frame at a time as
// they are read, never all at once.
class CInflateFilter : public IByteFilter {
public:
  // The largest frame the protocol allows, and one header.
  static constexpr std::size_t kOutputBound = CFrame::kMaxFrameSize + CFrame::kValuesOffset;

  CInflateFilter();
  ~CInflateFilter() override;
  CInflateFilter(const CInflateFilter&) = delete;
  CInflateFilter& operator=(const CInflateFilter&) = delete;

  void Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) override;
  bool HasPending() const override;
  bool Drain(std::vector<std::uint8_t>& out) override;

private:
  void Keep(const std::uint8_t* in, std::size_t size);
  bool Inflate(std::vector<std::uint8_t>& out);

  z_stream_s* m_stream;
  bool m_broken = false;
  // Input not inflated yet, from m_pendingAt on.
  std::vector<std::uint8_t> m_pending;
  std::size_t m_pendingAt = 0;
  // The last call stopped at the bound: the stream may hold more output.
  bool m_moreInside = false;
};

}  // namespace KOLVEX::WIRE
