// Messages longer than a frame: split into pieces that are each a frame of
// their own and gathered back whole, at the sizes where a piece boundary
// falls; and the pieces a receiver refuses, each one a broken layout that
// would otherwise leave it waiting or hand on a wrong message.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIRELongMessage.h"
#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

// The long message's bytes the first piece and each later one carry.
constexpr std::size_t kFirstRoom = CFrame::kMaxLengthField - CMessage::kHeaderSize - 4;
constexpr std::size_t kLaterRoom = CFrame::kMaxLengthField - CMessage::kHeaderSize;

TBytes LongMessage(std::size_t size) {
  TBytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 11));
  }
  StoreU32(bytes.data(), 0);
  StoreU16(bytes.data() + CMessage::kHandleOffset, 12);
  StoreU16(bytes.data() + CMessage::kCodeOffset, 1);
  StoreU32(bytes.data() + CMessage::kCallerIdOffset, 0);
  return bytes;
}

std::vector<TBytes> Pieces(const TBytes& message) {
  std::vector<TBytes> pieces;
  CLongMessage::Split(message.data(), message.size(),
                      [&](const std::uint8_t* piece, std::size_t size) { pieces.emplace_back(piece, piece + size); });
  return pieces;
}

TBytes Piece(std::uint32_t callerId, const TBytes& values) {
  TBytes piece(CMessage::kHeaderSize + values.size(), 0);
  StoreU16(piece.data() + CMessage::kCodeOffset, CLongMessage::kPieceCode);
  StoreU32(piece.data() + CMessage::kCallerIdOffset, callerId);
  std::copy(values.begin(), values.end(), piece.begin() + CMessage::kHeaderSize);
  return piece;
}

TBytes SizeThen(std::uint32_t size, std::size_t bytes) {
  TBytes values(4 + bytes, 0x5a);
  StoreU32(values.data(), size);
  return values;
}

TEST(WireLongMessage, PiecesAreFramesThatGatherBackIntoTheMessage) {
  struct TCase {
    std::size_t size;
    std::size_t pieces;
  };
  const TCase cases[] = {
      {CFrame::kMaxLengthField + 1, 2},
      {kFirstRoom + kLaterRoom, 2},
      {kFirstRoom + kLaterRoom + 1, 3},
      {1000000, 1 + (1000000 - kFirstRoom + kLaterRoom - 1) / kLaterRoom},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.size);
    const TBytes message = LongMessage(c.size);
    const std::vector<TBytes> pieces = Pieces(message);
    ASSERT_EQ(pieces.size(), c.pieces);
    // Through a ring buffer as frames, as a connection carries them.
    CRingBuffer ring(1024);
    for (const TBytes& piece : pieces) {
      ASSERT_LE(piece.size(), CFrame::kMaxLengthField);
      ASSERT_TRUE(CLongMessage::IsPiece(piece.data(), piece.size()));
      ring.WriteMsg(piece.data(), piece.size());
    }
    EXPECT_EQ(LoadU32(pieces[0].data() + CMessage::kHeaderSize), c.size);
    CLongMessage gather;
    bool whole = false;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
      ASSERT_FALSE(whole) << "whole before piece " << n;
      const std::optional<std::uint16_t> size = ring.PeekMsg();
      ASSERT_TRUE(size.has_value());
      TBytes frame(*size);
      ring.ReadMsg(frame.data(), frame.size());
      whole = gather.Add(frame.data(), frame.size());
      EXPECT_EQ(gather.IsOpen(), !whole);
    }
    ASSERT_TRUE(whole);
    EXPECT_TRUE(gather.Take() == message);
    // The same instance takes the next long message.
    const TBytes next = LongMessage(c.size + 7);
    bool nextWhole = false;
    for (const TBytes& piece : Pieces(next)) {
      nextWhole = gather.Add(piece.data(), piece.size());
    }
    ASSERT_TRUE(nextWhole);
    EXPECT_TRUE(gather.Take() == next);
  }
}

TEST(WireLongMessage, OnlyMessagesLongerThanAFrameAndWithinTheBoundAreSplit) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{100}, CFrame::kMaxLengthField, CLongMessage::kMaxSize + 1}) {
    SCOPED_TRACE(size);
    const TBytes message = LongMessage(std::max<std::size_t>(size, CMessage::kHeaderSize));
    EXPECT_THROW(CLongMessage::Split(message.data(), size, [](const std::uint8_t*, std::size_t) {}), EEncodeError);
  }
  EXPECT_FALSE(CLongMessage::IsLong(CFrame::kMaxLengthField));
  EXPECT_TRUE(CLongMessage::IsLong(CFrame::kMaxLengthField + 1));
}

TEST(WireLongMessage, APieceThatBreaksTheLayoutIsRefused) {
  const std::uint32_t kJustLong = CFrame::kMaxLengthField + 1;
  // What a message of that size lacks after a full first piece.
  const std::size_t kRest = kJustLong - kFirstRoom;
  // The whole gathered from these is itself a piece.
  TBytes nested = SizeThen(kJustLong, kFirstRoom);
  StoreU16(nested.data() + 4 + CMessage::kHandleOffset, 0);
  StoreU16(nested.data() + 4 + CMessage::kCodeOffset, CLongMessage::kPieceCode);
  struct TCase {
    const char* name;
    std::vector<TBytes> pieces;  // the last one is refused, the others taken
  };
  const std::vector<TCase> cases = {
      {"a caller id", {Piece(7, SizeThen(kJustLong, 10))}},
      {"no size", {Piece(0, {0, 0})}},
      {"a size that fits a frame", {Piece(0, SizeThen(CFrame::kMaxLengthField, 10))}},
      {"a size past the bound", {Piece(0, SizeThen(CLongMessage::kMaxSize + 1, 10))}},
      {"more bytes than the size", {Piece(0, SizeThen(kJustLong, kFirstRoom)), Piece(0, TBytes(kRest + 1, 1))}},
      {"an empty later piece", {Piece(0, SizeThen(kJustLong, 10)), Piece(0, {})}},
      {"another message's code", {Piece(0, SizeThen(kJustLong, 10)), [] {
                                    TBytes other = Piece(0, TBytes(4, 1));
                                    StoreU16(other.data() + CMessage::kCodeOffset, 28);
                                    return other;
                                  }()}},
      {"a whole that is a piece", {Piece(0, nested), Piece(0, TBytes(kRest, 0))}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLongMessage gather;
    for (std::size_t n = 0; n + 1 < c.pieces.size(); ++n) {
      ASSERT_FALSE(gather.Add(c.pieces[n].data(), c.pieces[n].size()));
    }
    EXPECT_THROW(gather.Add(c.pieces.back().data(), c.pieces.back().size()), EDecodeError);
  }
}

}  // namespace
}  // namespace KOLVEX::WIRE
