#include "VCMDirectories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {

namespace {

std::string PasswordDatabaseHome()
{
  long nSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> aBuffer(nSize > 0 ? static_cast<size_t>(nSize) : 16384);
  passwd tEntry;
  passwd* pEntry = nullptr;
  if (::getpwuid_r(::getuid(), &tEntry, aBuffer.data(), aBuffer.size(), &pEntry) != 0 || pEntry == nullptr ||
      pEntry->pw_dir == nullptr)
    return std::string();
  return pEntry->pw_dir;
}

bool IsDirectory(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0 && S_ISDIR(tInfo.st_mode);
}

bool MakeOne(const std::string& strPath, int nMode)
{
  if (::mkdir(strPath.c_str(), static_cast<mode_t>(nMode)) == 0)
    return ::chmod(strPath.c_str(), static_cast<mode_t>(nMode)) == 0;
  // Another process may have made it between our test and our mkdir.
  return errno == EEXIST && IsDirectory(strPath);
}

} // namespace

bool GetAppDataDir(CString& strDir)
{
  const char* pszHome = std::getenv("HOME");
  std::string strHome = pszHome != nullptr && *pszHome != '\0' ? std::string(pszHome) : PasswordDatabaseHome();
  if (strHome.empty())
    return false;
  while (strHome.size() > 1 && strHome.back() == '/')
    strHome.pop_back();
  strDir = CString(wxString::FromUTF8(strHome.c_str()) + "/.kolvex");
  return true;
}

bool EnsureDirectoryExists(const CString& strDir, bool bCreateParents, int nMode)
{
  std::string strPath = strDir.ToUTF8String();
  while (strPath.size() > 1 && strPath.back() == '/')
    strPath.pop_back();
  if (strPath.empty())
    return false;
  if (IsDirectory(strPath))
    return true;
  if (bCreateParents)
  {
    for (size_t nSlash = strPath.find('/', 1); nSlash != std::string::npos; nSlash = strPath.find('/', nSlash + 1))
    {
      const std::string strParent = strPath.substr(0, nSlash);
      if (!IsDirectory(strParent) && !MakeOne(strParent, nMode))
        return false;
    }
  }
  return MakeOne(strPath, nMode);
}

} // namespace VCM
} // namespace KOLVEX
