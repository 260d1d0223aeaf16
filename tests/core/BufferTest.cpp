// The core message buffer against the shared wire vectors.

#include "AllocationProbe.h"
#include "VCMBinaryData.h"
#include "VCMBuffer.h"
#include "VCMDecodeError.h"
#include "VCMEncodeError.h"
#include "VCMIdentity.h"
#include "VCMProperties.h"
#include "VCMSHA1Digest.h"
#include "VCMString.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace KOLVEX;
using namespace KOLVEX::WIRE::VECTORS;
using VCM::CBuffer;
using VCM::CString;

namespace {

// The frame of a buffer: its length field, then its bytes.
TBytes FrameOf(const CBuffer& buffer)
{
  // The high byte comes first and the length does not count its own two bytes: a buffer of 15
  // bytes gives 0x00, 0x0f and then the 15 bytes.
  TBytes frame = {static_cast<uint8_t>(buffer.GetSize() >> 8), static_cast<uint8_t>(buffer.GetSize())};
  frame.insert(frame.end(), buffer.GetData(), buffer.GetData() + buffer.GetSize());
  return frame;
}

TBytes ValuesOf(const CBuffer& buffer)
{
  // Values begin after a head of 12 bytes. The buffer must hold at least that many, or the range
  // would run backwards.
  return TBytes(buffer.GetData() + 12, buffer.GetData() + buffer.GetSize());
}

CBuffer Received(const TBytes& values)
{
  CBuffer buffer;
  // The size asked for includes the head. Its 12 bytes are not filled in here, so the result is
  // meant for reading values, not the message code or handle.
  uint8_t* p = buffer.GetWritePtr(12 + values.size());
  std::memcpy(p + 12, values.data(), values.size());
  return buffer;
}

VCM::CIdentity Identity01To14Value()
{
  VCM::CIdentity::TBytes bytes;
  // Counting up from 1 gives neighbouring bytes different values, so a shifted or swapped byte
  // shows in a comparison.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(i + 1);
  return VCM::CIdentity(bytes);
}

} // namespace

TEST(CoreBuffer, HelloMatchesTheSharedVector)
{
  CBuffer hello;
  hello.SetMsgCode(7);
  hello.SetHandle(0);
  hello.SetCallerID(0);
  // The casts choose the overload and with it the width on the wire: uint32_t takes four bytes,
  // uint16_t two. The order of the calls is the order of the fields.
  hello.Add(uint32_t(1));
  hello.Add(uint32_t(2));
  hello.Add(uint16_t(2016));
  hello.Add(uint16_t(1));
  hello.Add(uint16_t(0));
  hello.Add(uint32_t(2));
  hello.Add(Identity01To14Value());
  hello.Add(CString(L"127.0.0.1"));
  EXPECT_EQ(FrameOf(hello), HelloFrame());

  CBuffer received;
  TBytes frame = HelloFrame();
  // The buffer holds a message without its length field, so the frame's first two bytes are left
  // out of both the size and the copy.
  std::memcpy(received.GetWritePtr(frame.size() - 2), frame.data() + 2, frame.size() - 2);
  EXPECT_EQ(received.GetMsgCode(), 7);
  uint32_t a = 0, b = 0, c = 0;
  // Revision and patch start at 9 because 0 is the value expected for patch: a Get() that wrote
  // nothing would otherwise go unnoticed.
  uint16_t year = 0, revision = 9, patch = 9;
  VCM::CIdentity identity;
  CString host;
  received.Get(a);
  received.Get(b);
  received.Get(year);
  received.Get(revision);
  received.Get(patch);
  received.Get(c);
  received.Get(identity);
  received.Get(host);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(year, 2016);
  EXPECT_EQ(revision, 1);
  EXPECT_EQ(patch, 0);
  EXPECT_EQ(c, 2u);
  EXPECT_TRUE(identity == Identity01To14Value());
  EXPECT_EQ(host, CString(L"127.0.0.1"));
  EXPECT_EQ(received.GetUnreadSize(), 0u);
}

TEST(CoreBuffer, SingleValuesMatchTheSharedVectors)
{
  struct TCase
  {
    const char* pszName;
    // A plain function pointer is enough, as the lambdas below capture nothing. Each one gets a
    // new buffer, so no case sees another's bytes.
    void (*pfnAdd)(CBuffer&);
    TBytes expected;
  } cases[] = {
    {"bool", [](CBuffer& b) { b.Add(true); }, BoolTrue()},
    {"u16", [](CBuffer& b) { b.Add(uint16_t(2016)); }, U16Of2016()},
    {"string", [](CBuffer& b) { b.Add(CString(L"p\u00e4")); }, StringPae()},
    {"empty string", [](CBuffer& b) { b.Add(CString()); }, EmptyString()},
    {"binary", [](CBuffer& b) { b.Add(VCM::CBinaryData("\xde\xad", 2), false); }, BinaryDeAd()},
    {"properties",
     [](CBuffer& b) {
       VCM::CProperties properties;
       properties.SetString(2, CString(L"ab"));
       properties.SetInt(1, 7);
       b.Add(properties);
     },
     PropertySet1Int7And2TextAb()},
  };
  for (const TCase& c : cases)
  {
    CBuffer buffer;
    c.pfnAdd(buffer);
    EXPECT_EQ(ValuesOf(buffer), c.expected) << c.pszName;
  }
}

TEST(CoreBuffer, ValuesReadBackInOrder)
{
  CBuffer buffer;
  VCM::CProperties properties;
  properties.SetBool(3, true);
  // The accented letter takes two bytes in UTF-8, so this text counts as three bytes in the size
  // sum at the end of the test.
  properties.SetString(9, CString(L"x\u00e9"));
  VCM::CSHA1Digest::TDigest digest = VCM::CSHA1Digest::Of("abc", 3);
  buffer.Add(false);
  buffer.Add(uint8_t(0xfe));
  buffer.Add(properties);
  buffer.Add(VCM::CBinaryData("\x01\x02\x03", 3), false);
  CBuffer::TDigest raw;
  std::memcpy(raw, digest.data(), 20);
  buffer.AddSHA1(raw);

  // Taken before anything is read. The reads go through the copy, and the original is left for the
  // size check at the end.
  CBuffer copy = buffer;
  // Starts as the opposite of the value written, so that the read has to change it.
  bool flag = true;
  uint8_t byte = 0;
  VCM::CProperties readProperties;
  VCM::CBinaryData data;
  CBuffer::TDigest readDigest;
  copy.Get(flag);
  copy.Get(byte);
  copy.Get(readProperties);
  copy.Get(data);
  // The digest has no count before it, so exactly its 20 bytes are left at this point.
  EXPECT_EQ(copy.GetUnreadSize(), 20u) << "unread bytes remain";
  copy.GetSHA1(readDigest);
  EXPECT_FALSE(flag);
  EXPECT_EQ(byte, 0xfe);
  EXPECT_TRUE(readProperties == properties);
  ASSERT_EQ(data.GetSize(), 3u);
  EXPECT_EQ(data.GetData()[2], 3);
  EXPECT_EQ(std::memcmp(readDigest, digest.data(), 20), 0);
  // bool, u8, a set of two entries (count, then key, length, bytes each), binary, digest.
  EXPECT_EQ(ValuesOf(buffer).size(), 1u + 1u + (2u + (4u + 1u) + (4u + 3u)) + (2u + 3u) + 20u);
}

TEST(CoreBuffer, ChunkPathAndReset)
{
  CBuffer chunk;
  chunk.Add(VCM::CBinaryData("hello", 5), true);
  // Code and handle are set after the data, yet the size below is still 5 + 10 = 15: they fill
  // places in the head and append nothing.
  chunk.SetMsgCode(33);
  chunk.SetHandle(12);
  EXPECT_EQ(chunk.GetSize(), 15u) << "a chunk of n bytes is n + 10 without its length field";
  VCM::CBinaryData data;
  chunk.GetChunk(data);
  EXPECT_EQ(data.GetSize(), 5u);

  chunk.Reset();
  EXPECT_TRUE(chunk.IsEmpty());
  EXPECT_EQ(chunk.GetMsgCode(), 0);
}

TEST(CoreBuffer, MalformedValuesRaiseTheDecodeError)
{
  for (const TDecodeFailure& failure : DecodeFailures())
  {
    CBuffer buffer = Received(failure.bytes);
    // Made after the buffer is filled, so the largest request it reports comes from decoding and
    // the error raised, not from building the input.
    WIRE::TEST::CAllocationProbe probe;
    try
    {
      switch (failure.kind)
      {
      case EValueKind::U32:
      {
        uint32_t n;
        buffer.Get(n);
        break;
      }
      case EValueKind::String:
      {
        CString s;
        buffer.Get(s);
        break;
      }
      case EValueKind::Properties:
      {
        VCM::CProperties p;
        buffer.Get(p);
        break;
      }
      case EValueKind::Binary:
      {
        VCM::CBinaryData d;
        buffer.Get(d);
        break;
      }
      }
      // Reached only if the decoder returned normally. The kind picks which Get() has to refuse
      // the bytes.
      ADD_FAILURE() << failure.name << " decoded";
    }
    catch (const EBaseException& e)
    {
      // Catching the base class and testing the type here reports a wrong kind of error under the
      // failure's name and lets the loop go on to the next one.
      EXPECT_NE(dynamic_cast<const VCM::EDecodeError*>(&e), nullptr) << failure.name;
      EXPECT_FALSE(e.GetErrorMessage().empty());
    }
    // No decoder sizes a block from a count before the bytes are there.
    EXPECT_LT(probe.LargestRequest(), 1024u) << failure.name;
  }

  CBuffer shortMessage;
  // Five bytes end before the caller ID is complete, so reading a head field is checked against
  // the size just as reading a value is.
  shortMessage.GetWritePtr(5);
  EXPECT_THROW(shortMessage.GetCallerID(), VCM::EDecodeError);
  uint8_t b;
  EXPECT_THROW(CBuffer().Get(b), VCM::EDecodeError);
}

TEST(CoreBuffer, OversizedTextIsRefusedWhole)
{
  CBuffer buffer;
  // One value is already in place, so a buffer left as it was can be told from one that was
  // emptied.
  buffer.Add(uint8_t(1));
  size_t nBefore = buffer.GetSize();
  // 70000 characters are more than a 16-bit length can state, 65535 at most. The size check after
  // it shows that no part of the text, nor a count for it, was left behind.
  EXPECT_THROW(buffer.Add(CString(wxString(L'x', 70000))), VCM::EEncodeError);
  EXPECT_EQ(buffer.GetSize(), nBefore);
}

namespace KOLVEX {
namespace {

// Each counted run of a message read in place, longer and shorter ones in
// turn: a reader sees exactly the run's own values and no byte of the next
// (reading past them fails as at a message's end), and the next run starts
// where the count says, whether the one before was read whole, in part or
// not at all.
TEST(CoreBuffer, EachCountedRunReadsAloneInPlace)
{
  // The empty run stands between others to show that a count of 0 moves the reader on by the count
  // field alone.
  const std::vector<std::vector<uint8_t>> aRuns = {{1, 2, 3, 4, 5, 6, 7, 8}, {9}, {}, {10, 11, 12}, {13, 14}};
  VCM::CBuffer batch;
  batch.SetHandle(7);
  batch.SetMsgCode(3);
  for (const std::vector<uint8_t>& aRun : aRuns)
  {
    batch.Add(static_cast<uint16_t>(aRun.size()));
    batch.AddWire([&](WIRE::CWriter& out) { out.PutRaw(aRun.data(), aRun.size()); });
  }
  // The last count promises five bytes but only one follows, for the check after the loop.
  batch.Add(static_cast<uint16_t>(5));
  batch.Add(static_cast<uint8_t>(1));
  for (size_t r = 0; r < aRuns.size(); ++r)
  {
    SCOPED_TRACE(r);
    const std::vector<uint8_t>& aRun = aRuns[r];
    // Takes the two-byte count and limits reads to the run. Its scope is one pass of the loop:
    // when it ends, the batch stands at the next count, even if bytes of this run were not read.
    const VCM::CBuffer::CCountedValue run(batch);
    ASSERT_TRUE(run.IsWhole());
    ASSERT_EQ(batch.GetUnreadSize(), aRun.size());
    // The second run is left unread, the fourth read in part.
    const size_t nToRead = r == 1 ? 0 : (r == 3 ? 1 : aRun.size());
    for (size_t n = 0; n < nToRead; ++n)
    {
      uint8_t nRead = 0;
      batch.Get(nRead);
      EXPECT_EQ(nRead, aRun[n]);
    }
    // Only a run read to its end can show the limit, since in the others one more read would still
    // find a byte. The empty run gets here without any read and must throw at once.
    if (nToRead == aRun.size())
    {
      uint8_t nPast = 0;
      EXPECT_THROW(batch.Get(nPast), VCM::EDecodeError) << "a read past the run's count";
    }
    // The head stays readable while a run limits the values.
    EXPECT_EQ(batch.GetHandle(), 7);
    EXPECT_EQ(batch.GetMsgCode(), 3);
  }
  {
    const VCM::CBuffer::CCountedValue past(batch);
    EXPECT_FALSE(past.IsWhole()) << "a count longer than what is left";
    EXPECT_EQ(batch.GetUnreadSize(), 1u) << "what is left stays unread";
  }
  // Asked again after the scope has closed: letting go of a run that was not whole must not skip
  // the byte that is left.
  EXPECT_EQ(batch.GetUnreadSize(), 1u);
}

// A message received into the buffer while a run was held reads whole.
TEST(CoreBuffer, ANewMessageReadsWholeAfterACountedRun)
{
  VCM::CBuffer batch;
  batch.Add(static_cast<uint16_t>(1));
  batch.Add(static_cast<uint8_t>(9));
  batch.Add(static_cast<uint32_t>(0x01020304u));
  // Stays alive to the end of the test, so its limit of one byte is still in force when the new
  // message arrives.
  const VCM::CBuffer::CCountedValue run(batch);
  ASSERT_TRUE(run.IsWhole());
  VCM::CBuffer next;
  next.Add(static_cast<uint32_t>(42));
  next.Add(static_cast<uint32_t>(43));
  // Copies head and values together, as GetSize() counts both. GetWritePtr() starts a new message,
  // which must drop the run's limit and the old read position.
  std::copy(next.GetData(), next.GetData() + next.GetSize(), batch.GetWritePtr(next.GetSize()));
  uint32_t nFirst = 0;
  uint32_t nSecond = 0;
  // Needs four bytes, so it would throw if the one-byte limit of the held run still applied.
  batch.Get(nFirst);
  batch.Get(nSecond);
  EXPECT_EQ(nFirst, 42u);
  EXPECT_EQ(nSecond, 43u);
}

} // namespace
} // namespace KOLVEX
