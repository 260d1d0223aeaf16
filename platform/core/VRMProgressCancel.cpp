/*
 * Supplies the fixed message text of the exception for a cancelled operation.
 */
#include "VRMProgressCancel.h"

#include "VCMString.h"

namespace KOLVEX {
namespace VRM {

VCM::CString EProgressCancel::GetErrorMessage() const
{
  return VCM::CString(L"The operation was cancelled");
}

} // namespace VRM
} // namespace KOLVEX
