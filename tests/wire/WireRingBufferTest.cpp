/*
 * Drives the ring buffer from both of its sides: whole messages through WriteMsg, PeekMsg, ReadMsg
 * and RewindMsg, and raw bytes through the blocks a socket would fill or drain. Both sides work on
 * one queue, so a frame may arrive in pieces on one and leave whole on the other. A block is first
 * obtained and then finalised with the number of bytes used. Small starting capacities make the
 * content wrap and the storage grow during the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "WireVectors.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

// Steps of 7 run through all 256 byte values before repeating, so bytes lost, doubled or shifted
// by fewer than 256 places show up in a comparison.
TBytes Pattern(std::size_t size, std::uint8_t seed) {
  TBytes b(size);
  for (std::size_t i = 0; i < size; ++i) {
    b[i] = static_cast<std::uint8_t>(seed + i * 7);
  }
  return b;
}

// Pushes bytes the way the socket side does: into whatever contiguous block
// is offered, one block after another.
void SocketWrite(CRingBuffer& ring, const std::uint8_t* data, std::size_t size, int* splits = nullptr) {
  int blocks = 0;
  while (size != 0) {
    const CRingBuffer::TBlock block = ring.GetPtrForWrite();
    // An empty block would make no progress and the loop would never end. The assertion leaves
    // only this helper, not the calling test.
    ASSERT_GT(block.size, 0u);
    const std::size_t n = std::min(size, block.size);
    std::memcpy(block.data, data, n);
    ring.FinaliseWrite(n);
    data += n;
    size -= n;
    ++blocks;
  }
  // Counts calls that needed more than one block, not the blocks themselves. The wrap tests use
  // this to prove that they crossed the end of the storage.
  if (splits != nullptr && blocks > 1) {
    ++*splits;
  }
}

TBytes SocketRead(CRingBuffer& ring, std::size_t size, int* splits = nullptr) {
  TBytes out;
  int blocks = 0;
  while (out.size() < size) {
    const CRingBuffer::TConstBlock block = ring.GetPtrForRead();
    // Running dry ends the read early, so a caller may ask for more than is queued and gets what
    // there is.
    if (block.size == 0) {
      break;
    }
    const std::size_t n = std::min(size - out.size(), block.size);
    out.insert(out.end(), block.data, block.data + n);
    ring.FinaliseRead(n);
    ++blocks;
  }
  if (splits != nullptr && blocks > 1) {
    ++*splits;
  }
  return out;
}

TBytes ReadOne(CRingBuffer& ring) {
  const auto size = ring.PeekMsg();
  // Tests whether a size is present, not its value: a complete message of length 0 goes on to be
  // read. The failure is added by hand because the fatal assertion macros can't be used in a
  // function that returns a value.
  if (!size) {
    ADD_FAILURE() << "no complete message";
    return {};
  }
  TBytes out(*size);
  EXPECT_EQ(ring.ReadMsg(out.data(), out.size()), *size);
  return out;
}

class SplitFrame : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SplitFrame, IsReportedOnlyOnceWhole) {
  const TBytes frame = VECTORS::HelloFrame();
  CRingBuffer ring(16);  // smaller than the frame: it has to grow meanwhile
  for (std::size_t i = 0; i < frame.size(); i += GetParam()) {
    // Checked before each piece is written, so the last check sees the frame still short of its
    // final piece.
    EXPECT_FALSE(ring.PeekMsg().has_value()) << "reported after " << i << " bytes";
    const std::size_t n = std::min(GetParam(), frame.size() - i);
    SocketWrite(ring, frame.data() + i, n);
  }
  // The reported 61 leaves out the two length bytes; the frame itself is 63.
  ASSERT_EQ(ring.PeekMsg(), std::optional<std::uint16_t>(61));
  EXPECT_EQ(ReadOne(ring), TBytes(frame.begin() + 2, frame.end()));
  EXPECT_TRUE(ring.IsEmpty());
}

// Step 1 stops in the middle of the length field, 2 right after it, and 62 with a single byte
// missing.
INSTANTIATE_TEST_SUITE_P(Wire, SplitFrame, ::testing::Values(1, 2, 7, 62));

TEST(WireRingBuffer, FramesComeOutInTheOrderTheyWentIn) {
  CRingBuffer ring(32);
  std::vector<TBytes> sent;
  std::size_t next = 0;
  for (std::size_t i = 0; i < 40; ++i) {
    // Sizes run from 8 up to at most 307, many of them larger than the whole starting capacity.
    sent.push_back(Pattern(8 + (i * 37) % 300, static_cast<std::uint8_t>(i)));
    ring.WriteMsg(sent.back().data(), sent.back().size());
    if (i % 3 == 2) {  // reads lag behind writes, so the ring wraps and grows
      EXPECT_EQ(ReadOne(ring), sent[next++]);
    }
  }
  // The loop above read 13 of the 40 messages, so 27 are still queued here and must follow in
  // order.
  while (next < sent.size()) {
    EXPECT_EQ(ReadOne(ring), sent[next]) << "message " << next;
    ++next;
  }
  EXPECT_FALSE(ring.PeekMsg().has_value());
}

TEST(WireRingBuffer, RewindPutsTheLastMessageBackInFrontDespiteLaterWrites) {
  CRingBuffer ring(40);
  const TBytes a = Pattern(20, 1), b = Pattern(10, 2), c = Pattern(30, 3);
  ring.WriteMsg(a.data(), a.size());
  ring.WriteMsg(b.data(), b.size());
  EXPECT_EQ(ReadOne(ring), a);
  // Without a reserve, this write would reuse the space the read just freed.
  ring.WriteMsg(c.data(), c.size());
  // The size given is that of the message alone, yet its length prefix has to come back too, or
  // the next peek would find no frame start.
  ring.RewindMsg(a.size());
  EXPECT_EQ(ReadOne(ring), a);
  EXPECT_EQ(ReadOne(ring), b);
  EXPECT_EQ(ReadOne(ring), c);
}

TEST(WireRingBuffer, RewindOnlyUndoesTheLastRead) {
  CRingBuffer ring(64);
  const TBytes a = Pattern(9, 1);
  ring.WriteMsg(a.data(), a.size());
  EXPECT_THROW(ring.RewindMsg(a.size()), std::logic_error);  // nothing read yet
  ReadOne(ring);
  // A size other than that of the last message read is refused, and the refusal must not use up
  // the rewind: the correct one right after it still works.
  EXPECT_THROW(ring.RewindMsg(a.size() + 1), std::logic_error);
  ring.RewindMsg(a.size());
  EXPECT_THROW(ring.RewindMsg(a.size()), std::logic_error);  // already back
  EXPECT_EQ(ReadOne(ring), a);
}

class IllegalLength : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(IllegalLength, IsReportedAsItsSizeNotAsIncomplete) {
  const std::uint16_t length = GetParam();
  // Only the low length byte is set, so this layout serves lengths below 256.
  TBytes frame = {0, static_cast<std::uint8_t>(length)};
  frame.resize(2 + length, 0x55);
  CRingBuffer ring(64);
  ring.Write(frame.data(), frame.size());
  EXPECT_EQ(ring.PeekMsg(), std::optional<std::uint16_t>(length));
  EXPECT_EQ(ReadOne(ring).size(), length);
  EXPECT_TRUE(ring.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Wire, IllegalLength, ::testing::Values(0, 1, 7));

// How far each round writes and reads, and how much stays queued in between, which decides where
// block ends fall relative to the wrap.
struct TBlockCase {
  std::size_t writeStep;
  std::size_t readStep;
  std::size_t keep;  // bytes left queued while writing, so the head moves on
  std::size_t total;
};

class BlocksAcrossTheWrap : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(BlocksAcrossTheWrap, KeepTheByteStreamIntact) {
  const TBlockCase& c = GetParam();
  const TBytes stream = Pattern(c.total, 5);
  CRingBuffer ring(64);
  TBytes received;
  int writeSplits = 0;
  int readSplits = 0;
  for (std::size_t written = 0; written < stream.size();) {
    const std::size_t n = std::min(c.writeStep, stream.size() - written);
    SocketWrite(ring, stream.data() + written, n, &writeSplits);
    written += n;
    // Nothing is read until more than the kept amount is queued. With steps of 7 and 20 kept, the
    // third round has 21 queued and reads 1; from then on each round goes from 20 to 27 and back.
    const std::size_t readable = ring.Size() > c.keep ? ring.Size() - c.keep : 0;
    const TBytes got = SocketRead(ring, std::min(c.readStep, readable), &readSplits);
    received.insert(received.end(), got.begin(), got.end());
  }
  // The final drain passes no split counter, so the read check below rests only on reads made
  // while writing went on.
  const TBytes rest = SocketRead(ring, ring.Size());
  received.insert(received.end(), rest.begin(), rest.end());
  EXPECT_EQ(received, stream);
  EXPECT_GT(writeSplits, 0) << "no write crossed the wrap point";
  EXPECT_GT(readSplits, 0) << "no read crossed the wrap point";
}

// Equal steps keep the queue level, while 7 written against 5 read lets it pile up. With 63 and 1
// kept, the queue reaches 64 bytes, exactly the starting capacity.
INSTANTIATE_TEST_SUITE_P(Wire, BlocksAcrossTheWrap,
                         ::testing::Values(TBlockCase{7, 7, 20, 1000}, TBlockCase{7, 5, 20, 700},
                                           TBlockCase{5, 7, 30, 700}, TBlockCase{63, 63, 1, 2000},
                                           TBlockCase{64, 60, 50, 2000}, TBlockCase{33, 31, 10, 2000},
                                           TBlockCase{100, 100, 27, 3000}));

TEST(WireRingBuffer, ShrinkKeepsTheQueuedBytes) {
  CRingBuffer ring(64);
  std::vector<TBytes> sent;
  for (std::size_t i = 0; i < 100; ++i) {
    sent.push_back(Pattern(100, static_cast<std::uint8_t>(i)));
    ring.WriteMsg(sent.back().data(), sent.back().size());
  }
  const std::size_t grown = ring.Capacity();
  // Each message takes 102 bytes with its length prefix.
  ASSERT_GE(grown, 100u * 102u);
  for (std::size_t i = 0; i < 97; ++i) {
    ReadOne(ring);
  }
  // Three unread frames and the last one read must survive, 4 * 102 = 408 bytes, though far more
  // has been allocated.
  ring.CheckForShrink();
  EXPECT_LT(ring.Capacity(), grown);
  EXPECT_GE(ring.Capacity(), 64u);
  ring.RewindMsg(100);  // the reserved frame survives the move as well
  for (std::size_t i = 96; i < 100; ++i) {
    EXPECT_EQ(ReadOne(ring), sent[i]) << "message " << i;
  }
  const std::size_t shrunk = ring.Capacity();
  ring.CheckForShrink();  // only the reserved last frame is kept now
  EXPECT_LE(ring.Capacity(), shrunk);
  // Nothing is unread by now, but the last frame can still be rewound, so its 102 bytes set the
  // lower limit.
  EXPECT_GE(ring.Capacity(), 102u);
  ring.RewindMsg(100);
  EXPECT_EQ(ReadOne(ring), sent[99]);
}

TEST(WireRingBuffer, StateRisesWithTheQueuedBytes) {
  CRingBuffer ring(1024);
  EXPECT_EQ(ring.GetState(), 0);
  // One byte short of the threshold, so the single byte written next lands exactly on it and shows
  // that the higher state includes the limit itself.
  const TBytes some(CRingBuffer::kAdequateBytes - 1, 1);
  ring.Write(some.data(), some.size());
  EXPECT_EQ(ring.GetState(), 1);
  ring.Write(some.data(), 1);
  EXPECT_EQ(ring.GetState(), 2);
  // Brings the total to exactly kFullBytes.
  const TBytes rest(CRingBuffer::kFullBytes - CRingBuffer::kAdequateBytes, 1);
  ring.Write(rest.data(), rest.size());
  EXPECT_EQ(ring.GetState(), 3);
  ring.Reset();
  EXPECT_EQ(ring.GetState(), 0);
  EXPECT_EQ(ring.Capacity(), 0u) << "Reset gives the memory back";
}

// A connection that never sends costs no buffer; the first bytes take the
// initial capacity, and a larger frame only what it needs.
TEST(WireRingBuffer, AllocatesNothingBeforeTheFirstByte) {
  CRingBuffer ring(256);
  EXPECT_EQ(ring.Capacity(), 0u);
  EXPECT_FALSE(ring.PeekMsg());
  EXPECT_EQ(ring.GetPtrForRead().size, 0u);
  ring.CheckForShrink();
  EXPECT_EQ(ring.Capacity(), 0u);

  // Asking for a block is enough to allocate, even though no byte is then committed.
  const CRingBuffer::TBlock block = ring.GetPtrForWrite();
  EXPECT_EQ(block.size, 256u);
  EXPECT_EQ(ring.Capacity(), 256u);
  ring.FinaliseWrite(0);

  const TBytes big = Pattern(1000, 3);
  ring.WriteMsg(big.data(), big.size());
  // With its prefix the message needs 1002 bytes, more than the initial 256.
  EXPECT_EQ(ring.Capacity(), 1024u);
  TBytes out(big.size());
  ASSERT_EQ(ring.ReadMsg(out.data(), out.size()), big.size());
  EXPECT_EQ(out, big);
  ring.Reset();
  EXPECT_EQ(ring.Capacity(), 0u);
  // Reset gives up the storage but not the configured initial capacity, which a small message
  // takes again.
  ring.WriteMsg(big.data(), 10);
  EXPECT_EQ(ring.Capacity(), 256u);
}

TEST(WireRingBuffer, MisuseIsRefusedWithoutLosingQueuedBytes) {
  CRingBuffer ring(64);
  const TBytes a = Pattern(10, 1);
  ring.WriteMsg(a.data(), a.size());

  TBytes small(9);
  // One byte too small for the waiting message. It has to stay queued, since the reads at the end
  // expect it.
  EXPECT_THROW(ring.ReadMsg(small.data(), small.size()), std::length_error);
  const TBytes tooBig(65536, 0);
  EXPECT_THROW(ring.WriteMsg(tooBig.data(), tooBig.size()), EEncodeError);
  // Only 12 bytes are queued: ten of message and two of length.
  EXPECT_THROW(ring.FinaliseRead(13), std::logic_error);

  const CRingBuffer::TBlock block = ring.GetPtrForWrite();
  EXPECT_THROW(ring.FinaliseWrite(block.size + 1), std::logic_error);
  // A block offer holds only until the next write by another path. Finalising it afterwards would
  // count a byte at a place the message may already occupy.
  ring.GetPtrForWrite();
  ring.WriteMsg(a.data(), a.size());  // the offered block is stale now
  EXPECT_THROW(ring.FinaliseWrite(1), std::logic_error);

  // Exactly the two accepted messages come out, so none of the refused calls moved the queue.
  EXPECT_EQ(ReadOne(ring), a);
  EXPECT_EQ(ReadOne(ring), a);
  EXPECT_THROW(ring.ReadMsg(small.data(), small.size()), std::logic_error);
}

// Stands in for compression: every byte entering the buffer is changed.
class CXorFilter : public IByteFilter {
public:
  // Appends to the output and leaves the input alone; one byte in gives one byte out, so positions
  // can be compared directly.
  void Filter(const std::uint8_t* in, std::size_t size, std::vector<std::uint8_t>& out) override {
    for (std::size_t i = 0; i < size; ++i) {
      out.push_back(in[i] ^ 0x5a);
    }
  }
};

// Bytes enter by three routes here, as a message, as raw bytes and through an offered block, and
// each has to pass the filter exactly once.
TEST(WireRingBuffer, InputFilterSeesEveryByteEnteringAndResetDropsIt) {
  CRingBuffer ring(64);
  ring.SetChunkCopyMode(true);
  ring.SetInputFilter(std::make_unique<CXorFilter>());
  const TBytes msg = {0x10, 0x20};
  ring.WriteMsg(msg.data(), msg.size());
  const TBytes raw = {0x30};
  ring.Write(raw.data(), raw.size());
  const CRingBuffer::TBlock block = ring.GetPtrForWrite();
  ASSERT_GE(block.size, 1u);
  block.data[0] = 0x40;
  ring.FinaliseWrite(1);

  // The first two bytes are the length prefix, 0x0002, which is filtered like the content: 0x02
  // becomes 0x58.
  const TBytes expected = {0x00 ^ 0x5a, 0x02 ^ 0x5a, 0x10 ^ 0x5a, 0x20 ^ 0x5a, 0x30 ^ 0x5a, 0x40 ^ 0x5a};
  EXPECT_EQ(SocketRead(ring, 100), expected);

  ring.Reset();
  EXPECT_FALSE(ring.HasInputFilter());
  EXPECT_FALSE(ring.IsChunkCopyMode());
  // Sent again after the reset, the same byte must come out unchanged.
  ring.Write(raw.data(), raw.size());
  EXPECT_EQ(SocketRead(ring, 100), raw);
}

}  // namespace
}  // namespace KOLVEX::WIRE
