#pragma once
// A fresh directory for the life of the object, removed afterwards.

#include "TempBase.h"

#include <wx/string.h>

#include <string>

namespace KOLVEX {
namespace TEST {

class CTempDir
{
public:
  // In base, a directory that exists (the fuzz targets take one in memory);
  // by default the one TMPDIR names, so that a runner that gives each test
  // a folder of its own finds there whatever a test left.
  explicit CTempDir(const std::string& strBase = TempBase());
  ~CTempDir();
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  const std::string& GetPath() const { return m_strPath; }
  wxString File(const std::string& strName) const { return wxString::FromUTF8(m_strPath + "/" + strName); }
  // The whole content of a file, empty when it cannot be read.
  static std::string ReadAll(const std::string& strPath);

private:
  std::string m_strPath;
};

} // namespace TEST
} // namespace KOLVEX
