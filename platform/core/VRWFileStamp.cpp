#include "VRWFileStamp.h"

#include <cinttypes>
#include <cstdio>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The first field names the layout, so that a later one can be told apart.
const char STAMP_FORMAT[] = "1 %" SCNd64 ".%ld %" SCNd64 ".%ld %" SCNu64 " %" SCNu64 " %" SCNu64 " %" SCNd64 ".%ld";

bool SameTime(const timespec& a, const timespec& b)
{
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Before(const timespec& a, const timespec& b)
{
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool IsValid(const timespec& t)
{
  return t.tv_nsec >= 0 && t.tv_nsec < 1000000000L;
}

// Decimal fields of the stored form as Encode writes them: digits, a minus
// before a signed one, no more digits than surely fit. Whatever else the
// scanner would also take (a plus, spaces, more digits) is not read here.
struct CStoredText
{
  static const int MAX_DIGITS = 18;

  bool Take(wchar_t c)
  {
    if (pNext == pEnd || *pNext != c)
      return false;
    ++pNext;
    return true;
  }

  bool Unsigned(uint64_t& nValue)
  {
    nValue = 0;
    int nDigits = 0;
    for (; pNext != pEnd && *pNext >= L'0' && *pNext <= L'9'; ++pNext, ++nDigits)
    {
      if (nDigits == MAX_DIGITS)
        return false;
      nValue = nValue * 10 + static_cast<uint64_t>(*pNext - L'0');
    }
    return nDigits > 0;
  }

  bool Signed(int64_t& nValue)
  {
    const bool bNegative = Take(L'-');
    uint64_t nMagnitude = 0;
    if (!Unsigned(nMagnitude))
      return false;
    nValue = bNegative ? -static_cast<int64_t>(nMagnitude) : static_cast<int64_t>(nMagnitude);
    return true;
  }

  bool AtEnd() const { return pNext == pEnd; }

  const wchar_t* pNext;
  const wchar_t* pEnd;
};

} // namespace

timespec CFileStamp::Now()
{
  // The kernel dates writes with its coarse clock: the precise one may
  // already be past a write that follows this reading.
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
    clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

CFileStamp CFileStamp::Take(const std::string& strLocal)
{
  const timespec recorded = Now();
  struct stat info;
  if (lstat(strLocal.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return CFileStamp();
  return Of(info, recorded);
}

CFileStamp CFileStamp::Of(const struct stat& info, const timespec& recorded)
{
  CFileStamp stamp;
  stamp.m_bSet = true;
  stamp.m_modified = info.st_mtim;
  stamp.m_changed = info.st_ctim;
  stamp.m_nSize = static_cast<uint64_t>(info.st_size);
  stamp.m_nInode = static_cast<uint64_t>(info.st_ino);
  stamp.m_nDevice = static_cast<uint64_t>(info.st_dev);
  stamp.m_recorded = recorded;
  return stamp;
}

CFileStamp CFileStamp::Vouching(const struct stat& before, const timespec& recorded, const struct stat& after)
{
  const CFileStamp stamp = Of(before, recorded);
  return stamp.IsTrusted() && stamp.Matches(after) ? stamp : CFileStamp();
}

// Whole seconds in both times are what a file system that keeps no more
// gives: two writes in one second cannot be told apart there.
bool CFileStamp::IsRacy() const
{
  return !Before(m_modified, m_recorded) || !Before(m_changed, m_recorded) ||
         (m_modified.tv_nsec == 0 && m_changed.tv_nsec == 0);
}

bool CFileStamp::Matches(const struct stat& info) const
{
  return m_bSet && !IsRacy() && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == m_nSize &&
         static_cast<uint64_t>(info.st_ino) == m_nInode && static_cast<uint64_t>(info.st_dev) == m_nDevice &&
         SameTime(info.st_mtim, m_modified) && SameTime(info.st_ctim, m_changed);
}

bool CFileStamp::Matches(const std::string& strLocal) const
{
  struct stat info;
  return m_bSet && lstat(strLocal.c_str(), &info) == 0 && Matches(info);
}

bool CFileStamp::SameLook(const CFileStamp& other) const
{
  return m_bSet && other.m_bSet && m_nSize == other.m_nSize && m_nInode == other.m_nInode &&
         m_nDevice == other.m_nDevice && SameTime(m_modified, other.m_modified) &&
         SameTime(m_changed, other.m_changed);
}

VCM::CString CFileStamp::Encode() const
{
  if (!m_bSet)
    return VCM::CString();
  char szText[160];
  std::snprintf(szText, sizeof(szText),
                "1 %" PRId64 ".%ld %" PRId64 ".%ld %" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRId64 ".%ld",
                static_cast<int64_t>(m_modified.tv_sec), static_cast<long>(m_modified.tv_nsec),
                static_cast<int64_t>(m_changed.tv_sec), static_cast<long>(m_changed.tv_nsec), m_nSize, m_nInode,
                m_nDevice, static_cast<int64_t>(m_recorded.tv_sec), static_cast<long>(m_recorded.tv_nsec));
  return VCM::CString(wxString::FromAscii(szText));
}

// The text Encode writes, read without a conversion or a scanner: a
// listing reads one stamp per file. Anything else goes to DecodeScanned,
// which reads exactly what this reads the same way.
CFileStamp CFileStamp::Decode(const VCM::CString& strStored)
{
  CStoredText text{strStored.wc_str(), strStored.wc_str() + strStored.length()};
  int64_t nModified = 0, nChanged = 0, nRecorded = 0;
  int64_t nModifiedNs = 0, nChangedNs = 0, nRecordedNs = 0;
  CFileStamp stamp;
  if (!(text.Take(L'1') && text.Take(L' ') && text.Signed(nModified) && text.Take(L'.') && text.Signed(nModifiedNs) &&
        text.Take(L' ') && text.Signed(nChanged) && text.Take(L'.') && text.Signed(nChangedNs) && text.Take(L' ') &&
        text.Unsigned(stamp.m_nSize) && text.Take(L' ') && text.Unsigned(stamp.m_nInode) && text.Take(L' ') &&
        text.Unsigned(stamp.m_nDevice) && text.Take(L' ') && text.Signed(nRecorded) && text.Take(L'.') &&
        text.Signed(nRecordedNs) && text.AtEnd()))
    return DecodeScanned(strStored);
  stamp.m_modified = {static_cast<time_t>(nModified), static_cast<long>(nModifiedNs)};
  stamp.m_changed = {static_cast<time_t>(nChanged), static_cast<long>(nChangedNs)};
  stamp.m_recorded = {static_cast<time_t>(nRecorded), static_cast<long>(nRecordedNs)};
  if (!IsValid(stamp.m_modified) || !IsValid(stamp.m_changed) || !IsValid(stamp.m_recorded))
    return CFileStamp();
  stamp.m_bSet = true;
  return stamp;
}

CFileStamp CFileStamp::DecodeScanned(const VCM::CString& strStored)
{
  const std::string strText = strStored.ToUTF8String();
  int64_t nModified = 0, nChanged = 0, nRecorded = 0;
  long nModifiedNs = 0, nChangedNs = 0, nRecordedNs = 0;
  CFileStamp stamp;
  int nEnd = 0;
  const std::string strFormat = std::string(STAMP_FORMAT) + "%n";
  if (strText.empty() ||
      std::sscanf(strText.c_str(), strFormat.c_str(), &nModified, &nModifiedNs, &nChanged, &nChangedNs,
                  &stamp.m_nSize, &stamp.m_nInode, &stamp.m_nDevice, &nRecorded, &nRecordedNs, &nEnd) != 9 ||
      static_cast<size_t>(nEnd) != strText.size())
    return CFileStamp();
  stamp.m_modified = {static_cast<time_t>(nModified), nModifiedNs};
  stamp.m_changed = {static_cast<time_t>(nChanged), nChangedNs};
  stamp.m_recorded = {static_cast<time_t>(nRecorded), nRecordedNs};
  if (!IsValid(stamp.m_modified) || !IsValid(stamp.m_changed) || !IsValid(stamp.m_recorded))
    return CFileStamp();
  stamp.m_bSet = true;
  return stamp;
}

} // namespace VRW
} // namespace KOLVEX
