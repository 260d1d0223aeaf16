// A description in one short line: the column form and the tree form.

#include "VCMBriefDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

// Puts each row through GetBriefDescription() twice, with false for the column form and true for
// the tree form, and compares both results with the row's texts.
TEST(BriefDescriptionTest, TheFirstLineWithTextTrimmedWholeInAColumnCutInATree)
{
  const std::wstring str60(60, L'x');
  // Ten characters over the tree's limit: the tree row keeps the 60 x's and puts three dots for
  // the y's, while exactly 60 stay uncut.
  const std::wstring str70 = str60 + std::wstring(10, L'y');
  struct TRow
  {
    std::wstring strDescription;
    std::wstring strColumn;
    std::wstring strTree;
  };
  const TRow aRows[] = {
    {L"\n  Fix crash\nmore", L"Fix crash", L" [Fix crash]"},
    {L"", L"", L""},
    {L" \t\r\n\n", L"", L""},
    {L"one line", L"one line", L" [one line]"},
    {L"\t first \r\nsecond", L"first", L" [first]"},
    {str60, str60, L" [" + str60 + L"]"},
    {str70 + L"\nmore", str70, L" [" + str60 + L"...]"},
  };
  for (const TRow& row : aRows)
  {
    const VCM::CString strText(row.strDescription.c_str());
    EXPECT_EQ(VCM::GetBriefDescription(strText, false).ToStdWstring(), row.strColumn) << strText;
    EXPECT_EQ(VCM::GetBriefDescription(strText, true).ToStdWstring(), row.strTree) << strText;
  }
}

} // namespace
} // namespace KOLVEX
