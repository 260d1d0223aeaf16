#pragma once
// A help book as the build writes it: every entry of its zip archive, read
// into memory by name.

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CHelpBookArchive
{
public:
  explicit CHelpBookArchive(const std::string& strPath);

  bool IsOk() const { return m_bOk; }
  // The names of the pages (the .html entries).
  std::vector<std::string> Pages() const;
  bool Has(const std::string& strEntry) const { return m_mapEntries.count(strEntry) != 0; }
  // The entry's bytes; empty for an entry the archive lacks.
  std::string Text(const std::string& strEntry) const;

private:
  bool m_bOk;
  std::map<std::string, std::string> m_mapEntries;
};

} // namespace TEST
} // namespace KOLVEX
