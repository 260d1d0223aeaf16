/*
 * Checks, compares and takes apart attachment names as plain text, with no state and no look at
 * the disk. A name is accepted or refused whole, while the extension has a stricter rule of its
 * own, so a name that passes IsValid can still give no extension.
 */
#include "VWXIssueFileName.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

bool CIssueFileName::IsValid(const VCM::CString& strName)
{
  const wxString strText(strName);
  if (strText.empty() || strText == L"." || strText == L".." || strText.length() > MAX_CHARS)
    return false;
  for (wxUniChar c : strText)
  {
    const wxUint32 n = c.GetValue();
    if (n == L'/' || n == L'\\' || n < 0x20 || n == 0x7F || (n >= 0x80 && n < 0xA0))
      return false;
  }
  return true;
}

VCM::CString CIssueFileName::Refusal(const VCM::CString& strName)
{
  return VCM::CString(wxString::Format(L"The name '%s' cannot be used for an attachment.", wxString(strName)));
}

VCM::CString CIssueFileName::SafeExtension(const VCM::CString& strName)
{
  const wxString strText(strName);
  const size_t nDot = strText.find_last_of(L'.');
  // "a.tar.gz" gives "gz"; "readme" has no dot and "notes." has nothing after its last one, so
  // both give an empty string.
  if (nDot == wxString::npos || nDot + 1 >= strText.length())
    return VCM::CString();
  const wxString strExtension = strText.substr(nDot + 1);
  if (strExtension.length() > MAX_EXTENSION_CHARS)
    return VCM::CString();
  for (wxUniChar c : strExtension)
  {
    const wxUint32 n = c.GetValue();
    const bool bAlnum = (n >= L'a' && n <= L'z') || (n >= L'A' && n <= L'Z') || (n >= L'0' && n <= L'9');
    if (!bAlnum)
      return VCM::CString();
  }
  return VCM::CString(strExtension);
}

bool CIssueFileName::SameName(const VCM::CString& a, const VCM::CString& b)
{
  return wxString(a).CmpNoCase(wxString(b)) == 0;
}

} // namespace VWX
} // namespace KOLVEX
