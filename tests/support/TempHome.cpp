/*
 * Points HOME at a new directory, then restores the variable before deleting that directory.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

CTempHome::CTempHome(const std::string& strBase)
{
  std::string strTemplate = strBase + "/kolvex-home-XXXXXX";
  char* szTemplate = strTemplate.data();
  if (::mkdtemp(szTemplate) == nullptr)
    throw std::runtime_error("cannot create a temporary home");
  m_strPath = szTemplate;
  const char* pszOld = std::getenv("HOME");
  // Tells an unset HOME from an empty one, which m_strOld alone cannot.
  m_bHadOld = pszOld != nullptr;
  // Copied, because setenv may invalidate getenv's pointer.
  m_strOld = m_bHadOld ? pszOld : "";
  ::setenv("HOME", m_strPath.c_str(), 1);
}

CTempHome::~CTempHome()
{
  if (m_bHadOld)
    ::setenv("HOME", m_strOld.c_str(), 1);
  else
    ::unsetenv("HOME");
  std::error_code error;
  std::filesystem::remove_all(m_strPath, error);
}

} // namespace TEST
} // namespace KOLVEX
