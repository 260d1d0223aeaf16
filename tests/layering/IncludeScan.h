#pragma once
// The quoted include lines of the sources under src/ and platform/, and the
// files of that tree each one can mean. Angle-bracket includes are the
// toolkit's and the system's, and a quoted name no file of the tree ends in
// is a generated file; neither is a dependency between modules.

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CIncludeScan
{
public:
  struct TInclude
  {
    std::string strFile;
    int nLine;
    std::string strName;
  };

  // Paths are kept relative to the root, with '/'.
  explicit CIncludeScan(const std::string& strRoot);

  const std::vector<TInclude>& GetIncludes() const { return m_aIncludes; }
  // The files of the tree whose path ends in the name, the including
  // file's own directory first when it holds one.
  std::vector<std::string> Resolve(const TInclude& include) const;
  bool HasFile(const std::string& strPath) const;

  // The name in a line such as `#  include "A/B.h"  // why`; empty for any
  // other line.
  static std::string QuotedInclude(const std::string& strLine);

private:
  void ScanFile(const std::string& strRoot, const std::string& strPath);

  std::vector<TInclude> m_aIncludes;
  // By file name: every path of the tree with that last component.
  std::multimap<std::string, std::string> m_mapByName;
};

} // namespace TEST
} // namespace KOLVEX
