// Path parsing for patterns and the wildcard match: a star within an item,
// "**" across items, letter case significant unless ignored.

#include "VCMFilePath.h"
#include "VCMMatchWild.h"

#include <gtest/gtest.h>

using namespace KOLVEX;
using VCM::CFilePath;

namespace {

// Patterns and files are prepared differently and then meet in VCM::MatchWild. Pattern parses its
// text and calls InitPatternForMatchWild, while File builds a path and calls InitFileForMatchWild.
// The same case flag goes to both and to the match itself. A refused pattern is reported but still
// returned, because gtest's fatal checks cannot be used in a function that returns a value.
CFilePath Pattern(const wchar_t* pszText, bool bIgnoreCase = false)
{
  CFilePath pattern;
  EXPECT_TRUE(pattern.Parse(wxString(pszText), -1, false)) << pszText;
  pattern.InitPatternForMatchWild(bIgnoreCase);
  return pattern;
}

CFilePath File(const wchar_t* pszText, bool bIgnoreCase = false)
{
  CFilePath path{wxString(pszText)};
  path.InitFileForMatchWild(bIgnoreCase);
  return path;
}

struct TMatchCase
{
  const wchar_t* pszPattern;
  const wchar_t* pszPath;
  bool bIgnoreCase;
  bool bMatches;
};

TEST(WildcardPath, Matches)
{
  const TMatchCase aCases[] = {
    {L"**/*.tar.gz", L"a/b/x.tar.gz", false, true},
    {L"**/*.tar.gz", L"x.tar.gz", false, true},
    {L"**/*.tar.gz", L"x.tar.gzip", false, false},
    {L"**/src/*.c", L"/x/src/a.c", false, true},
    {L"**/src/*.c", L"src/a.c", false, true},
    {L"**/src/*.c", L"src/sub/a.c", false, false},
    {L"src/*", L"src", false, false},
    {L"**/a*b*c", L"q/aXbYc", false, true},
    {L"**/a*b*c", L"q/aXbY", false, false},
    {L"**/**/x", L"x", false, true},
    {L"a/**/z", L"a/b/c/z", false, true},
    {L"**/*.C", L"a.c", false, false},
    {L"**/*.C", L"a.c", true, true},
  };
  for (const TMatchCase& c : aCases)
    EXPECT_EQ(VCM::MatchWild(Pattern(c.pszPattern, c.bIgnoreCase), File(c.pszPath, c.bIgnoreCase), c.bIgnoreCase),
              c.bMatches)
      << wxString(c.pszPattern) << " " << wxString(c.pszPath);
}

TEST(WildcardPath, ParsingItemsAndPrecedence)
{
  CFilePath path;
  EXPECT_FALSE(path.Parse(wxString(), -1, false));
  EXPECT_FALSE(path.Parse(wxString(L"a/../b"), -1, false)) << "a pattern may not climb out";
  EXPECT_FALSE(path.Parse(wxString(L"rel"), -1, true));
  // With '/' chosen, the backslash is an ordinary character and the items are "a\b" and "c".
  ASSERT_TRUE(path.Parse(wxString(L"a\\b/c"), '/', false));
  EXPECT_EQ(path.GetSegmentCount(), 2) << "only the chosen separator splits";
  EXPECT_EQ(path.GetLastItem(), VCM::CString(L"c"));
  EXPECT_EQ(CFilePath().GetLastItem(), VCM::CString());

  CFilePath head(wxString(L"/root"));
  // The head's items go in front and its leading slash makes the whole path absolute.
  path.Prepend(head);
  EXPECT_EQ(path.GeneratePath(), VCM::CString(L"/root/a\\b/c"));

  // The expected values equal the characters that are neither stars nor slashes: ".tar.gz" has 7,
  // "src" and ".c" have 5 together, and "**" has none.
  EXPECT_EQ(Pattern(L"**/*.tar.gz").GetPatternPrecedence(), 7);
  EXPECT_EQ(Pattern(L"**/src/*.c").GetPatternPrecedence(), 5);
  EXPECT_EQ(Pattern(L"**").GetPatternPrecedence(), 0);
}

} // namespace
