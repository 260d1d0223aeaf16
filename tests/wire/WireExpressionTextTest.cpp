// The expression text read back into a tree: the documented forms write the
// same text again, and anything else is refused without recursion.

#include <gtest/gtest.h>

#include <string>

#include "kolvex/wire/WIREExpressionText.h"

namespace KOLVEX::WIRE {
namespace {

// Puts the nesting on the left: depth 2 gives "((1 = 2) = 2)", and depth 0 just "1". The tests use
// it on both sides of the depth limit, 64 accepted and 65 refused.
std::string Nested(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) {
    text += "(";
  }
  text += "1";
  for (std::size_t i = 0; i < depth; ++i) {
    text += " = 2)";
  }
  return text;
}

TEST(WireExpressionText, TheDocumentedFormsReadBackToTreesThatWriteTheSameText) {
  const char* const texts[] = {
      "(field:0x40000:1 = 9)",
      "(((field:0x40000:1 = 9) OR (field:0x40000:1 = 5)) OR (field:0x40000:1 = 7))",
      "(field:0x20000:1 #3 -42)",
      "(\"say \\\"hi\\\" \\\\ there\" = field:0xABC:0)",
      "-2147483648",
      "field:0x0:7",
      "0",
      "\"\"",
  };
  // Comparing the text written back, and not just that reading succeeded, shows that no operator,
  // number or escape was lost in the tree.
  for (const char* text : texts) {
    const auto tree = CExpressionText::Read(text);
    ASSERT_TRUE(tree) << text;
    EXPECT_EQ(CExpressionText::Write(*tree), text);
  }
  // The round trip alone would miss escapes left undecoded in the tree, so this looks at the node:
  // the text must hold a bare quote and a single backslash.
  const auto quoted = CExpressionText::Read("\"a\\\"b\\\\c\"");
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->nodes[quoted->root].text, "a\"b\\c");
  ASSERT_TRUE(CExpressionText::Read(Nested(64)));
  EXPECT_EQ(CExpressionText::Write(*CExpressionText::Read(Nested(64))), Nested(64));
}

TEST(WireExpressionText, AnythingElseIsRefused) {
  // 65,535 letters and two quotes make 65,537 bytes, one over 64 KiB. The string at the end of
  // this test has one letter fewer and is accepted.
  const std::string huge = "\"" + std::string(64 * 1024 - 1, 'a') + "\"";
  // Many of these are near misses of a valid text: a doubled space, lower-case hex, a leading
  // zero, "-0". Accepting one would give two spellings for one tree, and the text written back
  // would differ from the text read. The integers lie one beyond either end of the signed 32-bit
  // range.
  const std::string cases[] = {
      Nested(65),
      huge,
      "(field:0x40000:1 = 9",
      "(field:0x40000:1 = 9) trailing",
      "(field:0x40000:1 = 9); DROP TABLE issue",
      "",
      "(field:0x40000:1  = 9)",
      "(field:0x40000:1 AND 9)",
      "(field:0x40000:1 #9 9)",
      "(field:0x40000:1 #0 9)",
      "(field:0x40000:1 #8 9)",
      "field:0xabc:1",
      "2147483648",
      "-2147483649",
      "\"unterminated",
      "\"bad \\n escape\"",
      "\"\xff\"",
      "(1 = 2))",
      "(field:0x04000:1 = 9)",
      "(field:0x40000:01 = 9)",
      "(field:0x40000:1 = 09)",
      "-0",
      "(1 #03 2)",
  };
  for (const std::string& text : cases) {
    EXPECT_FALSE(CExpressionText::Read(text)) << text.substr(0, 80);
  }
  const std::string largest = "\"" + std::string(64 * 1024 - 2, 'a') + "\"";
  EXPECT_TRUE(CExpressionText::Read(largest)) << "64 KiB is the bound, not beyond it";
}

// Owners come back in the order of the text, 9, 5, 7. One part that is no owner comparison voids
// the whole answer: "9 OR 1" style input gives nullopt, not a list with just the 9.
TEST(WireExpressionText, OnlyOwnerComparisonsJoinedByOrNameOwners) {
  using TOwners = std::optional<std::vector<std::uint32_t>>;
  const std::pair<const char*, TOwners> cases[] = {
      {"(field:0x40000:1 = 9)", std::vector<std::uint32_t>{9}},
      {"(((field:0x40000:1 = 9) OR (field:0x40000:1 = 5)) OR (field:0x40000:1 = 7))",
       std::vector<std::uint32_t>{9, 5, 7}},
      {"(field:0x20000:1 = 1)", std::nullopt},
      {"(field:0x40000:2 = 1)", std::nullopt},
      {"(field:0x40000:1 #3 1)", std::nullopt},
      {"(field:0x40000:1 = -1)", std::nullopt},
      {"((field:0x40000:1 = 9) OR 1)", std::nullopt},
      {"(field:0x40000:1 = \"9\")", std::nullopt},
      {"9", std::nullopt},
  };
  for (const auto& [text, owners] : cases) {
    const auto tree = CExpressionText::Read(text);
    // Every text here is valid, so a nullopt below means that the expression names no owners, not
    // that it failed to parse.
    ASSERT_TRUE(tree) << text;
    EXPECT_EQ(CExpressionText::Owners(*tree), owners) << text;
  }
}

}  // namespace
}  // namespace KOLVEX::WIRE
