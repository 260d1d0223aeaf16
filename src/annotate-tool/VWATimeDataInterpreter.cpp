/*
 * Sorts changes into chunks by age, each chunk covering the same width of time. Initialise finds
 * the oldest set time, divides its age by the chunk count and rounds the result to a unit; this
 * width then drives both the chunk lookup and the chunk names. It must run before the lookups,
 * since until then there are no buckets. The clock is read again for lookups that the one-entry
 * memory does not answer, so ages are measured from the moment of the call.
 */
#include "VWATimeDataInterpreter.h"

#include "VWAFileData.h"

#include <wx/time.h>

namespace KOLVEX {
namespace VWA {

namespace {

struct TUnitInfo
{
  int64_t nSeconds;
  const wchar_t* pszFormat;
};

// Indexed by TUnit, so the rows must keep the order of that enum.
const TUnitInfo UNITS[] = {{1, L"%llu-%llu second(s)"},     {60, L"%llu-%llu minute(s)"},
                           {3600, L"%llu-%llu hour(s)"},    {86400, L"%llu-%llu day(s)"},
                           {604800, L"%llu-%llu week(s)"},  {2592000, L"%llu-%llu month(s)"},
                           {31536000, L"%llu-%llu year(s)"}};

} // namespace

CTimeDataInterpreter::CTimeDataInterpreter(std::function<int64_t()> clock)
  : CDataInterpreter(L"Changes by Time", CHUNK_COLOUR_GRADIENTS),
    m_fnClock(std::move(clock)),
    m_nBuckets(0),
    m_nWidthMilliseconds(0),
    m_nWidthSeconds(0),
    m_nUnit(UNIT_SECOND),
    m_nLastChunk(0)
{
}

int64_t CTimeDataInterpreter::NowMilliseconds() const
{
  return m_fnClock ? m_fnClock() : static_cast<int64_t>(wxGetUTCTimeMillis().GetValue());
}

int64_t CTimeDataInterpreter::NormalizeTimeSpan(int64_t nSeconds, TUnit& nUnit)
{
  // A unit is chosen once the span passes three quarters of it.
  for (int nIndex = UNIT_YEAR; nIndex > UNIT_SECOND; --nIndex)
  {
    const int64_t nLength = UNITS[nIndex].nSeconds;
    // 50 seconds pass 45 and become one minute, 60; 5400 seconds pass three quarters of an hour
    // but not of a day, and become two hours, 7200.
    if (nSeconds > nLength * 3 / 4)
    {
      nUnit = static_cast<TUnit>(nIndex);
      return (nSeconds / nLength + 1) * nLength;
    }
  }
  nUnit = UNIT_SECOND;
  return nSeconds;
}

// The oldest set time spans the chunks: an unset one has no age to measure
// and lands in the last chunk whatever the width.
void CTimeDataInterpreter::Initialise(const CFileData& data, unsigned int nMaxChunks)
{
  m_nBuckets = nMaxChunks;
  m_nWidthSeconds = 0;
  m_nWidthMilliseconds = 0;
  m_nUnit = UNIT_SECOND;
  // The remembered answer belongs to the former width, so it is dropped before a new one is set.
  m_strLastName = VCM::CString();
  m_tLastTime = VCM::CTimestamp();
  m_nLastChunk = 0;
  if (nMaxChunks == 0 || data.aChanges.GetCount() == 0)
    return;
  bool bAnySet = false;
  int64_t nOldest = 0;
  for (int i = 0; i < data.aChanges.GetCount(); ++i)
  {
    const VCM::CTimestamp& when = data.aChanges[i].oTimestamp;
    if (when.IsSet() && (!bAnySet || when.GetUTC() < nOldest))
      nOldest = when.GetUTC();
    bAnySet = bAnySet || when.IsSet();
  }
  if (!bAnySet)
    return;
  const int64_t nNow = NowMilliseconds() / 1000;
  // An oldest time in the future gives a span of 0 rather than a negative one.
  const int64_t nSpan = nNow > nOldest ? nNow - nOldest : 0;
  m_nWidthSeconds = NormalizeTimeSpan(nSpan / static_cast<int64_t>(nMaxChunks), m_nUnit);
  m_nWidthMilliseconds = m_nWidthSeconds * 1000;
}

int CTimeDataInterpreter::ChunkOf(const VCM::CTimestamp& when) const
{
  const int nLast = static_cast<int>(m_nBuckets) - 1;
  if (m_nBuckets == 0 || !when.IsSet())
    return nLast < 0 ? 0 : nLast;
  const int64_t nNow = NowMilliseconds();
  const int64_t nTime = when.GetUTC() * 1000;
  // The comparison is strict: with a width of 60 seconds, an age of 59 seconds falls in chunk 0
  // and one of exactly 60 in chunk 1. What no bucket accepts goes to the last.
  for (uint32_t k = 0; k < m_nBuckets; ++k)
    if (nTime > nNow - static_cast<int64_t>(k + 1) * m_nWidthMilliseconds)
      return static_cast<int>(k);
  return nLast;
}

int CTimeDataInterpreter::GetChunkIndex(TLine /*line*/, TChange change)
{
  const VCM::CString strName = change.oName.GetString();
  // An empty name never matches, so the cleared memory cannot answer for an unnamed change.
  if (!strName.empty() && strName == m_strLastName && change.oTimestamp == m_tLastTime)
    return m_nLastChunk;
  m_nLastChunk = ChunkOf(change.oTimestamp);
  m_strLastName = strName;
  m_tLastTime = change.oTimestamp;
  return m_nLastChunk;
}

VCM::CString CTimeDataInterpreter::GetChunkName(unsigned int nIndex)
{
  // The width is a whole multiple of its unit, so this divides evenly: 7200 seconds in hours gives
  // 2, and chunk 1 reads "2-4 hour(s)".
  const int64_t nPer = m_nWidthSeconds / UNITS[m_nUnit].nSeconds;
  const unsigned long long nFrom = static_cast<unsigned long long>(nIndex) * static_cast<unsigned long long>(nPer);
  const unsigned long long nTo = (static_cast<unsigned long long>(nIndex) + 1) * static_cast<unsigned long long>(nPer);
  return VCM::CString(wxString::Format(UNITS[m_nUnit].pszFormat, nFrom, nTo));
}

} // namespace VWA
} // namespace KOLVEX
