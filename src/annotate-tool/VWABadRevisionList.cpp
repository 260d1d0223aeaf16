/*
 * Puts the refused entry's zero-based index and the reason into one message text.
 */
#include "VWABadRevisionList.h"

namespace KOLVEX {
namespace VWA {

VCM::CString EBadRevisionList::GetErrorMessage() const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"The revision list is invalid at entry %d: %s", m_nEntry, m_strReason.wc_str());
  return strText;
}

} // namespace VWA
} // namespace KOLVEX
