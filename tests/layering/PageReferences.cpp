/*
 * Turns a page into a list of paths and a list of path and function pairs, all within the
 * constructor. Fenced blocks are emptied first, the remaining text is cut into backquoted spans,
 * and a span that passes the path test is recorded and then tried together with the span right
 * after it. Offsets in a span count from the emptied text, not from the page, so the two must be
 * handed on together.
 */
#include "PageReferences.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

bool IsFenceLine(const std::string& strLine)
{
  const size_t nAt = strLine.find_first_not_of(" \t");
  // The npos test has to come first, since compare throws on a start beyond the end, as an empty
  // line would give. Text after the three backquotes does not matter.
  return nAt != std::string::npos && strLine.compare(nAt, 3, "```") == 0;
}

bool IsNameChar(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

CPageReferences::CPageReferences(const std::string& strPage)
{
  const std::string strText = WithoutFencedBlocks(strPage);
  const std::vector<TSpan> aSpans = Spans(strText);
  for (size_t i = 0; i < aSpans.size(); ++i)
  {
    if (!IsPath(aSpans[i].strText))
      continue;
    const int nLine = 1 + static_cast<int>(std::count(strText.begin(), strText.begin() + aSpans[i].nOpen, '\n'));
    m_aPaths.push_back(TPath{aSpans[i].strText, nLine});
    if (i + 1 < aSpans.size())
      AddFunction(strText, aSpans[i], aSpans[i + 1], nLine);
  }
}

// The lines of a fenced block become empty, so that the line numbers stay
// those of the page.
std::string CPageReferences::WithoutFencedBlocks(const std::string& strPage)
{
  std::istringstream lines(strPage);
  std::string strLine;
  std::string strText;
  bool bFenced = false;
  while (std::getline(lines, strLine))
  {
    const bool bFence = IsFenceLine(strLine);
    if (!bFence && !bFenced)
      strText += strLine;
    strText += '\n';
    // Switched only after the line is handled. A fence left open empties the page to its end.
    if (bFence)
      bFenced = !bFenced;
  }
  return strText;
}

std::vector<CPageReferences::TSpan> CPageReferences::Spans(const std::string& strText)
{
  std::vector<TSpan> aSpans;
  size_t nOpen = strText.find('`');
  while (nOpen != std::string::npos)
  {
    const size_t nClose = strText.find('`', nOpen + 1);
    if (nClose == std::string::npos)
      break;
    aSpans.push_back(TSpan{nOpen, nClose, strText.substr(nOpen + 1, nClose - nOpen - 1)});
    // Backquotes pair up in order of appearance; a last one without a partner opens nothing.
    nOpen = strText.find('`', nClose + 1);
  }
  return aSpans;
}

bool CPageReferences::IsPath(const std::string& strText)
{
  // The search for '/' also rules out an empty text before its first character is read.
  if (strText.find('/') == std::string::npos || strText[0] == '/' || strText.find("//") != std::string::npos)
    return false;
  return std::all_of(strText.begin(), strText.end(), [](char c) {
    return IsNameChar(c) || c == '/' || c == '.' || c == '-' || c == '+' || c == '*';
  });
}

// A pair is a path, a colon and, after blanks (a line break among them), a
// qualified name; what follows its '(' (arguments written out) is not
// part of the name, and a namespace before the class is not either.
void CPageReferences::AddFunction(const std::string& strText, const TSpan& path, const TSpan& function, int nLine)
{
  if (path.nClose + 1 >= strText.size() || strText[path.nClose + 1] != ':')
    return;
  const size_t nAfter = strText.find_first_not_of(" \t\n", path.nClose + 2);
  // Any other text between the colon and the next span means that the two are no pair.
  if (nAfter != function.nOpen)
    return;
  const std::string strName = function.strText.substr(0, function.strText.find('('));
  const size_t nLast = strName.rfind("::");
  // A name without a class, "f" or "::f", is no pair; stopping at 0 also keeps nLast - 1 below
  // from wrapping round.
  if (nLast == std::string::npos || nLast == 0)
    return;
  const size_t nBefore = strName.rfind("::", nLast - 1);
  // For "N::A::f" nLast is 4 and nBefore 1, so the class starts at 3 and is "A".
  const size_t nClassStart = nBefore == std::string::npos ? 0 : nBefore + 2;
  const std::string strClass = strName.substr(nClassStart, nLast - nClassStart);
  const std::string strFunction = strName.substr(nLast + 2);
  const auto fnName = [](const std::string& str) {
    return !str.empty() && std::all_of(str.begin(), str.end(), [](char c) { return IsNameChar(c) || c == '~'; });
  };
  if (fnName(strClass) && fnName(strFunction))
    m_aFunctions.push_back(TFunction{path.strText, strClass, strFunction, nLine});
}

} // namespace TEST
} // namespace KOLVEX
