#pragma once
// Raised by the sorted map's walk when a position names no pair.

#include "KVXBaseException.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {

class EMapIndexOutOfRange : public EBaseException
{
public:
  explicit EMapIndexOutOfRange(int nIndex) : m_nIndex(nIndex) {}
  EMapIndexOutOfRange(const EMapIndexOutOfRange& other) : EBaseException(), m_nIndex(other.m_nIndex) {}
  ~EMapIndexOutOfRange() override {}

  // Built anew at each call: the exception keeps no text of its own.
  VCM::CString GetErrorMessage() const override
  {
    VCM::CString strText;
    strText.DoFormatUnicode(L"Map index (%d) out of range", static_cast<int>(m_nIndex));
    return strText;
  }

  int GetIndex() const { return m_nIndex; }

private:
  int32_t m_nIndex;
};

} // namespace KOLVEX
