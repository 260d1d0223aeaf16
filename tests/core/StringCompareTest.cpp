// The order the client sorts texts in: without regard to case first, then
// by code point, so that no two different texts compare equal.

#include "VCMStringCompare.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace KOLVEX {
namespace {

using VCM::CString;
using VCM::StringCompare;

// Reduces a comparison result to -1, 0 or 1, because the rows state only a direction: a result of
// -32 counts the same as -1.
int Sign(int n)
{
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

TEST(StringCompare, IgnoringCaseThenByCodePoint)
{
  // The row "a_b" before "aB" pins folding to lower case: '_' is 0x5F, below 'b' at 0x62 but above
  // 'B' at 0x42.
  struct TRow
  {
    const wchar_t* pszA;
    const wchar_t* pszB;
    int nSign;
  } rows[] = {
    {L"apple", L"Banana", -1},   {L"Banana", L"banana", -1}, {L"banana", L"cherry", -1},
    {L"apple", L"cherry", -1},   {L"banana", L"Banana", 1},  {L"Cherry", L"banana", 1},
    {L"same", L"same", 0},       {L"", L"", 0},              {L"", L"a", -1},
    {L"ab", L"a", 1},            {L"a", L"AB", -1},          {L"a_b", L"aB", -1},
    {L"\u00c9cole", L"\u00e9cole", -1}, {L"\u00e9t\u00e9", L"F", 1}, {L"\u00c9T\u00c9", L"\u00e9t\u00e9z", -1},
    {L"\u0394", L"\u03b4", -1},  {L"\u03b4", L"\u0395", -1},
  };
  for (const TRow& row : rows)
  {
    EXPECT_EQ(Sign(StringCompare(row.pszA, row.pszB, true, false)), row.nSign) << "row " << (&row - rows);
    // Swapped arguments must give the opposite sign; equal texts stay at 0.
    EXPECT_EQ(Sign(StringCompare(row.pszB, row.pszA, true, false)), -row.nSign) << "row " << (&row - rows);
  }
}

TEST(StringCompare, WithCaseByCodePointAlone)
{
  EXPECT_LT(StringCompare(L"Banana", L"apple", false, false), 0) << "upper case letters come first";
  EXPECT_GT(StringCompare(L"apple", L"Banana", false, false), 0);
  EXPECT_EQ(StringCompare(L"x", L"x", false, false), 0);
  EXPECT_LT(StringCompare(L"\u00e9", L"\U0001F600", false, false), 0);
}

TEST(StringCompare, TheOrderDoesNotDependOnTheProcessLocale)
{
  // Copied into a string, since a later setlocale call may overwrite the returned buffer.
  const std::string strBefore = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  // Once both first letters are lower case, the last letters decide, 'e' after 'a'. Left unfolded,
  // U+00C9 would sort before U+00E9 and the result would be negative.
  const int nInC = StringCompare(L"\u00c9cole", L"\u00e9cola", true, false);
  std::setlocale(LC_CTYPE, strBefore.c_str());
  EXPECT_GT(nInC, 0) << "the accented capital lowers even in the C locale";
}

} // namespace
} // namespace KOLVEX
