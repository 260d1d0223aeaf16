/*
 * Gives exceptions that do not override GetErrorMessage a fixed fallback text.
 */
#include "KVXBaseException.h"

#include "VCMString.h"

namespace KOLVEX {

EBaseException::~EBaseException() {}

VCM::CString EBaseException::GetErrorMessage() const
{
  return VCM::CString(L"Unknown error");
}

} // namespace KOLVEX
