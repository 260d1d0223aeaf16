#pragma once
// A message from a peer that does not decode. Whoever catches it treats the
// whole connection as broken: reading on would only read garbage.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

class EDecodeError : public EBaseException
{
public:
  explicit EDecodeError(const CString& strReason) : m_strReason(strReason) {}
  CString GetErrorMessage() const override;

private:
  CString m_strReason;
};

} // namespace VCM
} // namespace KOLVEX
