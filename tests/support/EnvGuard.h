#pragma once
// The environment variables a test sets, put back as they were when it
// ends: programs started later in the same run read them too.

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace KOLVEX {
namespace TEST {

class CEnvGuard
{
public:
  CEnvGuard() = default;
  CEnvGuard(const CEnvGuard&) = delete;
  CEnvGuard& operator=(const CEnvGuard&) = delete;
  ~CEnvGuard()
  {
    for (const auto& entry : m_mapOld)
      if (entry.second.first)
        ::setenv(entry.first.c_str(), entry.second.second.c_str(), 1);
      else
        ::unsetenv(entry.first.c_str());
  }
  void Set(const std::string& strName, const std::string& strValue)
  {
    Keep(strName);
    ::setenv(strName.c_str(), strValue.c_str(), 1);
  }
  void Unset(const std::string& strName)
  {
    Keep(strName);
    ::unsetenv(strName.c_str());
  }

private:
  void Keep(const std::string& strName)
  {
    if (m_mapOld.find(strName) == m_mapOld.end())
    {
      const char* pszOld = std::getenv(strName.c_str());
      m_mapOld[strName] = {pszOld != nullptr, pszOld != nullptr ? pszOld : ""};
    }
  }

  std::map<std::string, std::pair<bool, std::string>> m_mapOld;
};

} // namespace TEST
} // namespace KOLVEX
