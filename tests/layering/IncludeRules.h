#pragma once
// Which module may include which: read from the table in
// docs/architecture.md. A module is a directory two levels under the root
// (src/connection, platform/core); a rule names a module, meaning any of
// its files, or one file of it by its path from the root.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CIncludeRules
{
public:
  // The lines of the fenced block that follows the marker line; each is a
  // module and what it may include, "-" for nothing. A module may take
  // several lines. Throws std::runtime_error for a text without the block
  // or with a line that names no module.
  static CIncludeRules FromPage(const std::string& strPage);
  static CIncludeRules FromTable(const std::string& strTable);

  // "src/connection" for "src/connection/VRMConnectBase.cpp"; empty for a
  // path outside any module.
  static std::string ModuleOf(const std::string& strPath);

  bool Knows(const std::string& strModule) const { return m_mapAllowed.count(strModule) != 0; }
  std::vector<std::string> Modules() const;
  // Every module and file the rules name, as written.
  std::vector<std::string> Targets() const;
  // A file may include any file of its own module, and files of others as
  // its module's rule says; a module the rules do not know includes
  // nothing of another.
  bool Allows(const std::string& strFrom, const std::string& strTarget) const;

  static const char MARKER[];

private:
  std::map<std::string, std::set<std::string>> m_mapAllowed;
};

} // namespace TEST
} // namespace KOLVEX
