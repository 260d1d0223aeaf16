// Dates are local wall-clock time in three zones: server seconds to parts,
// parts to a time stamp and back, and parts that name no moment.

#include "SDKDates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

using KOLVEX::SDK::ConvertDateTimeToTimestamp;
using KOLVEX::SDK::ConvertTimestampToDateTime;
using KOLVEX::VCM::CTimestamp;

namespace {

struct TZoneCase
{
  const char* pszZone;
  TKVXDateTime tLeapDayEnd; // 1709251199 seconds since 1970
};

class Dates : public ::testing::TestWithParam<TZoneCase>
{
protected:
  void SetUp() override
  {
    const char* pszOld = std::getenv("TZ");
    m_bHadZone = pszOld != nullptr;
    if (m_bHadZone)
      m_strOldZone = pszOld;
    ::setenv("TZ", GetParam().pszZone, 1);
    ::tzset();
  }
  void TearDown() override
  {
    if (m_bHadZone)
      ::setenv("TZ", m_strOldZone.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

  bool m_bHadZone = false;
  std::string m_strOldZone;
};

std::string Text(const TKVXDateTime& t)
{
  char szText[64];
  std::snprintf(szText, sizeof(szText), "%04d-%02d-%02d %02d:%02d:%02d", t.nYear, t.nMonth, t.nDay, t.nHour,
                t.nMinute, t.nSecond);
  return szText;
}

int DaysIn(int nYear, int nMonth)
{
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  return nMonth == 2 && bLeap ? 29 : DAYS[nMonth - 1];
}

} // namespace

TEST_P(Dates, ServerSecondsBecomeLocalParts)
{
  CTimestamp tStamp;
  tStamp.Set(1709251199);
  TKVXDateTime tParts;
  ConvertTimestampToDateTime(tStamp, &tParts);
  EXPECT_EQ(Text(tParts), Text(GetParam().tLeapDayEnd));
}

TEST_P(Dates, ValidPartsMakeAStampThatGivesThemBack)
{
  std::mt19937 rng(1709251199u);
  for (int i = 0; i < 200; ++i)
  {
    TKVXDateTime tParts;
    tParts.nYear = 1970 + static_cast<int>(rng() % 68);
    tParts.nMonth = 1 + static_cast<int>(rng() % 12);
    tParts.nDay = 1 + static_cast<int>(rng() % static_cast<unsigned>(DaysIn(tParts.nYear, tParts.nMonth)));
    // From 04:00 on: no zone of the table moves its clocks then.
    tParts.nHour = 4 + static_cast<int>(rng() % 20);
    tParts.nMinute = static_cast<int>(rng() % 60);
    tParts.nSecond = static_cast<int>(rng() % 60);
    const CTimestamp tStamp = ConvertDateTimeToTimestamp(tParts);
    ASSERT_TRUE(tStamp.IsSet()) << Text(tParts);
    TKVXDateTime tBack;
    ConvertTimestampToDateTime(tStamp, &tBack);
    EXPECT_EQ(Text(tBack), Text(tParts));
  }
}

TEST_P(Dates, PartsThatNameNoMomentMakeAnUnsetStamp)
{
  const TKVXDateTime INVALID[] = {
    {2024, 0, 10, 12, 0, 0},  {2024, 13, 10, 12, 0, 0}, {2024, 2, 30, 12, 0, 0}, {2023, 2, 29, 12, 0, 0},
    {2024, 4, 31, 12, 0, 0},  {2024, 3, 0, 12, 0, 0},   {2024, 3, 10, 24, 0, 0}, {2024, 3, 10, 12, 60, 0},
    {2024, 3, 10, 12, 0, 60}, {2024, 65537, 1, 0, 0, 0}, {-1, 3, 10, 12, 0, 0},
  };
  for (const TKVXDateTime& tParts : INVALID)
    EXPECT_FALSE(ConvertDateTimeToTimestamp(tParts).IsSet()) << Text(tParts);
}

TEST_P(Dates, AnUnsetStampGivesSixZeros)
{
  TKVXDateTime tParts = {1, 2, 3, 4, 5, 6};
  ConvertTimestampToDateTime(CTimestamp(), &tParts);
  EXPECT_EQ(Text(tParts), "0000-00-00 00:00:00");
}

INSTANTIATE_TEST_SUITE_P(Zones, Dates,
                         ::testing::Values(TZoneCase{"UTC", {2024, 2, 29, 23, 59, 59}},
                                           TZoneCase{"Asia/Tokyo", {2024, 3, 1, 8, 59, 59}},
                                           TZoneCase{"America/New_York", {2024, 2, 29, 18, 59, 59}}),
                         [](const ::testing::TestParamInfo<TZoneCase>& info) {
                           std::string strName = info.param.pszZone;
                           for (char& c : strName)
                             if (c == '/')
                               c = '_';
                           return strName;
                         });

// The hour the clocks skip in spring is no moment of the local clock.
TEST(DatesNewYork, TheSkippedHourIsRefused)
{
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  const TKVXDateTime tSkipped = {2024, 3, 10, 2, 30, 0};
  const TKVXDateTime tRepeated = {2024, 11, 3, 1, 30, 0};
  EXPECT_FALSE(ConvertDateTimeToTimestamp(tSkipped).IsSet());
  const CTimestamp tStamp = ConvertDateTimeToTimestamp(tRepeated);
  ASSERT_TRUE(tStamp.IsSet());
  TKVXDateTime tBack;
  ConvertTimestampToDateTime(tStamp, &tBack);
  EXPECT_EQ(Text(tBack), Text(tRepeated));
  ::unsetenv("TZ");
  ::tzset();
}
