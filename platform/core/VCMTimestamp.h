#pragma once
// A point in time in whole seconds (UTC), or unset.

#include <cstdint>
#include <ctime>

namespace KOLVEX {
namespace VCM {

class CTimestamp
{
public:
  CTimestamp() : m_nUTC(0), m_bSet(false) {}
  explicit CTimestamp(int64_t nUTC) : m_nUTC(nUTC), m_bSet(true) {}

  bool IsSet() const { return m_bSet; }
  int64_t GetUTC() const { return m_nUTC; }
  void SetUTC(int64_t nUTC)
  {
    m_nUTC = nUTC;
    m_bSet = true;
  }
  static CTimestamp Now() { return CTimestamp(static_cast<int64_t>(std::time(nullptr))); }

  bool operator==(const CTimestamp& other) const { return m_bSet == other.m_bSet && m_nUTC == other.m_nUTC; }
  bool operator!=(const CTimestamp& other) const { return !(*this == other); }

private:
  int64_t m_nUTC;
  bool m_bSet;
};

} // namespace VCM
} // namespace KOLVEX
