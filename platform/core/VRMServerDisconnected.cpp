/*
 * Supplies the fixed message text of the exception for a lost connection.
 */
#include "VRMServerDisconnected.h"

#include "VCMString.h"

namespace KOLVEX {
namespace VRM {

VCM::CString EServerDisconnected::GetErrorMessage() const
{
  return VCM::CString(L"Connection to server lost");
}

} // namespace VRM
} // namespace KOLVEX
