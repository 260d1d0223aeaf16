/*
 * Builds wire frames: a 16-bit length, then a message. FromMessage copies a finished message
 * behind its length, while WriteChunkHeader fills in the header of a chunk frame whose data the
 * caller has already put in place. Both refuse a size over their limit before it is narrowed to 16
 * bits.
 */
#include "kolvex/wire/WIREFrame.h"

#include <algorithm>
#include <string>

#include "kolvex/wire/WIREAdler32.h"
#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREEncodeError.h"

namespace KOLVEX::WIRE {

std::vector<std::uint8_t> CFrame::FromMessage(const std::uint8_t* message, std::size_t size) {
  if (size > kMaxLengthField) {
    throw EEncodeError("message of " + std::to_string(size) + " bytes exceeds the frame limit of " +
                       std::to_string(kMaxLengthField));
  }
  std::vector<std::uint8_t> frame(size + kLengthFieldSize);
  // The length leaves out its own field.
  StoreU16(frame.data(), static_cast<std::uint16_t>(size));
  if (size != 0) {
    std::copy(message, message + size, frame.begin() + kLengthFieldSize);
  }
  return frame;
}

void CFrame::WriteChunkHeader(std::uint8_t* frame, std::uint16_t handle, std::uint16_t code,
                              std::size_t dataSize, bool peerNeedsChecksum) {
  if (dataSize > kMaxChunkData) {
    throw EEncodeError("data chunk of " + std::to_string(dataSize) + " bytes exceeds the limit of " +
                       std::to_string(kMaxChunkData));
  }
  const std::size_t frameSize = dataSize + kChunkDataOffset;
  StoreU16(frame, static_cast<std::uint16_t>(frameSize - kLengthFieldSize));
  StoreU16(frame + kHandleOffset, handle);
  StoreU16(frame + kCodeOffset, code);
  StoreU16(frame + kChunkCountOffset, static_cast<std::uint16_t>(dataSize));
  const bool sum = peerNeedsChecksum && dataSize >= kChunkChecksumMinData;
  // Has to come last: the sum covers everything from the handle on, so handle, code, count and
  // data must be final. Without a sum the field is 0.
  StoreU32(frame + kChecksumOffset, sum ? Checksum(frame, frameSize) : 0);
}

std::uint32_t CFrame::Checksum(const std::uint8_t* frame, std::size_t frameSize) {
  return frameSize <= kHandleOffset ? CAdler32::Of(nullptr, 0)
                                    : CAdler32::Of(frame + kHandleOffset, frameSize - kHandleOffset);
}

}  // namespace KOLVEX::WIRE
