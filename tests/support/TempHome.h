#pragma once
// A fresh HOME for the life of the object, removed afterwards: the options
// file and the client's other files live there.

#include <string>

namespace KOLVEX {
namespace TEST {

class CTempHome
{
public:
  // In base, a directory that exists (the fuzz targets take one in memory).
  explicit CTempHome(const std::string& strBase = "/tmp");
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
