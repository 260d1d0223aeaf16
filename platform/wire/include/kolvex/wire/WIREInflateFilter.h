#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREByteFilter.h"

struct z_stream_s;

namespace KOLVEX::WIRE {

// Decompresses the raw deflate stream arriving on an incoming ring buffer
// into the frames it carries. It reads both ways a peer may compress (one
// stream per connection, or a fresh stream after every flush), and a peer
// that ends its stream and starts another. Bytes that do not inflate throw
// EDecodeError: nothing after them can be trusted.
class CInflateFilter : public IByteFilter {
public:
  CInflateFilter();
  ~CInflateFilter() override;
  CInflateFilter(const CInflateFilter&) = delete;
  CInflateFilter& operator=(const CInflateFilter&) = delete;

  void Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) override;

private:
  z_stream_s* m_stream;
  bool m_broken = false;
};

}  // namespace KOLVEX::WIRE
