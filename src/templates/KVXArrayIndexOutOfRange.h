#pragma once
// Raised by the array's bounds-checked element access.

#include "KVXBaseException.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {

class EArrayIndexOutOfRange : public EBaseException
{
public:
  explicit EArrayIndexOutOfRange(int nIndex) : m_nIndex(nIndex) {}
  EArrayIndexOutOfRange(const EArrayIndexOutOfRange& other) : EBaseException(), m_nIndex(other.m_nIndex) {}
  ~EArrayIndexOutOfRange() override {}

  // Built anew at each call: the exception keeps no text of its own.
  VCM::CString GetErrorMessage() const override
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Array index (%d) out of range", static_cast<int>(m_nIndex));
    return strText;
  }

  int GetIndex() const { return m_nIndex; }

private:
  int32_t m_nIndex;
};

} // namespace KOLVEX
