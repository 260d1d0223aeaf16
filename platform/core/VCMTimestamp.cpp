/*
 * Turns local wall-clock parts and XML date-times into seconds since 1970, and those seconds back
 * into parts or text. Local parts go through mktime and localtime_r, so the machine's zone
 * applies; a text with Z or an offset goes through DaysFromCivil instead. ParseXMLDateTime walks
 * one index, nAt, through the text: Digits and Expect move it on as they match, so their order in
 * the condition is the format. A failure leaves m_bSet false, which BreakDownLocal and Format test
 * first.
 */
#include "VCMTimestamp.h"

#include <string>

namespace KOLVEX {
namespace VCM {

namespace {

bool PartsInRange(uint16_t nMonth, uint16_t nDay, uint16_t nHour, uint16_t nMinute, uint16_t nSecond)
{
  return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31 && nHour <= 23 && nMinute <= 59 && nSecond <= 59;
}

// Days from 1970-01-01 to the civil date, proleptic Gregorian, in any
// year (the zone of the machine plays no part).
int64_t DaysFromCivil(int64_t nYear, unsigned nMonth, unsigned nDay)
{
  // Years are counted from March here, which puts the leap day at the very end of a year; January
  // and February belong to the year before.
  nYear -= nMonth <= 2 ? 1 : 0;
  // Division rounds toward zero, so a negative year is shifted first: year -1 gives era -1 and
  // year 399 of that era, never a negative remainder.
  const int64_t nEra = (nYear >= 0 ? nYear : nYear - 399) / 400;
  const unsigned nYearOfEra = static_cast<unsigned>(nYear - nEra * 400);
  // Days before the month, March being month 0: April gives (153 * 1 + 2) / 5 = 31, the length of
  // March.
  const unsigned nDayOfYear = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
  const unsigned nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
  // An era of 400 years has 146097 days; 719468 is the count from 1 March of year 0 to 1970-01-01,
  // so that date gives 0.
  return nEra * 146097 + static_cast<int64_t>(nDayOfEra) - 719468;
}

bool LeapYear(int64_t nYear)
{
  return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

unsigned DaysInMonth(int64_t nYear, unsigned nMonth)
{
  static const unsigned aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; the parser tests it before calling.
  return nMonth == 2 && LeapYear(nYear) ? 29 : aDays[nMonth - 1];
}

// Reads exactly nDigits decimal digits at nAt.
bool Digits(const std::wstring& strText, size_t& nAt, size_t nDigits, unsigned& nValue)
{
  nValue = 0;
  for (size_t n = 0; n < nDigits; ++n, ++nAt)
  {
    if (nAt >= strText.size() || strText[nAt] < L'0' || strText[nAt] > L'9')
      return false;
    nValue = nValue * 10 + static_cast<unsigned>(strText[nAt] - L'0');
  }
  return true;
}

bool Expect(const std::wstring& strText, size_t& nAt, wchar_t ch)
{
  if (nAt >= strText.size() || strText[nAt] != ch)
    return false;
  ++nAt;
  return true;
}

} // namespace

bool CTimestamp::ParseXMLDateTime(const CString& strText, bool bLocal)
{
  // Cleared first, so that each early return below leaves the stamp unset.
  m_nUTC = 0;
  m_bSet = false;
  const std::wstring strDate = wxString(strText).ToStdWstring();
  size_t nAt = 0;
  unsigned nYear, nMonth, nDay, nHour, nMinute, nSecond;
  if (!Digits(strDate, nAt, 4, nYear) || !Expect(strDate, nAt, L'-') || !Digits(strDate, nAt, 2, nMonth) ||
      !Expect(strDate, nAt, L'-') || !Digits(strDate, nAt, 2, nDay) || !Expect(strDate, nAt, L'T') ||
      !Digits(strDate, nAt, 2, nHour) || !Expect(strDate, nAt, L':') || !Digits(strDate, nAt, 2, nMinute) ||
      !Expect(strDate, nAt, L':') || !Digits(strDate, nAt, 2, nSecond))
    return false;
  if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour > 23 || nMinute > 59 ||
      nSecond > 59)
    return false;
  if (nAt < strDate.size() && strDate[nAt] == L'.')
  {
    ++nAt;
    // Fractions are passed over, not rounded: 56.9 seconds count as 56. A point with no digit
    // after it does not parse.
    const size_t nFirst = nAt;
    while (nAt < strDate.size() && strDate[nAt] >= L'0' && strDate[nAt] <= L'9')
      ++nAt;
    if (nAt == nFirst)
      return false;
  }
  if (nAt == strDate.size())
  {
    // No zone given. The local constructor may still refuse the parts, such as an hour the clocks
    // skip, so its m_bSet is the answer.
    if (!bLocal)
      return false;
    *this = CTimestamp(static_cast<uint16_t>(nYear), static_cast<uint16_t>(nMonth), static_cast<uint16_t>(nDay),
                       static_cast<uint16_t>(nHour), static_cast<uint16_t>(nMinute), static_cast<uint16_t>(nSecond), 0);
    return m_bSet;
  }
  int64_t nOffset = 0;
  if (strDate[nAt] == L'Z')
    ++nAt;
  else if (strDate[nAt] == L'+' || strDate[nAt] == L'-')
  {
    const int nSign = strDate[nAt] == L'+' ? 1 : -1;
    ++nAt;
    unsigned nOffsetHours, nOffsetMinutes;
    if (!Digits(strDate, nAt, 2, nOffsetHours) || !Expect(strDate, nAt, L':') ||
        !Digits(strDate, nAt, 2, nOffsetMinutes) || nOffsetHours > 14 || nOffsetMinutes > 59)
      return false;
    // The offset is how far the text's clock is ahead of UTC and is subtracted below:
    // 12:34:56+02:00 is 10:34:56 UTC.
    nOffset = nSign * (static_cast<int64_t>(nOffsetHours) * 3600 + nOffsetMinutes * 60);
  }
  // Catches text left over after the zone, and a character that starts no zone at all.
  if (nAt != strDate.size())
    return false;
  SetUTC(DaysFromCivil(nYear, nMonth, nDay) * 86400 + nHour * 3600 + nMinute * 60 + nSecond - nOffset);
  return true;
}

CTimestamp::CTimestamp(uint16_t nYear, uint16_t nMonth, uint16_t nDay, uint16_t nHour, uint16_t nMinute,
                       uint16_t nSecond, uint16_t /*nMilliseconds*/)
  : m_nUTC(0), m_bSet(false)
{
  if (!PartsInRange(nMonth, nDay, nHour, nMinute, nSecond))
    return;
  struct tm tLocal = {};
  tLocal.tm_year = static_cast<int>(nYear) - 1900;
  tLocal.tm_mon = nMonth - 1;
  tLocal.tm_mday = nDay;
  tLocal.tm_hour = nHour;
  tLocal.tm_min = nMinute;
  tLocal.tm_sec = nSecond;
  // Negative lets mktime find out whether summer time applies; 0 would read a summer hour as
  // standard time.
  tLocal.tm_isdst = -1;
  const time_t tWhen = std::mktime(&tLocal);
  // mktime moves impossible parts on (30 February becomes 1 March), so the
  // parts it settled on must be the ones given.
  if (tLocal.tm_year != static_cast<int>(nYear) - 1900 || tLocal.tm_mon != nMonth - 1 || tLocal.tm_mday != nDay ||
      tLocal.tm_hour != nHour || tLocal.tm_min != nMinute || tLocal.tm_sec != nSecond)
    return;
  m_nUTC = static_cast<int64_t>(tWhen);
  m_bSet = true;
}

bool CTimestamp::BreakDownLocal(struct tm& tLocal) const
{
  if (!m_bSet)
    return false;
  const time_t tWhen = static_cast<time_t>(m_nUTC);
  return localtime_r(&tWhen, &tLocal) != nullptr;
}

int CTimestamp::GetLocalYear() const
{
  struct tm tLocal;
  return BreakDownLocal(tLocal) ? tLocal.tm_year + 1900 : 0;
}

int CTimestamp::GetLocalMonth() const
{
  struct tm tLocal;
  return BreakDownLocal(tLocal) ? tLocal.tm_mon + 1 : 0;
}

int CTimestamp::GetLocalDay() const
{
  struct tm tLocal;
  return BreakDownLocal(tLocal) ? tLocal.tm_mday : 0;
}

int CTimestamp::GetLocalHour() const
{
  struct tm tLocal;
  // Midnight gives 0 as well, so only IsSet tells it from an unset stamp.
  return BreakDownLocal(tLocal) ? tLocal.tm_hour : 0;
}

int CTimestamp::GetLocalMinute() const
{
  struct tm tLocal;
  return BreakDownLocal(tLocal) ? tLocal.tm_min : 0;
}

int CTimestamp::GetLocalSecond() const
{
  struct tm tLocal;
  return BreakDownLocal(tLocal) ? tLocal.tm_sec : 0;
}

CString CTimestamp::Format(const wxDateTime::TimeZone& zone) const
{
  if (!m_bSet)
    return CString();
  return wxDateTime(static_cast<time_t>(m_nUTC)).Format(L"%Y-%m-%d %H:%M:%S", zone);
}

} // namespace VCM
} // namespace KOLVEX
