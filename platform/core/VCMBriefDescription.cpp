/*
 * Trims the description line by line until one keeps some text, then returns that line plain or in
 * brackets.
 */
#include "VCMBriefDescription.h"

namespace KOLVEX {
namespace VCM {

namespace {

constexpr size_t TREE_LENGTH = 60;

bool IsBlank(wchar_t c)
{
  // The carriage return counts as blank, so lines ending in CR LF lose it too.
  return c == L' ' || c == L'\t' || c == L'\r';
}

} // namespace

CString GetBriefDescription(const CString& strDescription, bool bTree)
{
  const std::wstring strText = strDescription.ToStdWstring();
  size_t nAt = 0;
  std::wstring strLine;
  while (strLine.empty() && nAt <= strText.size())
  {
    // Without a further newline find gives npos, which min brings down to the text's end.
    const size_t nEnd = std::min(strText.find(L'\n', nAt), strText.size());
    size_t nFirst = nAt;
    size_t nLast = nEnd;
    while (nFirst < nLast && IsBlank(strText[nFirst]))
      ++nFirst;
    while (nLast > nFirst && IsBlank(strText[nLast - 1]))
      --nLast;
    strLine = strText.substr(nFirst, nLast - nFirst);
    nAt = nEnd + 1;
  }
  if (strLine.empty() || !bTree)
    return CString(strLine.c_str());
  if (strLine.size() > TREE_LENGTH)
    strLine = strLine.substr(0, TREE_LENGTH) + L"...";
  return CString((L" [" + strLine + L"]").c_str());
}

} // namespace VCM
} // namespace KOLVEX
