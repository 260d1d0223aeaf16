#include "VRWPathRules.h"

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
  if (strRelative.empty())
    return true;
  VCM::CString strItem;
  for (size_t i = 0; i <= strRelative.length(); ++i)
  {
    if (i < strRelative.length() && strRelative[i] != L'/')
    {
      strItem += strRelative[i];
      continue;
    }
    if (!IsSafeItem(strItem))
      return false;
    aItems.Add(strItem);
    strItem.clear();
  }
  return true;
}

std::string CPathRules::Join(const std::string& strRoot, const VCM::CString& strRelative)
{
  VCM::CArray<VCM::CString> aItems;
  if (!SplitSafe(strRelative, aItems))
    throw EInvalidWorkspacePath(strRelative);
  std::string strPath = strRoot;
  for (int i = 0; i < aItems.GetCount(); ++i)
  {
    if (strPath.empty() || strPath.back() != '/')
      strPath += '/';
    strPath += aItems[i].ToUTF8String();
  }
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
    if (mkdir(strPath.c_str(), 0755) != 0 && errno != EEXIST)
      return false;
    if (!IsFolderInside(strPath, strRoot))
      return false;
  }
  return true;
}

} // namespace VRW
} // namespace KOLVEX
