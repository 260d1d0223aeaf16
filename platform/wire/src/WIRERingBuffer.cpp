#include "kolvex/wire/WIRERingBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREDeflateFilter.h"
#include "kolvex/wire/WIREInflateFilter.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::WIRE {

// Nothing is allocated until the first byte comes: an idle connection costs
// no buffer.
CRingBuffer::CRingBuffer(std::size_t initialCapacity) : m_initial(std::max<std::size_t>(initialCapacity, 1)) {}

std::size_t CRingBuffer::Tail() const { return Wrap(m_head + m_used); }

void CRingBuffer::WriteMsg(const void* message, std::size_t size) {
  if (size > CFrame::kMaxLengthField) {
    throw EEncodeError("message of " + std::to_string(size) + " bytes exceeds the frame limit of " +
                       std::to_string(CFrame::kMaxLengthField));
  }
  std::uint8_t length[CFrame::kLengthFieldSize];
  StoreU16(length, static_cast<std::uint16_t>(size));
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  if (m_filter) {
    std::vector<std::uint8_t> frame(length, length + sizeof length);
    frame.insert(frame.end(), bytes, bytes + size);
    AppendFiltered(frame.data(), frame.size());
    return;
  }
  Reserve(size + sizeof length);
  const std::size_t tail = Tail();
  m_store[tail] = length[0];
  m_store[Wrap(tail + 1)] = length[1];
  m_used += sizeof length;
  Append(bytes, size);
}

std::size_t CRingBuffer::ReadMsg(void* dst, std::size_t capacity) {
  const std::optional<std::uint16_t> size = PeekMsg();
  if (!size) {
    throw std::logic_error("ReadMsg: no complete message is queued");
  }
  if (capacity < *size) {
    throw std::length_error("ReadMsg: the message of " + std::to_string(*size) +
                            " bytes does not fit in " + std::to_string(capacity));
  }
  CopyOut(CFrame::kLengthFieldSize, static_cast<std::uint8_t*>(dst), *size);
  // Stepping over without Consume: the frame stays where it is, reserved.
  const std::size_t frame = *size + CFrame::kLengthFieldSize;
  m_head = Wrap(m_head + frame);
  m_used -= frame;
  m_held = frame;
  m_offered = 0;
  TopUpAfterRead();
  return *size;
}

void CRingBuffer::RewindMsg(std::size_t size) {
  if (m_held == 0 || m_held != size + CFrame::kLengthFieldSize) {
    throw std::logic_error("RewindMsg: the last message read was not " + std::to_string(size) +
                           " bytes long");
  }
  m_head = Wrap(m_head + m_store.size() - m_held);
  m_used += m_held;
  m_held = 0;
}

void CRingBuffer::Write(const void* block, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  if (m_filter) {
    AppendFiltered(bytes, size);
    return;
  }
  Reserve(size);
  Append(bytes, size);
}

CRingBuffer::TBlock CRingBuffer::GetPtrForWrite() {
  if (m_filter) {
    m_staging.resize(kStagingSize);
    m_offered = m_staging.size();
    return {m_staging.data(), m_offered};
  }
  if (FreeBytes() == 0) {
    Reserve(1);
  }
  const std::size_t tail = Tail();
  m_offered = std::min(FreeBytes(), m_store.size() - tail);
  return {m_store.data() + tail, m_offered};
}

void CRingBuffer::FinaliseWrite(std::size_t size) {
  if (size > m_offered) {
    throw std::logic_error("FinaliseWrite: " + std::to_string(size) +
                           " bytes committed but only " + std::to_string(m_offered) + " were offered");
  }
  if (m_filter) {
    m_offered = 0;
    AppendFiltered(m_staging.data(), size);
    return;
  }
  m_used += size;
  m_offered = 0;
}

CRingBuffer::TConstBlock CRingBuffer::GetPtrForRead() const {
  if (m_used == 0) {
    return {m_store.data(), 0};  // the store may not be there yet
  }
  return {m_store.data() + m_head, std::min(m_used, m_store.size() - m_head)};
}

void CRingBuffer::FinaliseRead(std::size_t size) {
  if (size > m_used) {
    throw std::logic_error("FinaliseRead: " + std::to_string(size) + " bytes consumed but only " +
                           std::to_string(m_used) + " are queued");
  }
  Consume(size);
}

int CRingBuffer::GetState() const {
  if (m_used == 0) {
    return 0;
  }
  if (m_used < kAdequateBytes) {
    return 1;
  }
  return m_used < kFullBytes ? 2 : 3;
}

void CRingBuffer::CheckForShrink() {
  if (m_store.empty()) {
    return;
  }
  const std::size_t kept = m_used + m_held;
  std::size_t capacity = m_store.size();
  // A ring that carried frames of the largest size keeps room for them: a
  // connection that moves one large frame after another would otherwise
  // grow and shrink, moving its bytes, for each of them.
  const std::size_t floor = capacity >= kLargeFrameRoom ? std::max(m_initial, kLargeFrameRoom) : m_initial;
  while (capacity / 2 >= floor && kept * 4 <= capacity / 2) {
    capacity /= 2;
  }
  if (capacity < m_store.size()) {
    Relocate(capacity);
  }
}

void CRingBuffer::Reset() {
  std::vector<std::uint8_t>().swap(m_store);
  m_head = m_used = m_held = m_offered = 0;
  m_chunkCopy = false;
  m_compressing = false;
  m_decompressing = false;
  m_inflateFailed = false;
  m_filter.reset();
  m_staging.clear();
}

void CRingBuffer::SetInputFilter(std::unique_ptr<IByteFilter> filter) {
  m_filter = std::move(filter);
  m_offered = 0;
}

void CRingBuffer::EnableCompression(bool freshStreamPerFlush) {
  SetInputFilter(std::make_unique<CDeflateFilter>(freshStreamPerFlush));
  m_chunkCopy = true;
  m_compressing = true;
  m_freshPerFlush = freshStreamPerFlush;
}

void CRingBuffer::EnableDecompression() {
  // The queued bytes are taken out and fed to the filter as if they came now.
  std::vector<std::uint8_t> queued(m_used);
  CopyOut(0, queued.data(), m_used);
  m_used = 0;
  SetInputFilter(std::make_unique<CInflateFilter>());
  m_decompressing = true;
  if (!queued.empty()) {
    AppendFiltered(queued.data(), queued.size());
  }
}

void CRingBuffer::FlushFilter() {
  if (!m_filter) {
    return;
  }
  m_filtered.clear();
  m_filter->Flush(m_filtered);
  Reserve(m_filtered.size());
  Append(m_filtered.data(), m_filtered.size());
}

void CRingBuffer::Append(const std::uint8_t* data, std::size_t size) {
  m_offered = 0;
  if (size == 0) {
    return;
  }
  const std::size_t tail = Tail();
  const std::size_t first = std::min(size, m_store.size() - tail);
  std::memcpy(m_store.data() + tail, data, first);
  if (size > first) {  // only across the wrap point; skipping the call shows per frame
    std::memcpy(m_store.data(), data + first, size - first);
  }
  m_used += size;
}

void CRingBuffer::AppendFiltered(const std::uint8_t* data, std::size_t size) {
  m_filtered.clear();
  m_filter->Filter(data, size, m_filtered);
  Reserve(m_filtered.size());
  Append(m_filtered.data(), m_filtered.size());
  TopUp();
}

// Once the queue holds the largest frame it holds a whole one (or an
// illegal length): the rest of the input waits until frames are read.
void CRingBuffer::TopUp() {
  while (m_filter && m_used < CFrame::kMaxFrameSize && m_filter->HasPending()) {
    m_filtered.clear();
    bool progress = false;
    try {
      progress = m_filter->Drain(m_filtered);
    } catch (const EDecodeError&) {
      // What inflated before the failure is the peer's frames still.
      Reserve(m_filtered.size());
      Append(m_filtered.data(), m_filtered.size());
      throw;
    }
    if (!progress) {
      return;
    }
    Reserve(m_filtered.size());
    Append(m_filtered.data(), m_filtered.size());
  }
}

// The reader is in the middle of taking a frame, with no way to take a
// failure: it meets one as an illegal frame once the good ones are taken.
void CRingBuffer::TopUpAfterRead() {
  if (!m_filter || m_inflateFailed || !m_filter->HasPending()) {
    return;
  }
  try {
    TopUp();
  } catch (const EDecodeError&) {
    m_inflateFailed = true;
  }
}

void CRingBuffer::Reserve(std::size_t free) {
  if (FreeBytes() >= free) {
    return;
  }
  std::size_t capacity = std::max(m_store.size(), m_initial);
  while (capacity - m_used - m_held < free) {
    capacity *= 2;
  }
  Relocate(capacity);
}

// Moves the reserved frame and the queue to the start of a fresh store.
void CRingBuffer::Relocate(std::size_t capacity) {
  std::vector<std::uint8_t> store(capacity);
  const std::size_t kept = m_held + m_used;
  const std::size_t start = Wrap(m_head + m_store.size() - m_held);
  if (kept != 0) {
    const std::size_t first = std::min(kept, m_store.size() - start);
    std::memcpy(store.data(), m_store.data() + start, first);
    std::memcpy(store.data() + first, m_store.data(), kept - first);
  }
  m_store.swap(store);
  m_head = m_held;
  m_offered = 0;
}

void CRingBuffer::CopyOut(std::size_t offset, std::uint8_t* dst, std::size_t size) const {
  if (size == 0) {
    return;
  }
  const std::size_t start = Wrap(m_head + offset);
  const std::size_t first = std::min(size, m_store.size() - start);
  std::memcpy(dst, m_store.data() + start, first);
  if (size > first) {
    std::memcpy(dst + first, m_store.data(), size - first);
  }
}

void CRingBuffer::Consume(std::size_t size) {
  m_held = 0;
  m_head = Wrap(m_head + size);
  m_used -= size;
  if (m_used == 0) {
    // Empty again: start over at the front so the next blocks are whole.
    m_head = 0;
    m_offered = 0;
  }
}

}  // namespace KOLVEX::WIRE
