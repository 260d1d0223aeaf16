#include "KolvexTemplateCheck.h"

namespace KOLVEX {
namespace TOOLS {

namespace {

bool IsWordByte(unsigned char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// The lines as the client reads them: split at line feeds, a carriage
// return before one dropped, the byte-order mark of the first dropped.
std::vector<std::string> SplitLines(const std::string& strText)
{
  std::vector<std::string> aLines;
  size_t nStart = strText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (nStart < strText.size())
  {
    size_t nEnd = strText.find('\n', nStart);
    if (nEnd == std::string::npos)
      nEnd = strText.size();
    std::string strLine = strText.substr(nStart, nEnd - nStart);
    if (!strLine.empty() && strLine.back() == '\r')
      strLine.pop_back();
    aLines.push_back(strLine);
    nStart = nEnd + 1;
  }
  return aLines;
}

} // namespace

std::vector<int> FindFusedLines(const std::string& strText)
{
  std::vector<int> aFused;
  const std::vector<std::string> aLines = SplitLines(strText);
  int nPrevious = -1;
  for (int i = 0; i < static_cast<int>(aLines.size()); ++i)
  {
    const std::string& strLine = aLines[static_cast<size_t>(i)];
    if (strLine.empty())
      continue;
    if (nPrevious >= 0 && IsWordByte(static_cast<unsigned char>(aLines[static_cast<size_t>(nPrevious)].back())) &&
        IsWordByte(static_cast<unsigned char>(strLine.front())))
      aFused.push_back(nPrevious + 1);
    nPrevious = i;
  }
  return aFused;
}

} // namespace TOOLS
} // namespace KOLVEX
