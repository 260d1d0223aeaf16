/*
 * Puts the stored reason behind a fixed prefix to form the error's message.
 */
#include "VCMEncodeError.h"

namespace KOLVEX {
namespace VCM {

CString EEncodeError::GetErrorMessage() const
{
  CString strText;
  strText.DoFormatUnicode(L"The message cannot be sent: %s", m_strReason.wc_str());
  return strText;
}

} // namespace VCM
} // namespace KOLVEX
