/*
 * Picks a name for a temporary directory, makes it on request and removes the tree.
 * GenerateTempDir must succeed first: without a name, EnsureExists and GetPathInside fail and
 * RemoveDir has nothing to do. Names are checked part by part as UTF-8 before they are joined to
 * the directory.
 */
#include "VCMTempDir.h"

#include "VCMRemoveTree.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace KOLVEX {
namespace VCM {

namespace {

// Bounds the search for a free name in a parent flooded with entries.
const unsigned int MAX_TRIES = 100000;

std::atomic<unsigned int> s_nNext(1);

bool Exists(const std::string& strPath)
{
  struct stat tInfo;
  // lstat does not follow links, so even a dangling link counts as a taken name.
  return ::lstat(strPath.c_str(), &tInfo) == 0;
}

bool IsDirectory(const std::string& strPath)
{
  struct stat tInfo;
  return ::lstat(strPath.c_str(), &tInfo) == 0 && S_ISDIR(tInfo.st_mode);
}

bool MakeDir(const std::string& strPath, bool bParents, unsigned int nMode)
{
  if (::mkdir(strPath.c_str(), static_cast<mode_t>(nMode)) == 0)
    return true;
  if (errno == EEXIST)
    return IsDirectory(strPath);
  if (!bParents || errno != ENOENT)
    return false;
  const size_t nSlash = strPath.find_last_of('/');
  if (nSlash == std::string::npos || nSlash == 0)
    return false;
  // Makes the parents first, then tries this path once more without recursion. For "/t/a/b" with
  // only "/t" present, "/t/a" is made and then "b". The parents get the same mode, so it must let
  // the owner create entries in them.
  return MakeDir(strPath.substr(0, nSlash), true, nMode) && MakeDir(strPath, false, nMode);
}

} // namespace

bool CTempDir::IsNameInside(const CString& strName)
{
  const std::string strText = strName.utf8_string();
  if (strText.empty() || strText[0] == '/')
    return false;
  size_t nStart = 0;
  // The bound includes the size itself so that a trailing slash yields an empty last part: "a/" is
  // refused.
  while (nStart <= strText.size())
  {
    size_t nEnd = strText.find('/', nStart);
    if (nEnd == std::string::npos)
      nEnd = strText.size();
    const std::string strPart = strText.substr(nStart, nEnd - nStart);
    if (strPart.empty() || strPart == "." || strPart == "..")
      return false;
    nStart = nEnd + 1;
  }
  return true;
}

bool CTempDir::GetPathInside(const CString& strName, CString& strPath) const
{
  if (m_strPath.IsEmpty() || !IsNameInside(strName))
    return false;
  strPath = m_strPath + CString(L"/") + strName;
  return true;
}

bool CTempDir::GenerateTempDir(const CString& strParent, const CString& strStem)
{
  m_strPath = CString();
  if (strParent.IsEmpty() || !IsNameInside(strStem) || strStem.Find(L'/') != wxNOT_FOUND)
    return false;
  std::string strBase = strParent.utf8_string();
  // Trailing slashes go, but a parent of "/" keeps its one character.
  while (strBase.size() > 1 && strBase.back() == '/')
    strBase.pop_back();
  for (unsigned int nTry = 0; nTry < MAX_TRIES; ++nTry)
  {
    // The counter is shared by all objects and advances on every try, so numbering does not
    // restart at 1 for each parent or stem.
    const std::string strCandidate = strBase + "/" + strStem.utf8_string() + "-" + std::to_string(s_nNext++);
    if (!Exists(strCandidate))
    {
      m_strPath = CString::FromUTF8(strCandidate);
      return true;
    }
  }
  return false;
}

bool CTempDir::EnsureExists(bool bParents, unsigned int nMode)
{
  return !m_strPath.IsEmpty() && MakeDir(m_strPath.utf8_string(), bParents, nMode);
}

bool CTempDir::RemoveDir()
{
  if (m_strPath.IsEmpty())
    return true;
  const std::string strPath = m_strPath.utf8_string();
  // The name is forgotten before the removal, so after a failure this object cannot try again and
  // a second call answers true.
  m_strPath = CString();
  return !Exists(strPath) || RemoveTree(strPath, &SystemRemove);
}

} // namespace VCM
} // namespace KOLVEX
