#include "VWXLocalDirListing.h"

#include <wx/strconv.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace KOLVEX {
namespace VWX {

namespace {

bool IsDotOrDotDot(const char* pszName)
{
  return pszName[0] == '.' && (pszName[1] == '\0' || (pszName[1] == '.' && pszName[2] == '\0'));
}

// What the followed status of an entry that is not a directory tells.
void Keep(const struct stat& tStatus, CLocalDirListing::TEntry& entry)
{
  entry.bLooked = true;
  entry.bRegular = S_ISREG(tStatus.st_mode);
  entry.nSize = static_cast<uint64_t>(tStatus.st_size);
  entry.nTime =
    CLocalDirListing::ShownTime(static_cast<int64_t>(tStatus.st_mtime), static_cast<int64_t>(tStatus.st_ctime));
}

// Fills in the kind of an entry the directory did not call a directory:
// an entry of unknown type is asked for its own status first, a link is
// followed; what is not a directory, and any link, keeps its followed
// status (a controlled file that is a link to a directory shows the
// directory's size and time).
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
      if (!entry.bDirectory)
        Keep(tStatus, entry);
      return;
    }
  }
  else
    entry.bLink = nType == DT_LNK;
  if (::fstatat(nDirFd, pszName, &tStatus, 0) != 0)
    return;
  entry.bDirectory = entry.bLink && S_ISDIR(tStatus.st_mode);
  Keep(tStatus, entry);
}

} // namespace

bool CLocalDirListing::Read(const VCM::CString& strDirectory, ELooks nLooks)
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
    else if (pEntry->d_type == DT_REG && nLooks == LEAVE_REGULAR_FILES)
    {
      entry.bRegular = true;
      entry.bStatusLeft = true;
    }
    else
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

size_t CLocalDirListing::ReleaseLastEntries(size_t nMost)
{
  m_aEntries.resize(m_aEntries.size() - std::min(nMost, m_aEntries.size()));
  if (m_aEntries.empty())
    std::vector<TEntry>().swap(m_aEntries);
  return m_aEntries.size();
}

} // namespace VWX
} // namespace KOLVEX
