#include "VCMTimestamp.h"

namespace KOLVEX {
namespace VCM {

namespace {

bool PartsInRange(uint16_t nMonth, uint16_t nDay, uint16_t nHour, uint16_t nMinute, uint16_t nSecond)
{
  return nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31 && nHour <= 23 && nMinute <= 59 && nSecond <= 59;
}

} // namespace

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
