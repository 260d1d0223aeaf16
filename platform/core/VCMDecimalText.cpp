/*
 * Checks the text in one pass from left to right, moving a single position over sign, digits and
 * fraction.
 */
#include "VCMDecimalText.h"

namespace KOLVEX {
namespace VCM {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The digits from nPos on; false when none is there.
bool SkipDigits(const std::wstring& strText, size_t& nPos)
{
  const size_t nStart = nPos;
  while (nPos < strText.size() && IsDigit(strText[nPos]))
    ++nPos;
  return nPos > nStart;
}

} // namespace

bool IsValidDecimal(const CString& strText)
{
  const std::wstring strValue = strText.ToStdWstring();
  if (strValue.empty())
    return true;
  size_t nPos = 0;
  if (strValue[0] == L'+' || strValue[0] == L'-')
    ++nPos;
  if (!SkipDigits(strValue, nPos))
    return false;
  if (nPos < strValue.size() && strValue[nPos] == L'.')
  {
    ++nPos;
    if (!SkipDigits(strValue, nPos))
      return false;
  }
  // Anything left over fails: "1.2.3" stops at position 3 of 5, on the second point.
  return nPos == strValue.size();
}

} // namespace VCM
} // namespace KOLVEX
