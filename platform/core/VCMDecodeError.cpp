/*
 * Builds the message anew on each call, putting the stored reason after fixed text.
 */
#include "VCMDecodeError.h"

namespace KOLVEX {
namespace VCM {

CString EDecodeError::GetErrorMessage() const
{
  CString strText;
  strText.DoFormatUnicode(L"Invalid message from the server: %s", m_strReason.wc_str());
  return strText;
}

} // namespace VCM
} // namespace KOLVEX
