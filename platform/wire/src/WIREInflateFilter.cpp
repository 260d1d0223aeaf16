#include "kolvex/wire/WIREInflateFilter.h"

#include <zlib.h>

#include <new>
#include <string>

#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::WIRE {

namespace {

constexpr std::size_t kOutputStep = 16 * 1024;
constexpr int kRawWindowBits = -15;

}  // namespace

CInflateFilter::CInflateFilter() : m_stream(new z_stream()) {
  if (inflateInit2(m_stream, kRawWindowBits) != Z_OK) {
    delete m_stream;
    throw std::bad_alloc();
  }
}

CInflateFilter::~CInflateFilter() {
  inflateEnd(m_stream);
  delete m_stream;
}

void CInflateFilter::Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) {
  if (m_broken) {
    throw EDecodeError("compressed data after a stream that did not inflate");
  }
  m_stream->next_in = const_cast<Bytef*>(in);
  m_stream->avail_in = static_cast<uInt>(size);
  for (;;) {
    const std::size_t used = out.size();
    out.resize(used + kOutputStep);
    m_stream->next_out = out.data() + used;
    m_stream->avail_out = static_cast<uInt>(kOutputStep);
    const int rc = inflate(m_stream, Z_SYNC_FLUSH);
    const bool full = m_stream->avail_out == 0;
    out.resize(out.size() - m_stream->avail_out);
    if (rc == Z_STREAM_END) {
      // A peer that finishes each stream: the next bytes begin a new one.
      inflateReset(m_stream);
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      m_broken = true;
      const std::string why = m_stream->msg != nullptr ? m_stream->msg : "error " + std::to_string(rc);
      throw EDecodeError("compressed data does not inflate (" + why + ")");
    }
    // Without room left over, more may be waiting inside the stream.
    if (!full && (m_stream->avail_in == 0 || rc == Z_BUF_ERROR)) {
      return;
    }
  }
}

}  // namespace KOLVEX::WIRE
