#include "VCMStringRef.h"

namespace KOLVEX {
namespace VCM {

CString CStringRef::GetString() const
{
  if (IsNull())
    return CString();
  return CString(m_pHolder->m_pszText + m_nOffset);
}

} // namespace VCM
} // namespace KOLVEX
