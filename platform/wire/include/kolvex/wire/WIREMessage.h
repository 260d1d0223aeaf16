#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::WIRE {

// One message: a frame without its 2-byte length field, so offsets here are
// the frame's less 2 (check sum 0, handle 4, code 6, caller id 8, values 12;
// a data chunk has its u16 count at 8 and its data at 10). Values are read
// back with Reader() in the order Writer() appended them.
class CMessage {
public:
  static constexpr std::size_t kHandleOffset = 4;
  static constexpr std::size_t kCodeOffset = 6;
  static constexpr std::size_t kCallerIdOffset = 8;
  static constexpr std::size_t kHeaderSize = 12;
  static constexpr std::size_t kChunkCountOffset = 8;
  static constexpr std::size_t kChunkHeaderSize = 10;

  CMessage();

  // Back to an empty message: zero header, no values, reading from the start.
  void Reset();
  // Exactly size bytes, for a received message to be copied into, all of
  // them: what they hold before is not defined (a reused message keeps the
  // last one's bytes). Reading starts again at the first value.
  std::uint8_t* GetWritePtr(std::size_t size);
  void Assign(const std::uint8_t* data, std::size_t size);

  const std::uint8_t* Data() const { return m_bytes.data(); }
  std::size_t Size() const { return m_bytes.size(); }
  // The bytes it holds room for without a larger block.
  std::size_t Capacity() const { return m_bytes.capacity(); }

  std::uint32_t GetChecksum() const;
  std::uint16_t GetHandle() const;
  std::uint16_t GetCode() const;
  std::uint32_t GetCallerId() const;
  void SetHandle(std::uint16_t handle);
  void SetCode(std::uint16_t code);
  void SetCallerId(std::uint32_t callerId);

  CWriter Writer();
  CReader& Reader();

  // Reading held to the next of the values packed one after another, each
  // a u16 count and that many bytes (a record of a batch), as if the
  // message ended after them: such a value read in place, without a copy of
  // its own. False when fewer bytes are left than the count says (the count
  // read, the rest left unread). EndReadLimit goes on after those bytes,
  // whatever of them was left unread; a new message (GetWritePtr, Assign,
  // Reset, SetChunk) lifts the limit too.
  bool LimitToCounted();
  void EndReadLimit();

  // Turns the message into a data chunk holding these bytes (no caller id).
  void SetChunk(const std::uint8_t* data, std::size_t size);
  // The data of a chunk message; throws EDecodeError when its count does not
  // match the message size.
  const std::uint8_t* GetChunk(std::size_t& size) const;
  // Fills the check sum field as a chunk sent to a peer that may need it.
  void SealChunk(bool peerNeedsChecksum);

  // The message with its length field, ready for the wire.
  std::vector<std::uint8_t> ToFrame() const;

  bool operator==(const CMessage& other) const { return m_bytes == other.m_bytes; }
  bool operator!=(const CMessage& other) const { return !(*this == other); }

private:
  void Require(std::size_t size, const char* field) const;
  void EnsureHeader(std::size_t size);

  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  std::vector<std::uint8_t> m_bytes;
  CReader m_reader;
  // Where reading ends while it is held, as an offset from the first value.
  std::size_t m_readEnd = kNoLimit;
};

}  // namespace KOLVEX::WIRE
