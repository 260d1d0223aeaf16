#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace KOLVEX::WIRE {

// A message longer than one frame holds (65,535 bytes) travels as a run of
// piece messages, each a frame of its own, so that every frame on the wire
// keeps the 16-bit length both ends read. A piece is a connection message
// (handle 0) with code kPieceCode and caller id 0; its values are, in the
// first piece, the u32 size of the long message and its first bytes, and
// in each later piece the bytes that follow. The pieces of one message go
// back to back: nothing else comes between them. Messages that fit a frame
// are sent as they always were.
//
// An instance gathers the pieces arriving on one connection.
class CLongMessage {
public:
  // The highest code below the reply bit: no request or message of either
  // end uses it.
  static constexpr std::uint16_t kPieceCode = 0x7FFF;
  // Bounds what a peer can make the receiver hold for one message.
  static constexpr std::size_t kMaxSize = std::size_t{16} << 20;

  static bool IsLong(std::size_t size);
  static bool IsPiece(const std::uint8_t* message, std::size_t size);
  // Hands each piece of the long message to put, in order; refuses (with
  // EEncodeError) a message that fits one frame or passes kMaxSize.
  static void Split(const std::uint8_t* message, std::size_t size,
                    const std::function<void(const std::uint8_t*, std::size_t)>& put);

  // Takes the next piece; true once the message is whole (Take hands it
  // over). A piece that breaks the layout throws EDecodeError.
  bool Add(const std::uint8_t* piece, std::size_t size);
  // Pieces of a message have come, and not all of them yet.
  bool IsOpen() const { return m_expected != 0; }
  std::vector<std::uint8_t> Take();

private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_expected = 0;
};

}  // namespace KOLVEX::WIRE
