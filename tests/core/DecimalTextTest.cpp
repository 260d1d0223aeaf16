// The hours a user types: a decimal number read the same whatever the
// locale's separators, or nothing at all.

#include "VCMDecimalText.h"

#include <gtest/gtest.h>

#include <clocale>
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

TEST(DecimalTextTest, ALocaleWithACommaChangesNothing)
{
  const std::string strBefore = std::setlocale(LC_NUMERIC, nullptr);
  const bool bSet =
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  for (const auto& tCase : DECIMAL_CASES)
    EXPECT_EQ(VCM::IsValidDecimal(VCM::CString(tCase.pszText)), tCase.bValid) << VCM::CString(tCase.pszText);
  std::setlocale(LC_NUMERIC, strBefore.c_str());
  if (!bSet)
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
}

} // namespace
} // namespace KOLVEX
