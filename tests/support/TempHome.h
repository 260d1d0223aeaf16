#pragma once
// A fresh HOME for the life of the object, removed afterwards: the options
// file and the client's other files live there.

#include "TempBase.h"

#include <string>

namespace KOLVEX {
namespace TEST {

class CTempHome
{
public:
  // In base, a directory that exists (the fuzz targets take one in memory);
  // by default the one TMPDIR names, so that a runner that gives each test
  // a folder of its own finds there whatever a test left.
  explicit CTempHome(const std::string& strBase = TempBase());
  ~CTempHome();
  CTempHome(const CTempHome&) = delete;
  CTempHome& operator=(const CTempHome&) = delete;

  const std::string& GetPath() const { return m_strPath; }

private:
  std::string m_strPath;
  std::string m_strOld;
  bool m_bHadOld;
};

} // namespace TEST
} // namespace KOLVEX
