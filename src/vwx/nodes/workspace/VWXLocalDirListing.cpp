#include "VWXLocalDirListing.h"

#include <wx/strconv.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

namespace KOLVEX {
namespace VWX {

namespace {

bool IsDotOrDotDot(const char* pszName)
{
  return pszName[0] == '.' && (pszName[1] == '\0' || (pszName[1] == '.' && pszName[2] == '\0'));
}

// Fills in the kind of an entry whose type the directory left open, or
// that is a link and must be followed.
void Resolve(int nDirFd, const char* pszName, unsigned char nType, CLocalDirListing::TEntry& entry)
{
  struct stat tStatus;
  if (nType == DT_UNKNOWN)
  {
    if (::fstatat(nDirFd, pszName, &tStatus, AT_SYMLINK_NOFOLLOW) != 0)
      return;
    entry.bLink = S_ISLNK(tStatus.st_mode);
    if (!entry.bLink)
    {
      entry.bDirectory = S_ISDIR(tStatus.st_mode);
      return;
    }
  }
  else
    entry.bLink = true;
  entry.bDirectory = ::fstatat(nDirFd, pszName, &tStatus, 0) == 0 && S_ISDIR(tStatus.st_mode);
}

} // namespace

bool CLocalDirListing::Read(const VCM::CString& strDirectory)
{
  m_aEntries.clear();
  const wxCharBuffer path = strDirectory.fn_str();
  if (path.data() == nullptr || path.length() == 0)
    return false;
  DIR* pDir = ::opendir(path.data());
  if (pDir == nullptr)
    return false;
  const int nDirFd = ::dirfd(pDir);
  for (dirent* pEntry = ::readdir(pDir); pEntry != nullptr; pEntry = ::readdir(pDir))
  {
    if (IsDotOrDotDot(pEntry->d_name))
      continue;
    TEntry entry;
    entry.strName = VCM::CString(wxString(pEntry->d_name, *wxConvFileName));
    if (entry.strName.empty())
      continue;
    if (pEntry->d_type == DT_DIR)
      entry.bDirectory = true;
    else if (pEntry->d_type == DT_LNK || pEntry->d_type == DT_UNKNOWN)
      Resolve(nDirFd, pEntry->d_name, pEntry->d_type, entry);
    m_aEntries.push_back(std::move(entry));
  }
  ::closedir(pDir);
  return true;
}

std::vector<VCM::CString> CLocalDirListing::GetNames(bool bDirectories) const
{
  std::vector<VCM::CString> aNames;
  for (const TEntry& entry : m_aEntries)
    if (entry.bDirectory == bDirectories)
      aNames.push_back(entry.strName);
  return aNames;
}

} // namespace VWX
} // namespace KOLVEX
