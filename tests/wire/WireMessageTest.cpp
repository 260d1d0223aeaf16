/*
 * Checks the in-memory message and the frame it becomes on the wire. The tests write values
 * through a message's writer, read them back through its reader, and compare the result with bytes
 * spelled out by hand. A frame is a 16-bit length followed by the message, so an offset in a frame
 * is two higher than the same field's offset in the message. The chunk tests build one frame along
 * two paths, straight into a buffer and through a message, and require equal bytes. Sizes sit on
 * both sides of each limit.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::WIRE {
namespace {

using TBytes = std::vector<std::uint8_t>;

TEST(WireMessage, HeaderFieldsSitAtTheirFrameOffsets) {
  CMessage msg;
  msg.SetHandle(0x0102);
  msg.SetCode(0x0304);
  msg.SetCallerId(0x80000005u);
  msg.Writer().PutU8(0x99);
  const TBytes frame = msg.ToFrame();
  // The length 0x000d is 13: the 12 header bytes and the one value byte, without the two length
  // bytes themselves. Four zero checksum bytes come next, then handle, code and caller id, each
  // with its high byte first.
  const TBytes expected = {0x00, 0x0d, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0x80, 0x00, 0x00, 0x05, 0x99};
  EXPECT_EQ(frame, expected);
  EXPECT_EQ(msg.GetHandle(), 0x0102);
  EXPECT_EQ(msg.GetCode(), 0x0304);
  EXPECT_EQ(msg.GetCallerId(), 0x80000005u);
  EXPECT_EQ(msg.GetChecksum(), 0u);
}

// The read position has to survive a move of the storage, so it must not depend on an address
// taken before a write. The first read leaves it after the 32-bit value; the string and the 16-bit
// value written later are then read from there.
TEST(WireMessage, ReadsFollowTheBytesWhenWritesMoveThem) {
  CMessage msg;
  msg.Writer().PutU32(11);
  EXPECT_EQ(msg.Reader().GetU32(), 11u);
  // Enough to reallocate the storage between two reads.
  msg.Writer().PutString(std::string(5000, 'q'));
  msg.Writer().PutU16(22);
  EXPECT_EQ(msg.Reader().GetString().size(), 5000u);
  EXPECT_EQ(msg.Reader().GetU16(), 22);
  EXPECT_TRUE(msg.Reader().AtEnd());
}

// The copy is taken after one of two values was read, so it must continue with the second.
// Resetting the source then shows that the two share no storage: the source falls back to its bare
// header while the copy still yields 2.
TEST(WireMessage, CopyKeepsContentAndReadPositionIndependently) {
  CMessage a;
  a.Writer().PutU16(1);
  a.Writer().PutU16(2);
  EXPECT_EQ(a.Reader().GetU16(), 1);
  CMessage b = a;
  a.Reset();
  EXPECT_EQ(b.Reader().GetU16(), 2);
  EXPECT_TRUE(b.Reader().AtEnd());
  EXPECT_EQ(a.Size(), CMessage::kHeaderSize);
  EXPECT_TRUE(a.Reader().AtEnd());
}

TEST(WireMessage, GetWritePtrGivesExactSizeAndRestartsReading) {
  CMessage msg;
  msg.Writer().PutU8(1);
  msg.Reader().GetU8();
  // Sixteen bytes make a 12-byte header with handle 9 and code 18, then the value 7. The read
  // before this had moved past the first value, so getting 7 below needs the position set back to
  // offset 12.
  const TBytes in = {0, 0, 0, 0, 0, 9, 0, 18, 0, 0, 0, 0, 0, 0, 0, 7};
  std::copy(in.begin(), in.end(), msg.GetWritePtr(in.size()));
  EXPECT_EQ(msg.Size(), in.size());
  EXPECT_EQ(msg.GetHandle(), 9);
  EXPECT_EQ(msg.GetCode(), 18);
  EXPECT_EQ(msg.Reader().GetU32(), 7u);
}

// One message received into again and again, as a connection's receive
// buffer is: each time it holds exactly the bytes copied in, whether the
// one before was longer, shorter or larger than its storage.
TEST(WireMessage, AMessageReceivedIntoAgainHoldsOnlyTheLastBytes) {
  // The order matters: large to small leaves old bytes behind the end, 12 is a header with no
  // values, and 70000 exceeds every size before it.
  const std::size_t sizes[] = {60000, 20, 3000, 12, 70000, 40000, 16};
  CMessage msg;
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(sizes[i]);
    TBytes in(sizes[i]);
    for (std::size_t n = 0; n < in.size(); ++n) {
      // Adding the round number gives neighbouring rounds different bytes at the same offset, so a
      // byte left from the round before can't pass for a new one.
      in[n] = static_cast<std::uint8_t>(n * 7 + i + 1);
    }
    const std::size_t capacityBefore = msg.Capacity();
    std::uint8_t* target = msg.GetWritePtr(in.size());
    std::copy(in.begin(), in.end(), target);
    EXPECT_EQ(TBytes(msg.Data(), msg.Data() + msg.Size()), in);
    EXPECT_EQ(msg.Reader().Remaining(), in.size() - CMessage::kHeaderSize) << "reading from the first value";
    if (in.size() <= capacityBefore) {
      EXPECT_EQ(msg.Capacity(), capacityBefore) << "room it had is used again";
    }
  }
}

struct TShortCase {
  std::size_t size;
  bool hasHandle;
  bool hasCode;
  bool hasCallerId;
};

template <class F>
bool Decodes(F read) {
  try {
    read();
    return true;
  } catch (const EDecodeError&) {
    return false;
  }
}

class ShortMessages : public ::testing::TestWithParam<TShortCase> {};

TEST_P(ShortMessages, MissingHeaderFieldsAreDecodeErrors) {
  const TShortCase& c = GetParam();
  CMessage msg;
  // Sets just the size; no content is filled in, because the checks ask only whether a field lies
  // wholly inside the message and ignore its value.
  msg.GetWritePtr(c.size);
  EXPECT_EQ(Decodes([&] { msg.GetHandle(); }), c.hasHandle);
  EXPECT_EQ(Decodes([&] { msg.GetCode(); }), c.hasCode);
  EXPECT_EQ(Decodes([&] { msg.GetCallerId(); }), c.hasCallerId);
  // Holds even for the full 12 bytes, since a bare header has no value to read.
  EXPECT_THROW(msg.Reader().GetU8(), EDecodeError);
}

// In the message the handle ends at byte 6, the code at 8 and the caller id at 12. Size 7
// therefore has a handle but half a code, and 11 lacks the last byte of the caller id.
INSTANTIATE_TEST_SUITE_P(Wire, ShortMessages,
                         ::testing::Values(TShortCase{0, false, false, false},
                                           TShortCase{5, false, false, false},
                                           TShortCase{7, true, false, false},
                                           TShortCase{8, true, true, false},
                                           TShortCase{11, true, true, false},
                                           TShortCase{12, true, true, true}));

struct TChunkCase {
  const char* name;
  std::size_t dataSize;
  bool oldPeer;
  bool summed;
};

class ChunkChecksum : public ::testing::TestWithParam<TChunkCase> {};

TEST_P(ChunkChecksum, IsFilledOnlyForLargerChunksToOldPeers) {
  const TChunkCase& c = GetParam();
  TBytes data(c.dataSize);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint8_t>(0x30 + i);
  }
  // In place, as a chunk framed into free ring-buffer space.
  TBytes frame(CFrame::kChunkDataOffset + data.size(), 0xee);
  std::copy(data.begin(), data.end(), frame.begin() + CFrame::kChunkDataOffset);
  CFrame::WriteChunkHeader(frame.data(), 3, 40, data.size(), c.oldPeer);

  // The length counts ten bytes besides the data: checksum 4, handle 2, code 2 and count 2. Seven
  // data bytes give 17, in a frame of 19.
  EXPECT_EQ(frame[0] << 8 | frame[1], static_cast<int>(data.size() + 10));
  EXPECT_EQ(frame[10] << 8 | frame[11], static_cast<int>(data.size()));
  // The sum starts after the length and checksum fields, so it covers handle, code, count and
  // data. For seven data bytes that is 13 bytes.
  const uLong adler = adler32_z(adler32(0L, Z_NULL, 0), frame.data() + 6, frame.size() - 6);
  const std::uint32_t stored = std::uint32_t(frame[2]) << 24 | frame[3] << 16 | frame[4] << 8 | frame[5];
  EXPECT_EQ(stored, c.summed ? static_cast<std::uint32_t>(adler) : 0u);

  // Built as a message, the same bytes.
  CMessage msg;
  msg.SetHandle(3);
  msg.SetCode(40);
  msg.SetChunk(data.data(), data.size());
  // Sealing comes after handle, code and data are set, because the sum covers all of them.
  msg.SealChunk(c.oldPeer);
  EXPECT_EQ(msg.ToFrame(), frame);
  std::size_t size = 0;
  const std::uint8_t* back = msg.GetChunk(size);
  EXPECT_EQ(TBytes(back, back + size), data);
}

INSTANTIATE_TEST_SUITE_P(Wire, ChunkChecksum,
                         ::testing::Values(TChunkCase{"empty_old_peer", 0, true, false},
                                           TChunkCase{"six_bytes_old_peer", 6, true, false},
                                           TChunkCase{"seven_bytes_old_peer", 7, true, true},
                                           TChunkCase{"seven_bytes_new_peer", 7, false, false},
                                           TChunkCase{"large_old_peer", 4000, true, true}),
                         [](const ::testing::TestParamInfo<TChunkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(WireMessage, ChunkWhoseCountDisagreesWithItsSizeIsRefused) {
  // These are message bytes without a length prefix. A chunk has its count at offset 8, where
  // other messages have the caller id.
  const TBytes wire = {0, 0, 0, 0, 0, 1, 0, 2, 0, 5, 0x61, 0x62};  // says 5, holds 2
  CMessage msg;
  msg.Assign(wire.data(), wire.size());
  std::size_t size = 0;
  EXPECT_THROW(msg.GetChunk(size), EDecodeError);
}

TEST(WireFrame, LargestFrameIs65537BytesAndLargerIsRefused) {
  const TBytes biggest(CFrame::kMaxLengthField, 0);
  EXPECT_EQ(CFrame::FromMessage(biggest.data(), biggest.size()).size(), 65537u);
  const TBytes tooBig(CFrame::kMaxLengthField + 1, 0);
  EXPECT_THROW(CFrame::FromMessage(tooBig.data(), tooBig.size()), EEncodeError);

  CMessage msg;
  // The header is taken off the raw bytes, so the whole message is 65536 bytes, one more than the
  // 16-bit length can express.
  msg.Writer().PutRaw(tooBig.data(), tooBig.size() - CMessage::kHeaderSize);
  EXPECT_THROW(msg.ToFrame(), EEncodeError);

  TBytes chunk(CFrame::kMaxFrameSize + 1);
  EXPECT_THROW(CFrame::WriteChunkHeader(chunk.data(), 1, 1, CFrame::kMaxChunkData + 1, false), EEncodeError);
  // The largest chunk brings the length field exactly to 0xffff: 65525 data bytes and the ten
  // counted with them.
  EXPECT_NO_THROW(CFrame::WriteChunkHeader(chunk.data(), 1, 1, CFrame::kMaxChunkData, false));
  EXPECT_EQ(chunk[0] << 8 | chunk[1], 0xffff);
}

}  // namespace
}  // namespace KOLVEX::WIRE
