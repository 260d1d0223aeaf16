#pragma once
// A point in time in whole seconds (UTC), or unset. It is made from seconds
// since 1970 or from local wall-clock parts, and read back as either.

#include "VCMString.h"

#include <wx/datetime.h>

#include <cstdint>
#include <ctime>

namespace KOLVEX {
namespace VCM {

class CTimestamp
{
public:
  CTimestamp() : m_nUTC(0), m_bSet(false) {}
  explicit CTimestamp(int64_t nUTC) : m_nUTC(nUTC), m_bSet(true) {}
  // Local time, summer time as the zone has it on that day. Parts that name
  // no moment of the local clock (month 13, 30 February, hour 24, an hour the
  // clocks skip) leave the stamp unset rather than moving to another day.
  CTimestamp(uint16_t nYear, uint16_t nMonth, uint16_t nDay, uint16_t nHour, uint16_t nMinute, uint16_t nSecond,
             uint16_t nMilliseconds);

  bool IsSet() const { return m_bSet; }
  // Unset, or set to the first second of 1970: no moment a record means.
  bool IsZero() const { return !m_bSet || m_nUTC == 0; }
  int64_t GetUTC() const { return m_nUTC; }
  void SetUTC(int64_t nUTC)
  {
    m_nUTC = nUTC;
    m_bSet = true;
  }
  void Set(int64_t nSecondsSince1970) { SetUTC(nSecondsSince1970); }

  // The parts of the local time; 0 for an unset stamp.
  int GetLocalYear() const;
  int GetLocalMonth() const;
  int GetLocalDay() const;
  int GetLocalHour() const;
  int GetLocalMinute() const;
  int GetLocalSecond() const;

  // "%Y-%m-%d %H:%M:%S" in the zone given (wxDateTime::Local for the
  // machine's own); empty when unset.
  CString Format(const wxDateTime::TimeZone& zone) const;

  // An XML date-time, "2016-01-04T12:34:56" with optional fractions of a
  // second, then "Z" or an offset such as "+02:00". Without either, the
  // text is local time when bLocal is set and does not parse otherwise.
  // False, and the stamp unset, for a text that does not parse.
  bool ParseXMLDateTime(const CString& strText, bool bLocal);

  static CTimestamp Now() { return CTimestamp(static_cast<int64_t>(std::time(nullptr))); }

  bool operator==(const CTimestamp& other) const { return m_bSet == other.m_bSet && m_nUTC == other.m_nUTC; }
  bool operator!=(const CTimestamp& other) const { return !(*this == other); }

private:
  bool BreakDownLocal(struct tm& tLocal) const;

  int64_t m_nUTC;
  bool m_bSet;
};

} // namespace VCM
} // namespace KOLVEX
