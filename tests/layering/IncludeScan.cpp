/*
 * Walks the source folders once, collects every quoted include line and indexes the source files
 * by their last path component. Resolve and HasFile answer from that index alone, so names are
 * resolved after the constructor has finished, when the index is complete. Lines are matched as
 * text with no preprocessing, so an include inside an #if counts whatever the condition says.
 */
#include "IncludeScan.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace KOLVEX {
namespace TEST {

namespace {

// Compared with extension(), which keeps the dot and the case. A file with another ending is
// neither scanned nor found by Resolve.
const std::set<std::string> SOURCE_EXTENSIONS = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};

// Keeps the closing slash so that a name can be appended directly; a path without a slash gives an
// empty string.
std::string DirectoryOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
}

std::string FileNameOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
  return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

} // namespace

CIncludeScan::CIncludeScan(const std::string& strRoot)
{
  for (const char* pszTop : {"src", "platform"})
  {
    const fs::path top = fs::path(strRoot) / pszTop;
    // Throws when the folder is missing, so a wrong root stops the scan instead of giving an empty
    // one.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top))
    {
      if (!entry.is_regular_file() || SOURCE_EXTENSIONS.count(entry.path().extension().string()) == 0)
        continue;
      const std::string strPath = fs::relative(entry.path(), strRoot).generic_string();
      m_mapByName.emplace(FileNameOf(strPath), strPath);
      ScanFile(strRoot, strPath);
    }
  }
}

void CIncludeScan::ScanFile(const std::string& strRoot, const std::string& strPath)
{
  std::ifstream file(fs::path(strRoot) / strPath);
  std::string strLine;
  int nLine = 0;
  while (std::getline(file, strLine))
  {
    ++nLine;
    const std::string strName = QuotedInclude(strLine);
    if (!strName.empty())
      m_aIncludes.push_back(TInclude{strPath, nLine, strName});
  }
}

std::string CIncludeScan::QuotedInclude(const std::string& strLine)
{
  size_t nAt = strLine.find_first_not_of(" \t");
  if (nAt == std::string::npos || strLine[nAt] != '#')
    return std::string();
  nAt = strLine.find_first_not_of(" \t", nAt + 1);
  // Only the seven letters are compared here; `#include_next "X.h"` gets past this test and fails
  // at the quote test below, where '_' stands.
  if (nAt == std::string::npos || strLine.compare(nAt, 7, "include") != 0)
    return std::string();
  nAt = strLine.find_first_not_of(" \t", nAt + 7);
  if (nAt == std::string::npos || strLine[nAt] != '"')
    return std::string();
  const size_t nEnd = strLine.find('"', nAt + 1);
  return nEnd == std::string::npos ? std::string() : strLine.substr(nAt + 1, nEnd - nAt - 1);
}

std::vector<std::string> CIncludeScan::Resolve(const TInclude& include) const
{
  // Folds ".." as text so that the result can match an indexed path: "src/a/" and "../b/X.h"
  // become "src/b/X.h".
  const std::string strBeside =
    fs::path(DirectoryOf(include.strFile) + include.strName).lexically_normal().generic_string();
  if (HasFile(strBeside))
    return {strBeside};
  std::vector<std::string> aFiles;
  const auto range = m_mapByName.equal_range(FileNameOf(include.strName));
  for (auto it = range.first; it != range.second; ++it)
  {
    // The added slash makes the match start at a whole component: "kit/X.h" fits "src/vwx/kit/X.h"
    // but not "src/toolkit/X.h". Several files can fit, and all are returned.
    if (EndsWith(it->second, "/" + include.strName))
      aFiles.push_back(it->second);
  }
  return aFiles;
}

bool CIncludeScan::HasFile(const std::string& strPath) const
{
  // The index is keyed by file name only, so each file sharing that name is compared by its full
  // path.
  const auto range = m_mapByName.equal_range(FileNameOf(strPath));
  for (auto it = range.first; it != range.second; ++it)
  {
    if (it->second == strPath)
      return true;
  }
  return false;
}

} // namespace TEST
} // namespace KOLVEX
