// What a changeset list shows of a changeset's texts: the brief form of its
// description for a column and for a tree, and its time.

#include "VCMBriefDescription.h"
#include "VCMTimestamp.h"

#include <gtest/gtest.h>

using namespace KOLVEX;

namespace {

// The tree form is the column form between " [" and "]", and only it is cut. A line of 120
// characters comes whole for the column but as its first 60 plus "..." for the tree; one of
// exactly 60 is not cut. Where no line has text, the tree form is empty too, with no bare
// brackets.
TEST(ChangesetTexts, TheBriefDescriptionIsTheFirstLineWithTextTrimmedAndCutForATree)
{
  const std::wstring strLong(120, L'x');
  const struct
  {
    const char* pszName;
    std::wstring strText;
    std::wstring strColumn;
    std::wstring strTree;
  } aCases[] = {
    {"empty", L"", L"", L""},
    {"blank lines only", L" \t\r\n  \n", L"", L""},
    {"blanks and a second line", L"  Fix parser\r\nmore", L"Fix parser", L" [Fix parser]"},
    {"blank first line", L"\n\t  second line \nthird", L"second line", L" [second line]"},
    {"exactly sixty", std::wstring(60, L'y'), std::wstring(60, L'y'), L" [" + std::wstring(60, L'y') + L"]"},
    {"long line", strLong, strLong, L" [" + std::wstring(60, L'x') + L"...]"},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    EXPECT_EQ(VCM::GetBriefDescription(VCM::CString(tCase.strText.c_str()), false).ToStdWstring(), tCase.strColumn);
    EXPECT_EQ(VCM::GetBriefDescription(VCM::CString(tCase.strText.c_str()), true).ToStdWstring(), tCase.strTree);
  }
}

TEST(ChangesetTexts, ATimeFormatsInTheZoneGivenAndAnUnsetOneIsEmpty)
{
  const struct
  {
    // The second time is 3661 seconds after the first: one hour, one minute and one second.
    int64_t nUTC;
    const char* pszUTC;
  } aCases[] = {{1704067200, "2024-01-01 00:00:00"}, {1704070861, "2024-01-01 01:01:01"}, {0, "1970-01-01 00:00:00"}};
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszUTC);
    EXPECT_EQ(VCM::CTimestamp(tCase.nUTC).Format(wxDateTime::UTC).utf8_string(), tCase.pszUTC);
  }
  EXPECT_EQ(VCM::CTimestamp(1704067200).Format(wxDateTime::GMT1).utf8_string(), "2024-01-01 01:00:00");
  // An unset time formats as empty while an explicit 0 formats as the start of 1970, yet IsZero is
  // true for both, so IsZero alone cannot tell them apart.
  EXPECT_TRUE(VCM::CTimestamp().Format(wxDateTime::UTC).empty());
  EXPECT_TRUE(VCM::CTimestamp().IsZero());
  EXPECT_TRUE(VCM::CTimestamp(0).IsZero());
  EXPECT_FALSE(VCM::CTimestamp(1).IsZero());
}

} // namespace
