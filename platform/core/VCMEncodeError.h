#pragma once
// A value too large for a message (a text or block beyond the 16-bit counts).

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

class EEncodeError : public EBaseException
{
public:
  explicit EEncodeError(const CString& strReason) : m_strReason(strReason) {}
  CString GetErrorMessage() const override;

private:
  CString m_strReason;
};

} // namespace VCM
} // namespace KOLVEX
