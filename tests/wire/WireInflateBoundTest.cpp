// Deflate bombs on an incoming ring buffer: a few kilobytes that inflate to
// sixteen megabytes, as one kind of frame after another. The buffer never
// holds more than a few of the largest frames, whatever the input stands
// for; the frames arrive as they are read, and input that fails to inflate
// while they are shows as an illegal frame after the good ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DeflatedFrames.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREInflateFilter.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr std::size_t kBomb = 16u << 20;
// Two of the largest frames and the bound of one inflation, rounded up to
// the ring's doubling.
constexpr std::size_t kMostCapacity = 256u * 1024;

using TEST::Deflated;

// kBomb bytes of frames whose messages are that long.
TBytes Frames(std::size_t messageSize) {
  TBytes frames;
  frames.reserve(kBomb + CFrame::kMaxFrameSize);
  while (frames.size() < kBomb) {
    frames.push_back(static_cast<std::uint8_t>(messageSize >> 8));
    frames.push_back(static_cast<std::uint8_t>(messageSize & 0xFF));
    frames.insert(frames.end(), messageSize, 0x5A);
  }
  return frames;
}

struct TBombCase {
  const char* name;
  TBytes frames;
  // Whole frames it holds, or 0 for one whose first length is illegal.
  std::size_t frameCount;
};

std::vector<TBombCase> Cases() {
  return {
    {"zeros, an illegal length", TBytes(kBomb, 0), 0},
    {"the largest frames", Frames(CFrame::kMaxLengthField), (kBomb + CFrame::kMaxFrameSize - 1) / CFrame::kMaxFrameSize},
    {"the smallest frames", Frames(CFrame::kMinLengthField), (kBomb + CFrame::kMinLengthField + 1) / (CFrame::kMinLengthField + 2)},
    {"frames of a chunk's size", Frames(1024), (kBomb + 1025) / 1026},
  };
}

// Hands the bytes over as socket reads do; the largest capacity seen.
std::size_t Feed(CRingBuffer& ring, const TBytes& wire) {
  std::size_t most = 0;
  for (std::size_t at = 0; at < wire.size();) {
    const CRingBuffer::TBlock block = ring.GetPtrForWrite();
    const std::size_t n = std::min(block.size, wire.size() - at);
    std::memcpy(block.data, wire.data() + at, n);
    ring.FinaliseWrite(n);
    at += n;
    most = std::max(most, ring.Capacity());
  }
  return most;
}

TEST(WireInflateBound, ABombOfEachKindInflatesAFrameAtATime) {
  for (const TBombCase& bomb : Cases()) {
    SCOPED_TRACE(bomb.name);
    const TBytes wire = Deflated(bomb.frames);
    ASSERT_LT(wire.size() * 100, kBomb) << "a bomb: far less on the wire than it stands for";
    CRingBuffer in;
    in.EnableDecompression();
    std::size_t most = Feed(in, wire);
    EXPECT_LE(most, kMostCapacity) << "the whole input is taken, not all of it inflated";
    std::size_t frames = 0;
    TBytes message(CFrame::kMaxLengthField);
    while (const auto size = in.PeekMsg()) {
      if (*size < CFrame::kMinLengthField) {
        break;
      }
      in.ReadMsg(message.data(), message.size());
      ++frames;
      most = std::max(most, in.Capacity());
    }
    EXPECT_EQ(frames, bomb.frameCount);
    EXPECT_LE(most, kMostCapacity);
    if (bomb.frameCount == 0) {
      ASSERT_TRUE(in.PeekMsg());
      EXPECT_EQ(*in.PeekMsg(), 0u) << "the reader's protocol error ends it";
    } else {
      EXPECT_FALSE(in.PeekMsg()) << "every byte of the bomb was read as frames";
    }
  }
}

// The filter alone: no call turns out more than its bound, and the input
// it keeps comes out by Drain, to the same bytes in the end.
TEST(WireInflateBound, NoInflationTurnsOutMoreThanTheLargestFrameAndAHeader) {
  const TBytes frames = Frames(CFrame::kMaxLengthField);
  const TBytes wire = Deflated(frames);
  CInflateFilter filter;
  TBytes all;
  TBytes piece;
  filter.Filter(wire.data(), wire.size(), piece);
  EXPECT_EQ(piece.size(), CInflateFilter::kOutputBound);
  all.insert(all.end(), piece.begin(), piece.end());
  while (filter.HasPending()) {
    piece.clear();
    if (!filter.Drain(piece)) {
      break;
    }
    EXPECT_LE(piece.size(), CInflateFilter::kOutputBound);
    all.insert(all.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(all, frames);
}

// Bytes that do not inflate, met while frames are read: the frames before
// them are taken, then the reader meets an illegal frame.
TEST(WireInflateBound, InputThatFailsWhileFramesAreReadEndsAsAnIllegalFrame) {
  TBytes wire = Deflated(Frames(CFrame::kMaxLengthField));
  const TBytes garbage = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
  wire.insert(wire.end(), garbage.begin(), garbage.end());
  CRingBuffer in;
  in.EnableDecompression();
  Feed(in, wire);
  std::size_t frames = 0;
  TBytes message(CFrame::kMaxLengthField);
  std::optional<std::uint16_t> size;
  while ((size = in.PeekMsg()) && *size >= CFrame::kMinLengthField) {
    in.ReadMsg(message.data(), message.size());
    ++frames;
  }
  EXPECT_EQ(frames, (kBomb + CFrame::kMaxFrameSize - 1) / CFrame::kMaxFrameSize);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, 0u);
}

}  // namespace
}  // namespace KOLVEX::WIRE
