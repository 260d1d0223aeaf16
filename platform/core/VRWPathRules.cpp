#include "VRWPathRules.h"

#include "VRWFileModes.h"

#include "VRWInvalidWorkspacePath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

const wchar_t* const CPathRules::DB_FOLDER_NAME = L".kolvex";

bool CPathRules::IsSafeItem(const VCM::CString& strItem)
{
  if (strItem.empty() || strItem == L"." || strItem == L"..")
    return false;
  for (wxUniChar c : strItem)
    if (c == 0 || c == L'/')
      return false;
  // Only a name of their length can be one of the workspace's own folders.
  return strItem.length() != 7 || (strItem.CmpNoCase(L".kolvex") != 0 && strItem.CmpNoCase(L"_kolvex") != 0);
}

// The text is split at every '/', so "a//b" has an empty item and fails.
bool CPathRules::SplitSafe(const VCM::CString& strRelative, VCM::CArray<VCM::CString>& aItems)
{
  aItems.RemoveAll(false);
  if (!IsSafeRelative(strRelative))
    return false;
  for (size_t nStart = 0; nStart < strRelative.length();)
  {
    size_t nEnd = strRelative.find(L'/', nStart);
    if (nEnd == VCM::CString::npos)
      nEnd = strRelative.length();
    aItems.Add(strRelative.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return true;
}

// One pass over the text, without taking it apart: an item of the length
// of the workspace's own folder's name is compared as IsSafeItem does.
bool CPathRules::IsSafeRelative(const VCM::CString& strRelative)
{
  const size_t nLength = strRelative.length();
  if (nLength == 0)
    return true;
  const wxStringCharType* pChars = strRelative.wx_str();
  size_t nStart = 0;
  for (size_t i = 0; i <= nLength; ++i)
  {
    if (i < nLength && pChars[i] != L'/')
    {
      if (pChars[i] == 0)
        return false;
      continue;
    }
    const size_t nItem = i - nStart;
    if (nItem == 0 || (nItem == 1 && pChars[nStart] == L'.') ||
        (nItem == 2 && pChars[nStart] == L'.' && pChars[nStart + 1] == L'.'))
      return false;
    if (nItem == 7 && !IsSafeItem(strRelative.substr(nStart, nItem)))
      return false;
    nStart = i + 1;
  }
  return true;
}

std::string CPathRules::Join(const std::string& strRoot, const VCM::CString& strRelative)
{
  if (!IsSafeRelative(strRelative))
    throw EInvalidWorkspacePath(strRelative);
  if (strRelative.empty())
    return strRoot;
  // The items keep their '/' between them: the text converts whole.
  const std::string strItems = strRelative.ToUTF8String();
  if (strItems.empty())
    throw EInvalidWorkspacePath(strRelative);
  std::string strPath = strRoot;
  if (strPath.empty() || strPath.back() != '/')
    strPath += '/';
  strPath += strItems;
  return strPath;
}

namespace {

bool RealPath(const std::string& strPath, std::string& strReal)
{
  char* pszReal = realpath(strPath.c_str(), nullptr);
  if (pszReal == nullptr)
    return false;
  strReal = pszReal;
  free(pszReal);
  return true;
}

} // namespace

bool CPathRules::IsFolderInside(const std::string& strFolder, const std::string& strRoot)
{
  std::string strRealRoot;
  std::string strRealFolder;
  if (!RealPath(strRoot, strRealRoot) || !RealPath(strFolder, strRealFolder))
    return false;
  struct stat info;
  if (stat(strRealFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  if (strRealFolder == strRealRoot)
    return true;
  const std::string strPrefix = strRealRoot == "/" ? strRealRoot : strRealRoot + "/";
  return strRealFolder.compare(0, strPrefix.size(), strPrefix) == 0;
}

bool CPathRules::MakeFoldersInside(const std::string& strRoot, const VCM::CArray<VCM::CString>& aItems, int nCount)
{
  std::string strPath = strRoot;
  if (!IsFolderInside(strPath, strRoot))
    return false;
  for (int i = 0; i < nCount && i < aItems.GetCount(); ++i)
  {
    strPath += '/';
    strPath += aItems[i].ToUTF8String();
    if (mkdir(strPath.c_str(), CFileModes::FOLDER) != 0 && errno != EEXIST)
      return false;
    if (!IsFolderInside(strPath, strRoot))
      return false;
  }
  return true;
}

} // namespace VRW
} // namespace KOLVEX
