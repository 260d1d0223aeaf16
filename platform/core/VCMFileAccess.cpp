/*
 * Answers questions about a file's mode through stat and sets the owner's write bit through chmod.
 * ReadMode follows links and serves the first two functions; IsSymbolicLink uses lstat to see the
 * link itself.
 */
#include "VCMFileAccess.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VCM {

namespace {

bool ReadMode(const wchar_t* pszPath, mode_t& nMode)
{
  if (pszPath == nullptr || *pszPath == L'\0')
    return false;
  struct stat tInfo;
  if (::stat(CString(pszPath).ToUTF8String().c_str(), &tInfo) != 0)
    return false;
  nMode = tInfo.st_mode;
  return true;
}

} // namespace

bool CheckFileExists(const wchar_t* pszPath, bool* pbReadOnly)
{
  mode_t nMode = 0;
  const bool bExists = ReadMode(pszPath, nMode);
  if (pbReadOnly != nullptr)
    *pbReadOnly = bExists && (nMode & S_IWUSR) == 0;
  return bExists;
}

bool MakeFileWritable(const wchar_t* pszPath, bool* pbWasReadOnly)
{
  mode_t nMode = 0;
  if (!ReadMode(pszPath, nMode))
    return false;
  if (pbWasReadOnly != nullptr)
    *pbWasReadOnly = (nMode & S_IWUSR) == 0;
  // The mask keeps the permission bits and drops the file type that stat also reports: 0444
  // becomes 0644.
  return ::chmod(CString(pszPath).ToUTF8String().c_str(), (nMode & 07777) | S_IWUSR) == 0;
}

bool IsSymbolicLink(const wchar_t* pszPath)
{
  struct stat tStatus;
  return pszPath != nullptr && *pszPath != L'\0' &&
         ::lstat(CString(pszPath).ToUTF8String().c_str(), &tStatus) == 0 && S_ISLNK(tStatus.st_mode);
}

} // namespace VCM
} // namespace KOLVEX
