/*
 * Reads a reference's text either from the holder's characters, where the offset counts
 * characters, or from its source, which interprets the offset itself.
 */
#include "VCMStringRef.h"

namespace KOLVEX {
namespace VCM {

CTextSource::~CTextSource() {}

CString CStringRef::GetString() const
{
  if (IsNull())
    return CString();
  // IsNull has ruled out a holder with neither, so null characters here mean that a source is set.
  if (m_pHolder->m_pszText == nullptr)
    return m_pHolder->m_pSource->GetString(m_nOffset);
  return CString(m_pHolder->m_pszText + m_nOffset);
}

const wchar_t* CStringRef::GetText(std::wstring& strScratch) const
{
  if (IsNull())
    return L"";
  if (m_pHolder->m_pszText == nullptr)
    return m_pHolder->m_pSource->GetText(m_nOffset, strScratch);
  return m_pHolder->m_pszText + m_nOffset;
}

} // namespace VCM
} // namespace KOLVEX
