#pragma once
// The failure a start-up probe injects into a named step.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class EStartFault : public EBaseException
{
public:
  explicit EStartFault(const VCM::CString& strMessage) : m_strMessage(strMessage) {}
  EStartFault(const EStartFault& other) : EBaseException(other), m_strMessage(other.m_strMessage) {}
  ~EStartFault() override;
  VCM::CString GetErrorMessage() const override { return m_strMessage; }

private:
  VCM::CString m_strMessage;
};

} // namespace VWX
} // namespace KOLVEX
