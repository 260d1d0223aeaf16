/*
 * Holds the wire encoding to fixed byte vectors and checks that bad input is refused on both
 * sides. Tables of values go through CWriter, are compared with the vector, and the vector itself
 * is then read back with CReader, so a mistake made alike in writer and reader still shows. Whole
 * messages go through CMessage, whose frames start with two length bytes that Assign does not
 * take. The refusal tables expect EDecodeError from reading and EEncodeError from writing. The
 * decode table runs under the allocation probe, whose counters are global, so those tests must not
 * run side by side in one process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AllocationProbe.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::WIRE {
namespace {

using VECTORS::TBytes;

// Copies without a length check: the source must not be longer than the raw value, and a shorter
// one leaves zeros at the end.
TRaw20 ToRaw20(const TBytes& b) {
  TRaw20 out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}

// Sets the same two properties in either order. Both table cases below expect one and the same
// vector, which holds the encoding to depend on the keys and not on the order of the calls.
CPropertySet IntAndText(bool textFirst) {
  CPropertySet p;
  if (textFirst) {
    p.SetText(2, "ab");
    p.SetInt(1, 7);
  } else {
    p.SetInt(1, 7);
    p.SetText(2, "ab");
  }
  return p;
}

// One value in three forms: how to write it, how to read and check it, and its exact bytes. The
// readBack function must consume all of the bytes, since the test checks for leftovers.
struct TValueCase {
  const char* name;
  std::function<void(CWriter&)> put;
  std::function<void(CReader&)> readBack;
  TBytes bytes;
};

class ValueVectors : public ::testing::TestWithParam<TValueCase> {};

TEST_P(ValueVectors, EncodeToTheVectorAndDecodeBack) {
  const TValueCase& c = GetParam();
  TBytes out;
  CWriter writer(out);
  c.put(writer);
  EXPECT_EQ(out, c.bytes);

  // Reads from the vector and not from what was just written, so the decoder is still judged by
  // the right bytes when the encoder is wrong.
  CReader reader(c.bytes.data(), c.bytes.size());
  c.readBack(reader);
  // Catches a decoder that returns the right value but takes too few bytes, which would shift
  // every later value in a real message.
  EXPECT_TRUE(reader.AtEnd()) << reader.Remaining() << " bytes left unread";
}

// The name of a case becomes part of the test's name, so gtest needs it unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Wire, ValueVectors,
    ::testing::Values(
        TValueCase{"bool_true", [](CWriter& w) { w.PutBool(true); },
                   [](CReader& r) { EXPECT_TRUE(r.GetBool()); }, VECTORS::BoolTrue()},
        TValueCase{"u16_2016", [](CWriter& w) { w.PutU16(2016); },
                   [](CReader& r) { EXPECT_EQ(r.GetU16(), 2016); }, VECTORS::U16Of2016()},
        TValueCase{"u32_big_endian", [](CWriter& w) { w.PutU32(0x01020304u); },
                   [](CReader& r) { EXPECT_EQ(r.GetU32(), 0x01020304u); }, TBytes{1, 2, 3, 4}},
        TValueCase{"string_pae", [](CWriter& w) { w.PutString("p\xc3\xa4"); },
                   [](CReader& r) { EXPECT_EQ(r.GetString(), "p\xc3\xa4"); }, VECTORS::StringPae()},
        TValueCase{"empty_string", [](CWriter& w) { w.PutString(""); },
                   [](CReader& r) { EXPECT_EQ(r.GetString(), ""); }, VECTORS::EmptyString()},
        TValueCase{"binary_dead",
                   [](CWriter& w) {
                     const std::uint8_t b[] = {0xde, 0xad};
                     w.PutBinary(b, 2);
                   },
                   [](CReader& r) { EXPECT_EQ(r.GetBinary(), (TBytes{0xde, 0xad})); },
                   VECTORS::BinaryDeAd()},
        TValueCase{"identity_raw_20", [](CWriter& w) { w.PutIdentity(ToRaw20(VECTORS::Identity01To14())); },
                   [](CReader& r) { EXPECT_EQ(r.GetIdentity(), ToRaw20(VECTORS::Identity01To14())); },
                   VECTORS::Identity01To14()},
        TValueCase{"properties_int_first", [](CWriter& w) { w.PutProperties(IntAndText(false)); },
                   [](CReader& r) {
                     const CPropertySet p = r.GetProperties();
                     EXPECT_EQ(p.GetInt(1), 7);
                     EXPECT_EQ(p.GetText(2), "ab");
                   },
                   VECTORS::PropertySet1Int7And2TextAb()},
        TValueCase{"properties_text_first", [](CWriter& w) { w.PutProperties(IntAndText(true)); },
                   [](CReader& r) { EXPECT_EQ(r.GetProperties(), IntAndText(false)); },
                   VECTORS::PropertySet1Int7And2TextAb()}),
    [](const ::testing::TestParamInfo<TValueCase>& info) { return std::string(info.param.name); });

TEST(WireHello, EncodesToThe63ByteVectorAndDecodesBack) {
  const VECTORS::THelloValues v;
  CMessage msg;
  msg.SetCode(7);
  msg.SetHandle(0);
  CWriter w = msg.Writer();
  // The values go out without tags, so this order is the format. The reads further down must
  // follow it call for call.
  w.PutU32(v.first);
  w.PutU32(v.second);
  w.PutU16(v.year);
  w.PutU16(v.revision);
  w.PutU16(v.patch);
  w.PutU32(v.third);
  w.PutIdentity(ToRaw20(v.identity));
  w.PutString(v.host);
  EXPECT_EQ(msg.ToFrame(), VECTORS::HelloFrame());
  ASSERT_EQ(VECTORS::HelloFrame().size(), 63u);

  const TBytes frame = VECTORS::HelloFrame();
  CMessage in;
  // Skips the two length bytes: of the 63 in the frame, 61 are handed over.
  in.Assign(frame.data() + 2, frame.size() - 2);
  EXPECT_EQ(in.GetCode(), 7);
  EXPECT_EQ(in.GetHandle(), 0);
  // No caller id was set on the sending side, so zero is expected here.
  EXPECT_EQ(in.GetCallerId(), 0u);
  CReader& r = in.Reader();
  EXPECT_EQ(r.GetU32(), v.first);
  EXPECT_EQ(r.GetU32(), v.second);
  EXPECT_EQ(r.GetU16(), v.year);
  EXPECT_EQ(r.GetU16(), v.revision);
  EXPECT_EQ(r.GetU16(), v.patch);
  EXPECT_EQ(r.GetU32(), v.third);
  EXPECT_EQ(r.GetIdentity(), ToRaw20(v.identity));
  EXPECT_EQ(r.GetString(), v.host);
  EXPECT_TRUE(r.AtEnd());
}

TEST(WireKeepAlive, ServerFrameMatchesTheVector) {
  CMessage msg;
  msg.SetCode(18);
  // The temporary writer appends to the message's own body, so nothing has to be kept or closed
  // before ToFrame.
  msg.Writer().PutU32(7);
  EXPECT_EQ(msg.ToFrame(), VECTORS::KeepAlive7Frame());
}

class DecodeFailures : public ::testing::TestWithParam<VECTORS::TDecodeFailure> {};

// Drops the decoded value, since the caller is interested in the throw alone. A kind without a
// case here would read nothing, and the test would fail for want of an exception.
void DecodeAs(VECTORS::EValueKind kind, CReader& r) {
  switch (kind) {
    case VECTORS::EValueKind::U32: r.GetU32(); break;
    case VECTORS::EValueKind::String: r.GetString(); break;
    case VECTORS::EValueKind::Properties: r.GetProperties(); break;
    case VECTORS::EValueKind::Binary: r.GetBinary(); break;
  }
}

TEST_P(DecodeFailures, ThrowWithoutAllocatingFromTheCount) {
  const VECTORS::TDecodeFailure& c = GetParam();
  CReader reader(c.bytes.data(), c.bytes.size());
  std::size_t largest = 0;
  {
    // The inner block keeps the probe to the decode and its exception; the figure is copied out
    // before the probe ends, and the comparison after it is not measured.
    TEST::CAllocationProbe probe;
    EXPECT_THROW(DecodeAs(c.kind, reader), EDecodeError);
    largest = probe.LargestRequest();
  }
  // The exception and its text are all that may be allocated: far below the
  // 60,000 bytes or 65,535 entries the counts claim.
  EXPECT_LT(largest, 512u);
}

INSTANTIATE_TEST_SUITE_P(Wire, DecodeFailures, ::testing::ValuesIn(VECTORS::DecodeFailures()),
                         [](const ::testing::TestParamInfo<VECTORS::TDecodeFailure>& info) {
                           return std::string(info.param.name);
                         });

TEST(WireAllocationProbe, SeesAnAllocationSizedFromACount) {
  // Guards the probe itself: a decode that does succeed with a large count
  // must show up, or the failure table above proves nothing.
  TBytes bytes = {0xea, 0x60};
  // The count 0xea60 is 60,000, and here that many bytes do follow, so the read succeeds and has
  // to allocate the whole result.
  bytes.resize(2 + 60000, 0x11);
  CReader reader(bytes.data(), bytes.size());
  // Must start after the input is built: the resize to 60,002 bytes would otherwise meet the
  // expectation without any decoding.
  TEST::CAllocationProbe probe;
  EXPECT_EQ(reader.GetBinary().size(), 60000u);
  EXPECT_GE(probe.LargestRequest(), 60000u);
}

TEST(WireReader, ReadingPastTheEndThrowsAndUnreadBytesRemain) {
  const TBytes bytes = {0x00, 0x01, 0x02};
  CReader r(bytes.data(), bytes.size());
  // Takes 00 01 as 1 and leaves one byte, too few for the next two-byte read. That byte must still
  // come out as 2 afterwards, which shows that the failed read consumed nothing.
  EXPECT_EQ(r.GetU16(), 1);
  EXPECT_EQ(r.Remaining(), 1u);
  EXPECT_THROW(r.GetU16(), EDecodeError);
  EXPECT_EQ(r.Remaining(), 1u) << "a failed read must not move the position";
  EXPECT_EQ(r.GetU8(), 2);
  EXPECT_THROW(r.GetU8(), EDecodeError);
  EXPECT_THROW(r.GetIdentity(), EDecodeError);
}

TEST(WireReader, BoolOtherThanZeroOrOneIsRefused) {
  const TBytes bytes = {0x00, 0x02};
  CReader r(bytes.data(), bytes.size());
  EXPECT_FALSE(r.GetBool());
  EXPECT_THROW(r.GetBool(), EDecodeError);
}

// A write that must be refused; put is expected to throw by itself.
struct TEncodeRefusal {
  const char* name;
  std::function<void(CWriter&)> put;
};

class EncodeRefusals : public ::testing::TestWithParam<TEncodeRefusal> {};

TEST_P(EncodeRefusals, ThrowAndLeaveTheOutputUntouched) {
  // The byte already there makes a partial write visible: a writer that put the length first and
  // checked the value afterwards would leave more than 0xaa behind.
  TBytes out = {0xaa};
  CWriter w(out);
  EXPECT_THROW(GetParam().put(w), EEncodeError);
  EXPECT_EQ(out, TBytes{0xaa});
}

// 65,536 is one more than a two-byte length can hold and would wrap to 0. In the UTF-8 case 0xc3
// opens a two-byte sequence, but 0x28 is no continuation byte.
INSTANTIATE_TEST_SUITE_P(
    Wire, EncodeRefusals,
    ::testing::Values(
        TEncodeRefusal{"string_over_65535_bytes", [](CWriter& w) { w.PutString(std::string(65536, 'x')); }},
        TEncodeRefusal{"string_not_utf8", [](CWriter& w) { w.PutString("\xc3\x28"); }},
        TEncodeRefusal{"binary_over_65535_bytes",
                       [](CWriter& w) {
                         const TBytes big(65536, 1);
                         w.PutBinary(big.data(), big.size());
                       }}),
    [](const ::testing::TestParamInfo<TEncodeRefusal>& info) { return std::string(info.param.name); });

// The other side of the limit: 65,535 bytes give the length ff ff, so a check that is off by one
// fails either here or in the refusals above.
TEST(WireWriter, LongestCountedValuesAreAccepted) {
  TBytes out;
  CWriter w(out);
  w.PutString(std::string(65535, 'x'));
  EXPECT_EQ(out.size(), 2u + 65535u);
  EXPECT_EQ(out[0], 0xff);
  EXPECT_EQ(out[1], 0xff);
}

struct TPropertyDecodeCase {
  const char* name;
  TBytes bytes;
};

class PropertySetMalformed : public ::testing::TestWithParam<TPropertyDecodeCase> {};

TEST_P(PropertySetMalformed, IsRefused) {
  const TBytes& b = GetParam().bytes;
  CReader r(b.data(), b.size());
  EXPECT_THROW(r.GetProperties(), EDecodeError);
}

// Each set is a two-byte count, then per entry a two-byte key, a two-byte length and the value.
// The first case has keys 2 then 1, the second 1 twice, so keys must strictly ascend. The third
// claims 5 bytes of value where one is left.
INSTANTIATE_TEST_SUITE_P(
    Wire, PropertySetMalformed,
    ::testing::Values(
        TPropertyDecodeCase{"keys_descending", {0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}},
        TPropertyDecodeCase{"key_repeated", {0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}},
        TPropertyDecodeCase{"value_longer_than_left", {0x00, 0x01, 0x00, 0x01, 0x00, 0x05, 0x61}}),
    [](const ::testing::TestParamInfo<TPropertyDecodeCase>& info) { return std::string(info.param.name); });

TEST(WirePropertySet, TypedGettersCheckWhatThePeerSent) {
  // A set keeps plain bytes without their type, so each getter has to check the length or content
  // itself. SetRaw stands in for a peer here: it takes bytes that the typed getters then refuse.
  CPropertySet p;
  p.SetInt(1, -2);
  p.SetU16(2, 0xbeef);
  p.SetBool(3, true);
  p.SetRaw(4, {0xc3, 0x28});
  p.SetRaw(5, {0x02});
  EXPECT_EQ(p.GetInt(1), -2);
  EXPECT_EQ(p.GetU16(2), 0xbeef);
  EXPECT_TRUE(p.GetBool(3));
  EXPECT_THROW(p.GetU16(1), EDecodeError);   // 4 bytes, not 2
  EXPECT_THROW(p.GetInt(2), EDecodeError);   // 2 bytes, not 4
  EXPECT_THROW(p.GetText(4), EDecodeError);  // not UTF-8
  EXPECT_THROW(p.GetBool(5), EDecodeError);  // neither 0 nor 1
  EXPECT_THROW(p.GetInt(9), EDecodeError);   // missing
  EXPECT_FALSE(p.Has(9));
}

}  // namespace
}  // namespace KOLVEX::WIRE
