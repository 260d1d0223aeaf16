#pragma once
// A commit that could not take effect for a reason below the core (the
// wire refusing a message, the connection's own errors): the text of what
// failed, so that the commit's failure names it.

#include "KVXBaseException.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class ECommitFailed : public EBaseException
{
public:
  explicit ECommitFailed(const VCM::CString& strReason) : m_strReason(strReason) {}
  VCM::CString GetErrorMessage() const override;

private:
  VCM::CString m_strReason;
};

} // namespace VRW
} // namespace KOLVEX
