// The check of the page templates' line ends: which pairs of lines the
// client would fuse when it joins a template's lines, and that the shipped
// templates have none.

#include "KolvexTemplateCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TOOLS::FindFusedLines;

struct TCase
{
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* pszName;
  const char* pszText;
  std::vector<int> aFused;
};

class TemplateLines : public ::testing::TestWithParam<TCase>
{
};

TEST_P(TemplateLines, FuseWhereAWordMeetsAWord)
{
  EXPECT_EQ(FindFusedLines(GetParam().pszText), GetParam().aFused);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, TemplateLines,
  ::testing::Values(TCase{"Words", "foo\nbar\n", {1}}, TCase{"Tags", "<b>foo</b>\n<i>bar</i>\n", {}},
                    TCase{"Digits", "1\n2", {1}}, TCase{"TagNameAndAttribute", "<div\nclass=\"x\">\n", {1}},
                    // An empty line joins as nothing; spaces keep words apart.
                    TCase{"AcrossAnEmptyLine", "foo\n\n\nbar\n", {1}}, TCase{"TrailingSpace", "foo \nbar\n", {}},
                    TCase{"LeadingSpace", "foo\n  bar\n", {}}, TCase{"CarriageReturns", "foo\r\nbar\r\n", {1}},
                    TCase{"EmptyLineOfACarriageReturn", "foo\r\n\r\nbar", {1}},
                    TCase{"OutsideASCII", "caf\xC3\xA9\nbar\n", {1}}, TCase{"ByteOrderMark", "\xEF\xBB\xBFx\ny", {1}},
                    TCase{"EveryPair", "a\nb\nc\n<p>\nd\n", {1, 2}}, TCase{"OneLine", "foo", {}},
                    TCase{"Nothing", "", {}}),
  [](const ::testing::TestParamInfo<TCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(TemplateCheckTest, TheShippedTemplatesPass)
{
  const std::filesystem::path tRoot(KOLVEX_TEST_RESOURCES_DIR);
  int nChecked = 0;
  for (const auto& tEntry : std::filesystem::recursive_directory_iterator(tRoot))
  {
    const std::string strRelative = std::filesystem::relative(tEntry.path(), tRoot).generic_string();
    // Takes files below an html directory at the root or deeper: "html/a.css" and "x/html/a.css"
    // are checked, "myhtml/a.css" is passed over.
    if (!tEntry.is_regular_file() || (strRelative.rfind("html/", 0) != 0 && strRelative.find("/html/") == std::string::npos))
      continue;
    std::ifstream tIn(tEntry.path(), std::ios::binary);
    std::stringstream tText;
    tText << tIn.rdbuf();
    // The relative path is added to the message because the loop goes on after a mismatch.
    EXPECT_EQ(FindFusedLines(tText.str()), std::vector<int>()) << strRelative;
    ++nChecked;
  }
  // Without this count the test would pass with nothing checked if the html directories were moved
  // or renamed.
  EXPECT_GE(nChecked, 2) << "the welcome page and its style sheet at least";
}

} // namespace
} // namespace KOLVEX
