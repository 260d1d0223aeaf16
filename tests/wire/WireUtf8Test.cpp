/*
 * Runs CUtf8::IsValid over a table of byte strings, each paired with the verdict it must give. The
 * rows cover the edges of well-formed UTF-8 and the places where a run of ASCII meets other bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX::WIRE {
namespace {

struct TUtf8Case {
  // Becomes the test's name suffix, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
  bool valid;
};

class Utf8Check : public ::testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8Check, AcceptsExactlyWellFormedText) {
  const TUtf8Case& c = GetParam();
  EXPECT_EQ(CUtf8::IsValid(c.bytes.data(), c.bytes.size()), c.valid);
}

// The limits come in pairs: f4 8f bf bf is U+10FFFF, the last code point, while f4 90 80 80 would
// be 0x110000. e0 80 af spells U+002F in three bytes instead of one, and ed a0 80 is U+D800.
// Literals are split after some hex escapes because a following letter a to f would be read as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Wire, Utf8Check,
    ::testing::Values(TUtf8Case{"empty", "", true}, TUtf8Case{"ascii", "abc", true},
                      TUtf8Case{"two_byte", "p\xc3\xa4", true},
                      TUtf8Case{"three_byte_euro", "\xe2\x82\xac", true},
                      TUtf8Case{"four_byte_max", "\xf4\x8f\xbf\xbf", true},
                      TUtf8Case{"c3_28", "\xc3\x28", false},
                      TUtf8Case{"lone_continuation", "\x80", false},
                      TUtf8Case{"overlong_nul", std::string("\xc0\x80", 2), false},
                      TUtf8Case{"overlong_three_byte", "\xe0\x80\xaf", false},
                      TUtf8Case{"surrogate", "\xed\xa0\x80", false},
                      TUtf8Case{"above_10ffff", "\xf4\x90\x80\x80", false},
                      TUtf8Case{"truncated_at_end", "ab\xe2\x82", false},
                      TUtf8Case{"byte_ff", "\xff", false},
                      // Runs of eight ASCII bytes are told at once: what
                      // follows or breaks such a run is still read.
                      TUtf8Case{"long_ascii", "abcdefghijklmnopq", true},
                      TUtf8Case{"euro_after_a_run", "abcdefgh\xe2\x82\xac", true},
                      TUtf8Case{"run_after_a_euro", "\xe2\x82\xac" "abcdefghij", true},
                      TUtf8Case{"bad_byte_inside_a_run", "abc\xff" "defghijk", false},
                      TUtf8Case{"bad_byte_after_two_runs", "abcdefghijklmnop\xff", false},
                      TUtf8Case{"truncated_after_a_run", "abcdefghijklmnop\xe2\x82", false},
                      TUtf8Case{"continuation_at_a_word_start", "abcdefgh\x80" "abcdefgh", false}),
    [](const ::testing::TestParamInfo<TUtf8Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KOLVEX::WIRE
