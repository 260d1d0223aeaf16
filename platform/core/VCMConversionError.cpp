/*
 * Gives one fixed text, which carries nothing of the input that failed.
 */
#include "VCMConversionError.h"

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

CString EConversionError::GetErrorMessage() const
{
  return CString(L"The text is not valid in its character encoding");
}

} // namespace VCM
} // namespace KOLVEX
