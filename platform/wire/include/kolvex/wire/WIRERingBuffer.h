#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kolvex/wire/WIREByteFilter.h"

namespace KOLVEX::WIRE {

// Byte queue of wire frames between a socket and the message layer. Whole
// messages go in with WriteMsg (which prepends the length field) or as
// ready-made frames with Write; the socket side moves contiguous blocks with
// GetPtrForWrite/FinaliseWrite and GetPtrForRead/FinaliseRead. Nothing is
// allocated before the first byte comes in; it then takes the initial
// capacity, grows as needed, shrinks back to it on request (not below room
// for two of the largest frames once it held that much), and Reset gives
// the memory back.
//
// The frame last taken by ReadMsg stays reserved in front of the queue until
// the next read, so that RewindMsg can put it back even when writes have
// happened in between.
class CRingBuffer {
public:
  struct TBlock {
    std::uint8_t* data;
    std::size_t size;
  };
  struct TConstBlock {
    const std::uint8_t* data;
    std::size_t size;
  };

  static constexpr std::size_t kDefaultCapacity = 64 * 1024;
  // Room for two of the largest frames.
  static constexpr std::size_t kLargeFrameRoom = 128 * 1024;
  // Fill levels behind GetState: 0 empty, 1 some, 2 enough, 3 a lot.
  static constexpr std::size_t kAdequateBytes = 64 * 1024;
  static constexpr std::size_t kFullBytes = 1024 * 1024;
  // Block offered to the socket while an input filter is installed.
  static constexpr std::size_t kStagingSize = 16 * 1024;

  explicit CRingBuffer(std::size_t initialCapacity = kDefaultCapacity);
  CRingBuffer(const CRingBuffer&) = delete;
  CRingBuffer& operator=(const CRingBuffer&) = delete;
  CRingBuffer(CRingBuffer&&) noexcept = default;
  CRingBuffer& operator=(CRingBuffer&&) noexcept = default;

  // Queues one message (a frame without its length field) as a frame.
  void WriteMsg(const void* message, std::size_t size);
  // The length field of the next frame once all of it is queued; nothing
  // while it is incomplete. A value below CFrame::kMinLengthField is an
  // illegal frame the caller must reject, not wait on.
  std::optional<std::uint16_t> PeekMsg() const;  // inline below: it is on every frame's path
  // Copies the next complete message (without its length field) to dst and
  // returns its size; throws std::logic_error when none is complete and
  // std::length_error when capacity is too small (nothing consumed then).
  std::size_t ReadMsg(void* dst, std::size_t capacity);
  // Puts the message just taken by ReadMsg back at the front.
  void RewindMsg(std::size_t size);
  // Appends bytes that already are wire frames.
  void Write(const void* block, std::size_t size);

  // Contiguous free space for the socket to read into (grows when full).
  TBlock GetPtrForWrite();
  void FinaliseWrite(std::size_t size);
  // Contiguous queued bytes for the socket to write; size 0 when empty.
  TConstBlock GetPtrForRead() const;
  void FinaliseRead(std::size_t size);

  int GetState() const;
  void CheckForShrink();
  // Discards everything queued and releases the memory until the next use;
  // the filter and the chunk-copy mode go too, as they belong to one
  // connection.
  void Reset();

  // Set while chunks must be copied in with Write rather than framed in
  // place through GetPtrForWrite (for instance while a filter is installed).
  void SetChunkCopyMode(bool on) { m_chunkCopy = on; }
  bool IsChunkCopyMode() const { return m_chunkCopy; }
  // Where compression plugs in: every byte entering the buffer passes it.
  void SetInputFilter(std::unique_ptr<IByteFilter> filter);
  bool HasInputFilter() const { return m_filter != nullptr; }

  // Outgoing side: the bytes queued from now on are stored as raw deflate
  // (CDeflateFilter), completed at each FlushFilter; what is queued already
  // leaves as it is. Chunks are copied in from then on.
  void EnableCompression(bool freshStreamPerFlush);
  // Incoming side: the bytes from now on are inflated into frames, and so
  // are those queued but not read yet, which came after the switch too.
  // Throws EDecodeError when they do not inflate. What the input holds is
  // inflated only until the queue holds the largest frame, and more as the
  // frames are read (CInflateFilter): memory stays within a few frames
  // whatever a few compressed bytes stand for. Input that fails to inflate
  // while a frame is read shows as an illegal frame (length 0) once the
  // frames before it are taken, for the reader's protocol error.
  void EnableDecompression();
  bool IsCompressing() const { return m_compressing; }
  bool IsDecompressing() const { return m_decompressing; }
  // The variant EnableCompression was given.
  bool CompressesFreshStreamPerFlush() const { return m_compressing && m_freshPerFlush; }
  // Stores what the input filter still holds back; the socket side calls it
  // before it takes blocks to write.
  void FlushFilter();

  std::size_t Size() const { return m_used; }
  bool IsEmpty() const { return m_used == 0; }
  // 0 until the first byte came and after Reset.
  std::size_t Capacity() const { return m_store.size(); }

private:
  void Append(const std::uint8_t* data, std::size_t size);
  void AppendFiltered(const std::uint8_t* data, std::size_t size);
  void TopUp();
  void TopUpAfterRead();
  void Reserve(std::size_t free);
  void Relocate(std::size_t capacity);
  void CopyOut(std::size_t offset, std::uint8_t* dst, std::size_t size) const;
  void Consume(std::size_t size);
  // Indices stay below twice the capacity, so one subtraction replaces the
  // division of a modulo on the per-frame path.
  std::size_t Wrap(std::size_t index) const {
    return index >= m_store.size() ? index - m_store.size() : index;
  }
  std::size_t Tail() const;
  std::size_t FreeBytes() const { return m_store.size() - m_used - m_held; }

  std::vector<std::uint8_t> m_store;
  std::size_t m_initial;
  std::size_t m_head = 0;
  std::size_t m_used = 0;
  std::size_t m_held = 0;
  std::size_t m_offered = 0;
  bool m_chunkCopy = false;
  bool m_compressing = false;
  bool m_decompressing = false;
  bool m_freshPerFlush = false;
  // Set when the input failed to inflate during a read.
  bool m_inflateFailed = false;
  std::unique_ptr<IByteFilter> m_filter;
  std::vector<std::uint8_t> m_staging;
  std::vector<std::uint8_t> m_filtered;
};

inline std::optional<std::uint16_t> CRingBuffer::PeekMsg() const {
  if (m_used < 2) {
    return m_inflateFailed ? std::optional<std::uint16_t>(0) : std::nullopt;
  }
  // Byte by byte from the store: going through a small local copy stalls
  // store forwarding, which cost a third of the frame time.
  const std::uint16_t value = static_cast<std::uint16_t>(m_store[m_head] << 8 | m_store[Wrap(m_head + 1)]);
  if (m_used < value + std::size_t{2}) {
    return m_inflateFailed ? std::optional<std::uint16_t>(0) : std::nullopt;
  }
  return value;
}

}  // namespace KOLVEX::WIRE
