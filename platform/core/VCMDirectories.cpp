/*
 * Finds the user's home, makes directories and removes them again through POSIX calls and
 * std::filesystem. GetHomeDir serves both GetAppDataDir, which builds its path on it, and
 * DeleteEmptyParentFolders, which uses it as a barrier. Nothing is cached, so a changed HOME takes
 * effect at the next call.
 */
#include "VCMDirectories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace KOLVEX {
namespace VCM {

namespace {

std::string PasswordDatabaseHome()
{
  long nSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf answers -1 when it knows no limit, hence the fixed size.
  std::vector<char> aBuffer(nSize > 0 ? static_cast<size_t>(nSize) : 16384);
  passwd tEntry;
  passwd* pEntry = nullptr;
  if (::getpwuid_r(::getuid(), &tEntry, aBuffer.data(), aBuffer.size(), &pEntry) != 0 || pEntry == nullptr ||
      pEntry->pw_dir == nullptr)
    return std::string();
  // pw_dir points into aBuffer, so it is copied into the returned string before the buffer goes.
  return pEntry->pw_dir;
}

bool IsDirectory(const std::string& strPath)
{
  struct stat tInfo;
  return ::stat(strPath.c_str(), &tInfo) == 0 && S_ISDIR(tInfo.st_mode);
}

bool MakeOne(const std::string& strPath, int nMode)
{
  // mkdir applies the umask (0777 under 022 becomes 0755); the chmod after it sets the mode asked
  // for.
  if (::mkdir(strPath.c_str(), static_cast<mode_t>(nMode)) == 0)
    return ::chmod(strPath.c_str(), static_cast<mode_t>(nMode)) == 0;
  // Another process may have made it between our test and our mkdir.
  return errno == EEXIST && IsDirectory(strPath);
}

std::string WithoutTrailingSlash(std::string strPath)
{
  while (strPath.size() > 1 && strPath.back() == '/')
    strPath.pop_back();
  return strPath;
}

// Whether a lies at or above b, by their items.
bool IsAtOrAbove(const std::string& a, const std::string& b)
{
  if (a == "/" || a == b)
    return true;
  // The character after the prefix must be a slash: /home/u lies above /home/u/x but not above
  // /home/user.
  return b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/';
}

} // namespace

std::string GetHomeDir()
{
  const char* pszHome = std::getenv("HOME");
  return WithoutTrailingSlash(pszHome != nullptr && *pszHome != '\0' ? std::string(pszHome)
                                                                       : PasswordDatabaseHome());
}

bool DeleteFolder(const CString& strDir, bool bContents, bool /*bQuiet*/)
{
  // With a trailing slash the system would resolve a link in the last item, and the link would no
  // longer be seen as one.
  const std::filesystem::path path(WithoutTrailingSlash(strDir.ToUTF8String()));
  if (path.empty())
    return false;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  // Tested before error, since a missing path may set error too, and here that is success.
  if (status.type() == std::filesystem::file_type::not_found)
    return true;
  if (error)
    return false;
  // remove_all removes links as links: what they point at stays.
  if (status.type() == std::filesystem::file_type::symlink || !bContents)
    return std::filesystem::remove(path, error) && !error;
  std::filesystem::remove_all(path, error);
  return !error && !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void DeleteEmptyParentFolders(const CString& strPath)
{
  const std::string strHome = GetHomeDir();
  std::string strParent = WithoutTrailingSlash(strPath.ToUTF8String());
  for (;;)
  {
    // The first cut takes off the path's own last item, so only parents are tried. With home
    // /home/u, /home/u/ws/a/f tries /home/u/ws/a, then /home/u/ws, and stops.
    const size_t nSlash = strParent.rfind('/');
    if (nSlash == std::string::npos || nSlash == 0)
      return;
    strParent.resize(nSlash);
    if (!strHome.empty() && IsAtOrAbove(strParent, strHome))
      return;
    if (::rmdir(strParent.c_str()) != 0)
      return;
  }
}

bool GetAppDataDir(CString& strDir)
{
  const std::string strHome = GetHomeDir();
  if (strHome.empty())
    return false;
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
    // Starting at 1 skips a leading slash: /a/b/c makes /a, then /a/b, and leaves the last item to
    // the MakeOne below.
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
