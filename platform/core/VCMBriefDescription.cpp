#include "VCMBriefDescription.h"

namespace KOLVEX {
namespace VCM {

namespace {

const size_t TREE_CUT = 60;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsLineEnd(wchar_t c) { return c == L'\n' || c == L'\r'; }

CString FirstLine(const CString& strText)
{
  const size_t nLength = strText.length();
  for (size_t nStart = 0; nStart < nLength;)
  {
    size_t nEnd = nStart;
    while (nEnd < nLength && !IsLineEnd(strText[nEnd]))
      ++nEnd;
    size_t nFirst = nStart;
    size_t nLast = nEnd;
    while (nFirst < nLast && IsBlank(strText[nFirst]))
      ++nFirst;
    while (nLast > nFirst && IsBlank(strText[nLast - 1]))
      --nLast;
    if (nLast > nFirst)
      return strText.substr(nFirst, nLast - nFirst);
    nStart = nEnd + 1;
  }
  return CString();
}

} // namespace

CString GetBriefDescription(const CString& strText, bool bTree)
{
  const CString strLine = FirstLine(strText);
  if (!bTree || strLine.empty())
    return strLine;
  if (strLine.length() <= TREE_CUT)
    return L" [" + strLine + L"]";
  return L" [" + strLine.substr(0, TREE_CUT) + L"...]";
}

} // namespace VCM
} // namespace KOLVEX
