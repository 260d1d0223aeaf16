// The hours a user types: a decimal number with a point before its
// fraction, or nothing at all.

#include "VCMDecimalText.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

const struct
{
  const wchar_t* pszText;
  bool bValid;
} DECIMAL_CASES[] = {
  {L"", true},      {L"1", true},     {L"1.5", true},   {L"-2", true},     {L"+0.25", true},
  {L"0012.50", true}, {L"1.2.3", false}, {L"1.", false},   {L".5", false},    {L"-", false},
  {L"+.", false},   {L"1,5", false},  {L" 1", false},   {L"1 ", false},    {L"1e3", false},
  {L"abc", false},  {L"--1", false},  {L"\x0661", false},
};

TEST(DecimalTextTest, SignDigitsAndOneDotWithDigitsAfterItAreADecimal)
{
  for (const auto& tCase : DECIMAL_CASES)
    EXPECT_EQ(VCM::IsValidDecimal(VCM::CString(tCase.pszText)), tCase.bValid) << VCM::CString(tCase.pszText);
}

} // namespace
} // namespace KOLVEX
