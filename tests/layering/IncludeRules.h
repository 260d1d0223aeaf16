#pragma once
// Which module may include which: read from the table in
// docs/architecture.md. A module is a directory the table gives a line
// (src/connection, platform/core, src/vwx/kit); a file belongs to the
// longest of them that holds it, so a folder with a line of its own is a
// module apart from the one above it. A rule names a module, meaning its
// own files, one file by its path from the root, or a directory above
// modules (src/vwx), meaning everything below it.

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
  // or with a line whose first word is no directory below the root's
  // folders.
  static CIncludeRules FromPage(const std::string& strPage);
  static CIncludeRules FromTable(const std::string& strTable);

  // The longest module of the table whose directory holds the path:
  // "src/vwx/nodes/repos" for "src/vwx/nodes/repos/VWXReposNode.h" when
  // both it and "src/vwx/nodes" have lines. A path no module holds gets
  // its directory two levels under the root, which the table does not
  // know; empty for a path less deep than that.
  std::string ModuleOf(const std::string& strPath) const;

  bool Knows(const std::string& strModule) const { return m_mapAllowed.count(strModule) != 0; }
  std::vector<std::string> Modules() const;
  // Every module and file the rules name, as written.
  std::vector<std::string> Targets() const;
  // A file may include any file of its own module, and files of others as
  // its module's rule says; a module the rules do not know includes
  // nothing of another. A rule naming a module does not reach a module
  // below it: src/vwx/nodes allows nothing of src/vwx/nodes/repos.
  bool Allows(const std::string& strFrom, const std::string& strTarget) const;

  static const char MARKER[];

private:
  bool AllowsTarget(const std::string& strAllowed, const std::string& strTarget) const;

  std::map<std::string, std::set<std::string>> m_mapAllowed;
};

} // namespace TEST
} // namespace KOLVEX
