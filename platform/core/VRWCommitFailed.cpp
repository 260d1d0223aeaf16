#include "VRWCommitFailed.h"

namespace KOLVEX {
namespace VRW {

VCM::CString ECommitFailed::GetErrorMessage() const
{
  return m_strReason;
}

} // namespace VRW
} // namespace KOLVEX
