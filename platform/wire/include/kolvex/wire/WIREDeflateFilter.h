#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREByteFilter.h"

struct z_stream_s;

namespace KOLVEX::WIRE {

// Compresses the bytes of an outgoing ring buffer as raw deflate (no zlib
// header or trailer). Bytes are taken in as they are queued and the
// compressed stream is completed up to them at each Flush with a sync flush,
// so the peer can decode all of it without waiting for more. With
// freshStreamPerFlush every flush ends the stream's history and the next
// bytes start a new one, which older peers expect; otherwise one stream
// runs for the whole connection. Either way the bytes form one valid raw
// deflate stream for the reader.
class CDeflateFilter : public IByteFilter {
public:
  explicit CDeflateFilter(bool freshStreamPerFlush);
  ~CDeflateFilter() override;
  CDeflateFilter(const CDeflateFilter&) = delete;
  CDeflateFilter& operator=(const CDeflateFilter&) = delete;

  void Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) override;
  void Flush(std::vector<std::uint8_t>& out) override;

  bool IsFreshStreamPerFlush() const { return m_fresh; }

private:
  void Run(const std::uint8_t* in, std::size_t size, int flush, std::vector<std::uint8_t>& out);

  z_stream_s* m_stream;
  bool m_fresh;
  // Bytes taken in since the last flush; a flush with none adds nothing.
  bool m_pending = false;
};

}  // namespace KOLVEX::WIRE
