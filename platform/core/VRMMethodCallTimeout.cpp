/*
 * Supplies the fixed message text of the exception for a late reply.
 */
#include "VRMMethodCallTimeout.h"

#include "VCMString.h"

namespace KOLVEX {
namespace VRM {

VCM::CString EMethodCallTimeout::GetErrorMessage() const
{
  return VCM::CString(L"The server did not answer in time");
}

} // namespace VRM
} // namespace KOLVEX
