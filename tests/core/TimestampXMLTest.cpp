// XML date-times into time stamps: the zone forms, the fractions, and texts
// that leave the stamp unset.

#include "VCMTimestamp.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

// Each test hands one text form to ParseXMLDateTime and checks both its result and the state of
// the stamp. The second argument decides whether a text without a zone is read as local time or
// refused.
TEST(TimestampXMLTest, ZonedTextsGiveTheirUTCSecond)
{
  // The first three texts name one moment: 14:34:56 less 2:00 and 07:04:56 plus 5:30 both give
  // 12:34:56 UTC. The fraction .789 does not round the second up.
  const std::pair<const wchar_t*, int64_t> aCases[] = {
    {L"2016-01-04T12:34:56Z", 1451910896},
    {L"2016-01-04T14:34:56+02:00", 1451910896},
    {L"2016-01-04T07:04:56-05:30", 1451910896},
    {L"2016-01-04T12:34:56.789Z", 1451910896},
    {L"1969-12-31T23:59:59Z", -1},
    {L"2024-02-29T00:00:00Z", 1709164800},
    {L"2100-01-01T00:00:00Z", 4102444800},
  };
  for (const auto& good : aCases)
  {
    VCM::CTimestamp when;
    EXPECT_TRUE(when.ParseXMLDateTime(good.first, false)) << good.first;
    // Checked apart from the value, since -1 is a valid second just before 1970 and must not read
    // as unset.
    EXPECT_TRUE(when.IsSet()) << good.first;
    EXPECT_EQ(when.GetUTC(), good.second) << good.first;
  }
}

TEST(TimestampXMLTest, TextsThatDoNotParseLeaveTheStampUnset)
{
  const wchar_t* aCases[] = {L"",
                             L"2016-01-04 12:34:56Z",
                             L"2016-01-04T12:34:56",
                             L"2016-13-04T12:34:56Z",
                             L"2023-02-29T12:34:56Z",
                             L"2016-01-04T24:00:00Z",
                             L"2016-01-04T12:34:56+2:00",
                             L"2016-01-04T12:34:56Zjunk",
                             L"2016-01-04T12:34:56.Z",
                             L"16-01-04T12:34:56Z"};
  for (const wchar_t* pszText : aCases)
  {
    // Starting from a set stamp shows that a failed parse clears the old value instead of leaving
    // it.
    VCM::CTimestamp when(12345);
    EXPECT_FALSE(when.ParseXMLDateTime(pszText, false)) << pszText;
    EXPECT_FALSE(when.IsSet()) << pszText;
  }
}

TEST(TimestampXMLTest, WithoutAZoneTheLocalFlagReadsLocalTime)
{
  VCM::CTimestamp when;
  ASSERT_TRUE(when.ParseXMLDateTime(L"2016-01-04T12:34:56", true));
  EXPECT_EQ(when, VCM::CTimestamp(2016, 1, 4, 12, 34, 56, 0));
}

} // namespace
} // namespace KOLVEX
