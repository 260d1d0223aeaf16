/*
 * Inflates raw deflate data that arrives in arbitrary pieces, at most kOutputBound bytes of output
 * per call. Filter adds input to m_pending and inflates; what the bound held back stays there or
 * inside zlib, and the caller fetches it with Drain while HasPending says so. Data that does not
 * inflate sets m_broken, after which Filter throws and Drain returns false.
 */
#include "kolvex/wire/WIREInflateFilter.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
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
  Keep(in, size);
  Inflate(out);
}

bool CInflateFilter::HasPending() const { return !m_broken && (m_pendingAt < m_pending.size() || m_moreInside); }

bool CInflateFilter::Drain(std::vector<std::uint8_t>& out) {
  if (!HasPending()) {
    return false;
  }
  return Inflate(out);
}

void CInflateFilter::Keep(const std::uint8_t* in, std::size_t size) {
  if (m_pendingAt == m_pending.size()) {
    m_pending.clear();
  } else if (m_pendingAt > 0) {
    // Drops the used front, so the buffer holds only input not yet inflated.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(m_pendingAt));
  }
  m_pendingAt = 0;
  m_pending.insert(m_pending.end(), in, in + size);
}

// Inflates the kept input until it is used up or kOutputBound bytes came
// out; whether it made any progress.
bool CInflateFilter::Inflate(std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  const std::size_t startAt = m_pendingAt;
  // Set anew on each call, because Keep may have moved the buffer since the last one.
  m_stream->next_in = m_pending.data() + m_pendingAt;
  m_stream->avail_in = static_cast<uInt>(m_pending.size() - m_pendingAt);
  for (;;) {
    const std::size_t used = out.size();
    // Positive on each round, as reaching the bound returns below; the last step is cut to land
    // exactly on it.
    const std::size_t step = std::min(kOutputStep, kOutputBound - (used - start));
    out.resize(used + step);
    m_stream->next_out = out.data() + used;
    m_stream->avail_out = static_cast<uInt>(step);
    const int rc = inflate(m_stream, Z_SYNC_FLUSH);
    const bool full = m_stream->avail_out == 0;
    out.resize(out.size() - m_stream->avail_out);
    m_pendingAt = m_pending.size() - m_stream->avail_in;
    if (rc == Z_STREAM_END) {
      // A peer that finishes each stream: the next bytes begin a new one.
      inflateReset(m_stream);
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      // Output made before the error stays in out.
      m_broken = true;
      const std::string why = m_stream->msg != nullptr ? m_stream->msg : "error " + std::to_string(rc);
      throw EDecodeError("compressed data does not inflate (" + why + ")");
    }
    const bool progress = out.size() > start || m_pendingAt > startAt;
    // The output stopped at the bound, so zlib may hold more even with no input left; m_moreInside
    // keeps Drain going.
    if (out.size() - start >= kOutputBound) {
      m_moreInside = true;
      return progress;
    }
    // Without room left over, more may be waiting inside the stream.
    if (!full && (m_stream->avail_in == 0 || rc == Z_BUF_ERROR)) {
      m_moreInside = false;
      return progress;
    }
  }
}

}  // namespace KOLVEX::WIRE
