/*
 * Compresses a byte stream to raw deflate, appending the result to the caller's vector. Filter
 * feeds input that zlib may hold back, and Flush forces it out to a byte boundary so that the peer
 * can inflate all given so far. m_pending links the two: a Flush with nothing new appends nothing.
 */
#include "kolvex/wire/WIREDeflateFilter.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

namespace KOLVEX::WIRE {

namespace {

constexpr std::size_t kOutputStep = 16 * 1024;
// Negative window bits: raw deflate, no zlib header or Adler-32 trailer.
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;

}  // namespace

// The value-initialised z_stream has null allocator pointers, which makes zlib use its own.
CDeflateFilter::CDeflateFilter(bool freshStreamPerFlush) : m_stream(new z_stream()), m_fresh(freshStreamPerFlush) {
  if (deflateInit2(m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    delete m_stream;
    throw std::bad_alloc();
  }
}

CDeflateFilter::~CDeflateFilter() {
  deflateEnd(m_stream);
  delete m_stream;
}

void CDeflateFilter::Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) {
  if (size == 0) {
    return;
  }
  m_pending = true;
  Run(in, size, Z_NO_FLUSH, out);
}

void CDeflateFilter::Flush(std::vector<std::uint8_t>& out) {
  if (!m_pending) {
    return;
  }
  Run(nullptr, 0, Z_SYNC_FLUSH, out);
  m_pending = false;
  // Forgets the history, so that what follows refers to nothing before this flush; no final block
  // marks the break.
  if (m_fresh) {
    deflateReset(m_stream);
  }
}

void CDeflateFilter::Run(const std::uint8_t* in, std::size_t size, int flush, std::vector<std::uint8_t>& out) {
  // zlib counts input in 32 bits; queued blocks never come near that, but
  // feed it in slices all the same.
  const std::size_t kSlice = 1u << 30;
  do {
    const std::size_t slice = size < kSlice ? size : kSlice;
    m_stream->next_in = const_cast<Bytef*>(in);
    m_stream->avail_in = static_cast<uInt>(slice);
    const int step = slice == size ? flush : Z_NO_FLUSH;
    do {
      const std::size_t used = out.size();
      out.resize(used + kOutputStep);
      m_stream->next_out = out.data() + used;
      m_stream->avail_out = static_cast<uInt>(kOutputStep);
      const int rc = deflate(m_stream, step);
      out.resize(out.size() - m_stream->avail_out);
      // Z_BUF_ERROR is harmless here: when the output ended exactly at a full step, the extra
      // round finds nothing left to do.
      if (rc == Z_STREAM_ERROR) {
        throw std::logic_error("deflate: the stream is in an inconsistent state");
      }
    } while (m_stream->avail_out == 0 || m_stream->avail_in != 0);
    in += slice;
    size -= slice;
  } while (size != 0);
}

}  // namespace KOLVEX::WIRE
