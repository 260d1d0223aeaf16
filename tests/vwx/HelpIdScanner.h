#pragma once
// Finds the help locations a source text names: literal locations
// ("kolvex-user-guide:ch04.html", "ch05.html"), a book constant joined to a
// literal (ADMIN_GUIDE + L":") and the calls of the help-path builder, whose
// chapter and section are numbers or constants of the file (a choice
// between two with "?:" gives both). A call whose arguments cannot be read
// that way is reported, so that no location escapes the books' test.

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

struct THelpId
{
  std::string strLocation;
  // "file:line"
  std::string strWhere;
};

struct THelpIdScan
{
  std::vector<THelpId> aIds;
  // "file:line: the call as written" of each call not followed.
  std::vector<std::string> aUnreadable;
};

class CHelpIdScanner
{
public:
  // The book constants of the code, by name, with the book each names.
  explicit CHelpIdScanner(std::map<std::string, std::string> mapBooks);

  // strConstants: further text that holds the constants the calls name
  // (the header of a source file).
  void Scan(const std::string& strText, const std::string& strOrigin, const std::string& strConstants,
            THelpIdScan& tScan) const;
  // Every C++ source and header under the directory; a source file's
  // constants are also looked up in the header of the same name.
  THelpIdScan ScanTree(const std::string& strRoot) const;

  // The text with its comments blanked, line ends kept.
  static std::string WithoutComments(const std::string& strText);

private:
  void ScanLiterals(const std::string& strCode, const std::string& strOrigin, THelpIdScan& tScan) const;
  void ScanBookJoins(const std::string& strCode, const std::string& strOrigin, THelpIdScan& tScan) const;
  void ScanCalls(const std::string& strCode, const std::string& strOrigin, const std::string& strConstants,
                 THelpIdScan& tScan) const;
  bool ReadBook(const std::string& strArgument, std::string& strBook) const;

  std::map<std::string, std::string> m_mapBooks;
};

} // namespace TEST
} // namespace KOLVEX
