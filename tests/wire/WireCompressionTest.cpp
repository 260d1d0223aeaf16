// The ring buffers' compression, end to end: what one buffer compresses on
// its way to the socket the other inflates back into the same frames.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DeflatedFrames.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREInflateFilter.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Message(std::size_t size, std::uint8_t seed) {
  TBytes b(size);
  for (std::size_t i = 0; i < size; ++i) {
    b[i] = static_cast<std::uint8_t>(seed + (i % 13) * 5);
  }
  return b;
}

// Everything the socket would take from the buffer now.
TBytes Drain(CRingBuffer& ring) { return TEST::DrainRing(ring); }

// Hands bytes over the way a socket read does, in small blocks.
void Feed(CRingBuffer& ring, const TBytes& bytes, std::size_t step = 1000) {
  for (std::size_t offset = 0; offset < bytes.size();) {
    const CRingBuffer::TBlock block = ring.GetPtrForWrite();
    const std::size_t n = std::min({step, block.size, bytes.size() - offset});
    std::memcpy(block.data, bytes.data() + offset, n);
    ring.FinaliseWrite(n);
    offset += n;
  }
}

// Bytes that do not compress on their own, only against an earlier copy.
TBytes Noise(std::size_t size) {
  TBytes b(size);
  std::uint32_t x = 12345;
  for (std::uint8_t& c : b) {
    x = x * 1103515245u + 12345u;
    c = static_cast<std::uint8_t>(x >> 16);
  }
  return b;
}

std::vector<TBytes> Messages(CRingBuffer& ring) {
  std::vector<TBytes> out;
  while (const auto size = ring.PeekMsg()) {
    TBytes msg(*size);
    ring.ReadMsg(msg.data(), msg.size());
    out.push_back(msg);
  }
  return out;
}

TBytes Frame(const TBytes& msg) {
  TBytes frame = {static_cast<std::uint8_t>(msg.size() >> 8), static_cast<std::uint8_t>(msg.size())};
  frame.insert(frame.end(), msg.begin(), msg.end());
  return frame;
}

class Compression : public ::testing::TestWithParam<bool> {};

TEST_P(Compression, FramesSurviveTheTripAndOnlyLaterBytesAreCompressed) {
  CRingBuffer out(64);
  const TBytes before = Message(12, 1);
  out.WriteMsg(before.data(), before.size());
  out.EnableCompression(GetParam());
  EXPECT_TRUE(out.IsChunkCopyMode());

  std::vector<TBytes> sent;
  TBytes wire;
  for (int flush = 0; flush < 50; ++flush) {
    for (int i = 0; i < 20; ++i) {
      sent.push_back(Message(12 + static_cast<std::size_t>(flush * 37 + i * 101) % 4000, static_cast<std::uint8_t>(i)));
      out.WriteMsg(sent.back().data(), sent.back().size());
    }
    const TBytes chunk = Message(65535, static_cast<std::uint8_t>(flush));
    sent.push_back(chunk);
    out.Write(Frame(chunk).data(), chunk.size() + 2);
    out.FlushFilter();
    const TBytes piece = Drain(out);
    wire.insert(wire.end(), piece.begin(), piece.end());
    // A flush with nothing new adds nothing: the transport flushes on every poll.
    out.FlushFilter();
    EXPECT_TRUE(Drain(out).empty());
  }
  const TBytes plain = Frame(before);
  ASSERT_GE(wire.size(), plain.size());
  EXPECT_EQ(TBytes(wire.begin(), wire.begin() + plain.size()), plain);

  CRingBuffer in(64);
  Feed(in, plain);
  ASSERT_EQ(Messages(in), std::vector<TBytes>{before});
  in.EnableDecompression();
  Feed(in, TBytes(wire.begin() + plain.size(), wire.end()));
  EXPECT_EQ(Messages(in), sent);
}

// A fresh stream after every flush can be read from any flush on; one
// stream for the connection refers back across flushes.
TEST_P(Compression, TheFlagSelectsAFreshStreamPerFlush) {
  CRingBuffer out;
  out.EnableCompression(GetParam());
  const TBytes msg = Noise(3000);
  out.WriteMsg(msg.data(), msg.size());
  out.FlushFilter();
  const TBytes first = Drain(out);
  out.WriteMsg(msg.data(), msg.size());
  out.FlushFilter();
  const TBytes second = Drain(out);

  CInflateFilter alone;
  TBytes inflated;
  if (GetParam()) {
    alone.Filter(second.data(), second.size(), inflated);
    EXPECT_EQ(inflated, Frame(msg));
  } else {
    EXPECT_LT(second.size() * 2, first.size());
    bool decoded = false;
    try {
      alone.Filter(second.data(), second.size(), inflated);
      decoded = inflated == Frame(msg);
    } catch (const EDecodeError&) {
    }
    EXPECT_FALSE(decoded);
  }
}

INSTANTIATE_TEST_SUITE_P(Wire, Compression, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FreshPerFlush" : "OneStream"; });

// The bytes behind the message that switched it on are compressed too; the
// message itself stays reserved for a rewind.
TEST(WireCompression, DecompressionTakesInTheBytesAlreadyQueued) {
  CRingBuffer out;
  out.EnableCompression(false);
  const TBytes later = Message(500, 3);
  out.WriteMsg(later.data(), later.size());
  out.FlushFilter();
  const TBytes switchMsg = Message(12, 17);
  TBytes wire = Frame(switchMsg);
  const TBytes compressed = Drain(out);
  wire.insert(wire.end(), compressed.begin(), compressed.end());

  CRingBuffer in;
  Feed(in, wire, wire.size());
  TBytes got(12);
  ASSERT_EQ(in.ReadMsg(got.data(), got.size()), 12u);
  in.EnableDecompression();
  EXPECT_EQ(Messages(in), std::vector<TBytes>{later});
  in.RewindMsg(later.size());
  EXPECT_EQ(Messages(in), std::vector<TBytes>{later});
}

TEST(WireCompression, BytesThatDoNotInflateAreADecodeError) {
  const TBytes garbage = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
  CRingBuffer in;
  in.EnableDecompression();
  EXPECT_THROW(Feed(in, garbage), EDecodeError);
  // Nothing after a broken stream is read as frames.
  EXPECT_THROW(Feed(in, Frame(Message(12, 0))), EDecodeError);
  EXPECT_FALSE(in.PeekMsg());

  CRingBuffer queued;
  Feed(queued, garbage);
  EXPECT_THROW(queued.EnableDecompression(), EDecodeError);
}

TEST(WireCompression, ResetEndsCompressionForTheNextConnection) {
  CRingBuffer ring;
  ring.EnableCompression(true);
  ring.Reset();
  EXPECT_FALSE(ring.IsCompressing());
  EXPECT_FALSE(ring.IsChunkCopyMode());
  const TBytes msg = Message(20, 4);
  ring.WriteMsg(msg.data(), msg.size());
  ring.FlushFilter();
  EXPECT_EQ(Drain(ring), Frame(msg));
}

}  // namespace
}  // namespace KOLVEX::WIRE
