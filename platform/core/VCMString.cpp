#include "VCMString.h"

#include "VCMConversionError.h"

#include <wx/crt.h>

namespace KOLVEX {
namespace VCM {

CString::CString(const char* pszText, const wxMBConv& converter)
  : wxString(pszText != nullptr ? pszText : "", converter)
{
  if (pszText != nullptr && *pszText != '\0' && empty())
    throw EConversionError();
}

CString CString::FromUTF8Strict(const char* pszText, size_t nLength)
{
  if (nLength == 0)
    return CString();
  wxString text = wxString::FromUTF8(pszText, nLength);
  if (text.empty())
    throw EConversionError();
  return CString(text);
}

std::string CString::ToUTF8String() const
{
  wxScopedCharBuffer buffer = utf8_str();
  return std::string(buffer.data(), buffer.length());
}

bool CString::IsNumber(bool /*bAllowDecimals*/) const
{
  size_t nPos = 0;
  if (!empty() && ((*this)[0] == L'+' || (*this)[0] == L'-'))
    nPos = 1;
  if (nPos >= length())
    return false;
  for (; nPos < length(); ++nPos)
  {
    const wxUniChar c = (*this)[nPos];
    if (c < L'0' || c > L'9')
      return false;
  }
  return true;
}

CString& CString::DoFormatUnicode(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
  return *this;
}

CString& CString::FormatV(const wchar_t* pszFormat, va_list args)
{
  // The toolkit's converter rewrites the format for the C library, where a
  // plain %s would mean narrow text.
  wxFormatString format(pszFormat);
  PrintfV(wxString(static_cast<const wchar_t*>(format)), args);
  return *this;
}

int CString::FindLineFeed() const
{
  const size_t nAt = find(L'\n');
  return nAt == npos ? -1 : static_cast<int>(nAt);
}

CString CString::GetFirstLines(int nLines) const
{
  size_t nEnd = 0;
  for (int i = 0; i < nLines; ++i)
  {
    nEnd = find(L'\n', nEnd);
    if (nEnd == npos)
      return *this;
    if (i + 1 < nLines)
      ++nEnd;
  }
  return CString(wxString(*this, 0, nEnd));
}

} // namespace VCM
} // namespace KOLVEX
