/*
 * Checks how script text becomes steps, with no server running: parsing either returns all the
 * steps or throws EStartupError. One test reads back the values of a good script, a table of bad
 * ones pins the error texts, and the last test takes a frame from each side of the size limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "SRVScript.h"
#include "SRVStartupError.h"

namespace KOLVEX::SRV {
namespace {

using EKind = TScriptStep::EKind;

TEST(ServerScriptParse, StepsKeepTheirLinesAndValues) {
  const auto steps = CScript::Parse(
      "# comment\n"
      "\n"
      "wait-for 7\n"
      "send 2 27 str:\"a \\\"b\\\" # c\" raw:0102  # trailing comment\n"
      "send-hex 00 07 0000\n"
      "sleep 15\n"
      "expect-eof 300\n");
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, EKind::WaitFor);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].code, 7);
  EXPECT_EQ(steps[0].milliseconds, CScript::kDefaultTimeoutMs);

  EXPECT_EQ(steps[1].kind, EKind::Send);
  // Each Reader() call goes on where the last read stopped, so the values must be read in the
  // order they were sent.
  WIRE::CMessage msg = steps[1].message;
  EXPECT_EQ(msg.GetHandle(), 2);
  EXPECT_EQ(msg.GetCode(), 27);
  EXPECT_EQ(msg.GetCallerId(), 0u);
  EXPECT_EQ(msg.Reader().GetString(), "a \"b\" # c");
  EXPECT_EQ(msg.Reader().GetU16(), 0x0102);
  EXPECT_TRUE(msg.Reader().AtEnd());

  EXPECT_EQ(steps[2].bytes, (std::vector<std::uint8_t>{0, 7, 0, 0}));
  EXPECT_EQ(steps[3].milliseconds, 15u);
  EXPECT_EQ(steps[4].kind, EKind::ExpectEof);
  EXPECT_EQ(steps[4].line, 7);
  EXPECT_EQ(steps[4].milliseconds, 300u);
}

struct TBadScript {
  const char* name;
  const char* text;
  const char* message;
};

class ServerScriptRefused : public ::testing::TestWithParam<TBadScript> {};

TEST_P(ServerScriptRefused, NamesTheLine) {
  const TBadScript& c = GetParam();
  try {
    CScript::Parse(c.text);
    FAIL() << "accepted";
  } catch (const EStartupError& e) {
    // A part of the text is enough, as several rows give the complaint without its line.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerScriptRefused,
    ::testing::Values(
        TBadScript{"unknown_step", "sleep 1\njump 3\n", "script line 2: unknown step 'jump'"},
        TBadScript{"odd_hex", "send-hex 0 07\n", "script line 1: '0' is not a sequence of hex byte pairs"},
        TBadScript{"untyped_value", "send 0 1 7\n", "script line 1: value '7' has no type"},
        TBadScript{"unknown_type", "send 0 1 f32:1\n", "unknown value type 'f32'"},
        TBadScript{"value_out_of_range", "send 0 1 u8:256\n", "256 is larger than 255"},
        TBadScript{"bad_bool", "send 0 1 bool:yes\n", "bool value 'yes'"},
        TBadScript{"text_not_utf8", "send 0 1 str:\xc3\x28\n", "not valid UTF-8"},
        TBadScript{"short_identity", "send 0 1 id:0102\n", "is not 20 bytes"},
        TBadScript{"open_quote", "send 0 1 str:\"abc\n", "unterminated quote"},
        TBadScript{"wait_without_code", "wait-for\n", "'wait-for' takes 1 to 2 arguments"},
        TBadScript{"close_with_argument", "close now\n", "'close' takes 0 arguments"}),
    [](const ::testing::TestParamInfo<TBadScript>& info) { return std::string(info.param.name); });

TEST(ServerScriptParse, FrameLargerThanTheWireCarriesIsRefused) {
  // Two hex digits make a byte and the header's 12 bytes count towards the length, so this is
  // exactly 65535, the most a 16-bit length can say. The text below is one byte longer; the 65537
  // in its error adds the two length bytes.
  const std::string fits = "send 0 1 raw:" + std::string(2 * (65535 - 12), 'a') + "\n";
  EXPECT_EQ(CScript::Parse(fits).size(), 1u);
  const std::string tooLarge = "sleep 1\nsend 0 1 raw:" + std::string(2 * (65536 - 12), 'a') + "\n";
  EXPECT_THROW(
      {
        try {
          CScript::Parse(tooLarge);
        } catch (const EStartupError& e) {
          EXPECT_NE(std::string(e.what()).find("script line 2: the frame exceeds 65537 bytes"), std::string::npos)
              << e.what();
          // Thrown again because EXPECT_THROW has to see the exception; the inner catch only
          // checks its text.
          throw;
        }
      },
      EStartupError);
}

}  // namespace
}  // namespace KOLVEX::SRV
