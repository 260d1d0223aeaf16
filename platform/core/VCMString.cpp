/*
 * Converts the wide string to and from UTF-8, formats it and answers simple questions about its
 * text. Both UTF-8 directions try a plain character-by-character copy first and turn to the
 * toolkit's converter at the first character outside 1 to 127. Narrow input that converts to
 * nothing raises EConversionError, since the toolkit reports a failed conversion as an empty
 * string.
 */
#include "VCMString.h"

#include "VCMConversionError.h"

#include <wx/crt.h>

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

CString::CString(const char* pszText, const wxMBConv& converter)
  : wxString(pszText != nullptr ? pszText : "", converter)
{
  if (pszText != nullptr && *pszText != '\0' && empty())
    throw EConversionError();
}

namespace {

// Bytes 1 to 127 are the same characters in UTF-8 and in a wide string:
// most texts (names, paths, digests) convert character by character.
bool IsPlainAscii(const char* pszText, size_t nLength)
{
  // Subtracting 1 in unsigned arithmetic wraps a NUL to the largest value, so one comparison
  // refuses both NUL and bytes from 128 up.
  for (size_t i = 0; i < nLength; ++i)
    if (static_cast<unsigned char>(pszText[i]) - 1u >= 0x7Fu)
      return false;
  return true;
}

} // namespace

CString CString::FromUTF8Strict(const char* pszText, size_t nLength)
{
  if (nLength == 0)
    return CString();
  if (IsPlainAscii(pszText, nLength))
  {
    wchar_t aShort[256];
    // Up to 256 characters use the stack buffer; the vector then stays empty and allocates
    // nothing.
    std::vector<wchar_t> aLong(nLength > 256 ? nLength : 0);
    wchar_t* pWide = nLength > 256 ? aLong.data() : aShort;
    for (size_t i = 0; i < nLength; ++i)
      pWide[i] = static_cast<wchar_t>(pszText[i]);
    return CString(pWide, nLength);
  }
  CString strText;
  wxString text = wxString::FromUTF8(pszText, nLength);
  // The input is known not to be empty here, so an empty result can only mean bytes the converter
  // refused.
  if (text.empty())
    throw EConversionError();
  strText.swap(text);
  return strText;
}

std::string CString::ToUTF8String() const
{
  const wxStringCharType* pChars = wx_str();
  const size_t nLength = length();
  std::string strUTF8(nLength, '\0');
  for (size_t i = 0; i < nLength; ++i)
  {
    const auto c = static_cast<uint32_t>(pChars[i]);
    if (c - 1u >= 0x7Fu)
    {
      // The converter starts again from the whole text, and the bytes already written are dropped.
      wxScopedCharBuffer buffer = utf8_str();
      return std::string(buffer.data(), buffer.length());
    }
    strUTF8[i] = static_cast<char>(c);
  }
  return strUTF8;
}

bool CString::IsNumber(bool /*bAllowDecimals*/) const
{
  size_t nPos = 0;
  if (!empty() && ((*this)[0] == L'+' || (*this)[0] == L'-'))
    nPos = 1;
  // Refuses the empty text and a lone sign. "-12" passes, while "1.5" fails at the point.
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
    // Steps past a line feed only when another is to be sought. For "a\nb\nc" and two lines, the
    // search finds 1, goes on from 2 and ends at 3, giving "a\nb". A count of zero or less gives
    // the empty text.
    if (i + 1 < nLines)
      ++nEnd;
  }
  return CString(wxString(*this, 0, nEnd));
}

} // namespace VCM
} // namespace KOLVEX
