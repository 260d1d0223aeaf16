/*
 * Turns a text table into a map from each module to the targets it may include, and answers from
 * it whether one file may include another. FromPage cuts the fenced block out of a page and hands
 * it to FromTable, which fills the map; after that the map is only read. Allows reduces both paths
 * to their modules through ModuleOf and, where these differ, tries the targets of the including
 * module one by one. Paths are compared as plain text and the disk is not consulted, so they must
 * be relative to the root and use '/'.
 */
#include "IncludeRules.h"

#include <sstream>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

const char CIncludeRules::MARKER[] = "<!-- include rules -->";

namespace {

// At least two levels under the root, written without a slash at either
// end: "src/connection", "src/vwx/nodes/repos".
bool IsModuleName(const std::string& strName)
{
  // A slash was found once the first test passes, so the name is not empty and back() may be
  // called.
  const size_t nFirst = strName.find('/');
  return nFirst != std::string::npos && nFirst != 0 && strName.back() != '/' && strName.find("//") == std::string::npos;
}

bool IsBelow(const std::string& strPath, const std::string& strDirectory)
{
  // The slash after the prefix keeps "src/connectionx/X.h" out of "src/connection". The size test
  // comes first so that the index is in range, and a directory is not below itself.
  return strPath.size() > strDirectory.size() && strPath.compare(0, strDirectory.size(), strDirectory) == 0 &&
         strPath[strDirectory.size()] == '/';
}

} // namespace

CIncludeRules CIncludeRules::FromPage(const std::string& strPage)
{
  const size_t nMarker = strPage.find(MARKER);
  if (nMarker == std::string::npos)
    throw std::runtime_error(std::string("the page has no line ") + MARKER);
  // Each search starts where the one before ended, and npos is handed on, so the one check below
  // covers a missing fence, line end or closing fence.
  const size_t nOpen = strPage.find("```", nMarker);
  // Skips the rest of the opening fence line, such as the word "text", which would otherwise be
  // read as a module.
  const size_t nStart = nOpen == std::string::npos ? nOpen : strPage.find('\n', nOpen);
  const size_t nClose = nStart == std::string::npos ? nStart : strPage.find("```", nStart);
  if (nClose == std::string::npos)
    throw std::runtime_error("no fenced block after the rules marker");
  return FromTable(strPage.substr(nStart + 1, nClose - nStart - 1));
}

CIncludeRules CIncludeRules::FromTable(const std::string& strTable)
{
  CIncludeRules rules;
  std::istringstream lines(strTable);
  std::string strLine;
  while (std::getline(lines, strLine))
  {
    std::istringstream words(strLine);
    std::string strModule;
    // Blank lines yield no word and are skipped. A '#' marks a comment only as the start of the
    // first word.
    if (!(words >> strModule) || strModule[0] == '#')
      continue;
    if (!IsModuleName(strModule))
      throw std::runtime_error("not a module: " + strModule);
    // Creates the entry even when only "-" follows, which makes the module known with nothing
    // allowed; a repeated module adds to the same set.
    std::set<std::string>& aAllowed = rules.m_mapAllowed[strModule];
    std::string strTarget;
    while (words >> strTarget)
    {
      if (strTarget != "-")
        aAllowed.insert(strTarget);
    }
  }
  if (rules.m_mapAllowed.empty())
    throw std::runtime_error("the rules name no module");
  return rules;
}

std::string CIncludeRules::ModuleOf(const std::string& strPath) const
{
  std::string strLongest;
  for (const auto& entry : m_mapAllowed)
  {
    // All entries are tried, since a shorter module can match first: "src/vwx/nodes" comes before
    // "src/vwx/nodes/repos".
    if (IsBelow(strPath, entry.first) && entry.first.size() > strLongest.size())
      strLongest = entry.first;
  }
  if (!strLongest.empty())
    return strLongest;
  const size_t nFirst = strPath.find('/');
  if (nFirst == std::string::npos)
    return std::string();
  const size_t nSecond = strPath.find('/', nFirst + 1);
  if (nSecond == std::string::npos)
    return std::string();
  return strPath.substr(0, nSecond);
}

std::vector<std::string> CIncludeRules::Modules() const
{
  std::vector<std::string> aModules;
  for (const auto& entry : m_mapAllowed)
    aModules.push_back(entry.first);
  return aModules;
}

std::vector<std::string> CIncludeRules::Targets() const
{
  std::set<std::string> aTargets;
  for (const auto& entry : m_mapAllowed)
    aTargets.insert(entry.second.begin(), entry.second.end());
  return std::vector<std::string>(aTargets.begin(), aTargets.end());
}

bool CIncludeRules::Allows(const std::string& strFrom, const std::string& strTarget) const
{
  const std::string strFromModule = ModuleOf(strFrom);
  // Holds for modules the table lacks too: two files under an unlisted "src/x" may include each
  // other.
  if (strFromModule == ModuleOf(strTarget))
    return true;
  const auto found = m_mapAllowed.find(strFromModule);
  if (found == m_mapAllowed.end())
    return false;
  for (const std::string& strAllowed : found->second)
  {
    if (AllowsTarget(strAllowed, strTarget))
      return true;
  }
  return false;
}

// A module reaches only its own files; a directory the table gives no line
// reaches every module below it.
bool CIncludeRules::AllowsTarget(const std::string& strAllowed, const std::string& strTarget) const
{
  if (strAllowed == strTarget)
    return true;
  // Asks for the target's own module instead of a prefix, so a rule for "src/vwx/nodes" refuses a
  // file in "src/vwx/nodes/repos" when that folder has a line.
  if (Knows(strAllowed))
    return ModuleOf(strTarget) == strAllowed;
  return IsBelow(strTarget, strAllowed);
}

} // namespace TEST
} // namespace KOLVEX
