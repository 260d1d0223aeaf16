#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX::WIRE {

// Layout of a frame on the wire, all integers big-endian:
//   0  u16 length of what follows (the frame is length + 2 bytes)
//   2  u32 check sum (0, except for some data chunks)
//   6  u16 object handle
//   8  u16 message code
//  10  u32 caller id, then the values          (every other frame)
//  10  u16 n, then n data bytes                (data chunk)
// A message is a frame without its length field: the same offsets less 2.
class CFrame {
public:
  static constexpr std::size_t kLengthFieldSize = 2;
  static constexpr std::size_t kMaxLengthField = 0xFFFF;
  static constexpr std::size_t kMaxFrameSize = kMaxLengthField + kLengthFieldSize;
  // A length below this cannot hold check sum, handle and code.
  static constexpr std::size_t kMinLengthField = 8;

  static constexpr std::size_t kChecksumOffset = 2;
  static constexpr std::size_t kHandleOffset = 6;
  static constexpr std::size_t kCodeOffset = 8;
  static constexpr std::size_t kCallerIdOffset = 10;
  static constexpr std::size_t kValuesOffset = 14;
  static constexpr std::size_t kChunkCountOffset = 10;
  static constexpr std::size_t kChunkDataOffset = 12;
  static constexpr std::size_t kMaxChunkData = kMaxFrameSize - kChunkDataOffset;
  // Chunks of more data than this carry a real check sum to old peers.
  static constexpr std::size_t kChunkChecksumMinData = 7;

  // One-way messages carry caller id 0; the two counters below never meet.
  static constexpr std::uint32_t kFirstSyncCallerId = 0x80000000u;
  static constexpr std::uint32_t kFirstAsyncCallerId = 100;
  static constexpr std::uint16_t kReplyBit = 0x8000;

  // Prepends the length field to a message; refuses one longer than 65,535.
  static std::vector<std::uint8_t> FromMessage(const std::uint8_t* message, std::size_t size);
  // Fills in the header of a data chunk whose n data bytes already sit at
  // offset 12 of frame; the check sum is computed in place when the peer
  // needs it and the chunk is large enough.
  static void WriteChunkHeader(std::uint8_t* frame, std::uint16_t handle, std::uint16_t code,
                               std::size_t dataSize, bool peerNeedsChecksum);
  // Adler-32 of the frame's bytes from offset 6 to its end.
  static std::uint32_t Checksum(const std::uint8_t* frame, std::size_t frameSize);
};

}  // namespace KOLVEX::WIRE
