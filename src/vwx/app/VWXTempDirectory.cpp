#include "VWXTempDirectory.h"

#include "VCMRemoveTree.h"

#include <wx/log.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned long NAMES_PER_HOUR = 3600;
// Bounds the walk over taken names, so a prefix flooded with entries ends
// in a failed creation instead of a hang.
const unsigned long MAX_TRIES = 4096;
const char NAME_STEM[] = "Kolvex-";
// More than a process ID ever needs, with its line end.
const size_t MAX_OWNER_BYTES = 24;

time_t SystemClock()
{
  return ::time(nullptr);
}

wxString& Prefix()
{
  static wxString s_strPrefix("/tmp/");
  return s_strPrefix;
}

CTempDirectory::TClock s_pfnClock = &SystemClock;
CTempDirectory::TRemoveCall s_pfnRemove = &VCM::SystemRemove;

bool IsPrivateDirectory(const wxString& strPath)
{
  struct stat tInfo;
  return ::lstat(strPath.fn_str(), &tInfo) == 0 && S_ISDIR(tInfo.st_mode) && tInfo.st_uid == ::geteuid() &&
         (tInfo.st_mode & 077) == 0;
}

// Only what CandidateName makes: the stem and lower-case hex digits.
bool IsCandidateName(const std::string& strName)
{
  const size_t nStem = std::strlen(NAME_STEM);
  if (strName.size() <= nStem || strName.size() > nStem + 16 || strName.compare(0, nStem, NAME_STEM) != 0)
    return false;
  return std::all_of(strName.begin() + nStem, strName.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsOwnPrivate(const struct stat& tInfo, mode_t nType)
{
  return (tInfo.st_mode & S_IFMT) == nType && tInfo.st_uid == ::geteuid() && (tInfo.st_mode & 077) == 0;
}

void WriteOwner(const wxString& strDir)
{
  const wxString strFile = strDir + "/" + CTempDirectory::OWNER_FILE;
  const int nFile = ::open(strFile.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (nFile < 0)
    return;
  const std::string strPid = std::to_string(::getpid()) + "\n";
  // Without it the directory is only never taken for a stale one.
  if (::write(nFile, strPid.data(), strPid.size()) != static_cast<ssize_t>(strPid.size()))
    ::unlinkat(AT_FDCWD, strFile.fn_str(), 0);
  ::close(nFile);
}

// The ID the owner file holds: decimal digits and a line end, nothing else.
pid_t ParseOwner(const char* pData, size_t nSize)
{
  if (nSize < 2 || pData[nSize - 1] != '\n' || nSize > MAX_OWNER_BYTES)
    return 0;
  long long nPid = 0;
  for (size_t i = 0; i + 1 < nSize; ++i)
  {
    if (pData[i] < '0' || pData[i] > '9')
      return 0;
    nPid = nPid * 10 + (pData[i] - '0');
    if (nPid > 0x7fffffff)
      return 0;
  }
  return static_cast<pid_t>(nPid);
}

// The entries of the directory open as nDir itself, not of whatever its
// path names by now.
std::vector<std::string> ListOpenDir(int nDir)
{
  std::vector<std::string> aNames;
  const int nCopy = ::dup(nDir);
  DIR* pDir = nCopy >= 0 ? ::fdopendir(nCopy) : nullptr;
  if (pDir == nullptr)
  {
    if (nCopy >= 0)
      ::close(nCopy);
    return aNames;
  }
  while (const dirent* pEntry = ::readdir(pDir))
  {
    if (std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0)
      aNames.emplace_back(pEntry->d_name);
  }
  ::closedir(pDir);
  return aNames;
}

// The process an open directory's owner file names, or 0 when the
// directory holds anything beside it or the file is not this user's own.
pid_t OwnerOf(int nDir)
{
  const std::vector<std::string> aNames = ListOpenDir(nDir);
  if (aNames.size() != 1 || aNames[0] != CTempDirectory::OWNER_FILE)
    return 0;
  const int nFile = ::openat(nDir, CTempDirectory::OWNER_FILE, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (nFile < 0)
    return 0;
  struct stat tInfo;
  char aData[MAX_OWNER_BYTES + 1];
  ssize_t nRead = -1;
  if (::fstat(nFile, &tInfo) == 0 && IsOwnPrivate(tInfo, S_IFREG))
    nRead = ::read(nFile, aData, sizeof(aData));
  ::close(nFile);
  return nRead > 0 ? ParseOwner(aData, static_cast<size_t>(nRead)) : 0;
}

// Only a process that certainly does not exist: one of another user
// answers EPERM and still runs.
bool IsGone(pid_t nPid)
{
  return ::kill(nPid, 0) != 0 && errno == ESRCH;
}

void RemoveIfStale(const std::string& strDir)
{
  const int nDir = ::open(strDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (nDir < 0)
    return;
  struct stat tInfo;
  if (::fstat(nDir, &tInfo) == 0 && IsOwnPrivate(tInfo, S_IFDIR))
  {
    const pid_t nOwner = OwnerOf(nDir);
    // rmdir takes only an empty directory and never goes through a link.
    if (nOwner > 0 && IsGone(nOwner) && ::unlinkat(nDir, CTempDirectory::OWNER_FILE, 0) == 0)
      ::rmdir(strDir.c_str());
  }
  ::close(nDir);
}

std::vector<wxString> ListEntries(const wxString& strDir)
{
  std::vector<wxString> aNames;
  for (const std::string& strName : VCM::ListDirEntries(strDir.fn_str().data()))
    aNames.push_back(wxString(strName.c_str(), *wxConvFileName));
  return aNames;
}

} // namespace

const char* const CTempDirectory::OWNER_FILE = ".owner";

wxString CTempDirectory::CandidateName(const wxString& strPrefix, unsigned long n)
{
  return wxString::Format("%s%s%lx", strPrefix, NAME_STEM, n);
}

void CTempDirectory::RemoveStale()
{
  const std::string strPrefix(Prefix().fn_str());
  for (const std::string& strName : VCM::ListDirEntries(strPrefix))
  {
    if (IsCandidateName(strName))
      RemoveIfStale(strPrefix + strName);
  }
}

bool CTempDirectory::Create(wxString& strPath)
{
  RemoveStale();
  unsigned long n = static_cast<unsigned long>(s_pfnClock()) % NAMES_PER_HOUR;
  wxString strCandidate = CandidateName(Prefix(), n);
  for (unsigned long nTry = 0; nTry < MAX_TRIES; ++nTry, strCandidate = CandidateName(Prefix(), ++n))
  {
    if (::mkdir(strCandidate.fn_str(), 0700) != 0)
    {
      if (errno == EEXIST)
        continue;
      break;
    }
    // The umask may have taken bits away; the owner needs all three.
    if (::chmod(strCandidate.fn_str(), 0700) != 0 || !IsPrivateDirectory(strCandidate))
      break;
    WriteOwner(strCandidate);
    strPath = strCandidate;
    return true;
  }
  wxLogError("Failed to create temporary directory %s", strCandidate);
  return false;
}

bool CTempDirectory::RemoveTree(const wxString& strPath)
{
  return VCM::RemoveTree(strPath.fn_str().data(), s_pfnRemove);
}

void CTempDirectory::Remove(const wxString& strDir)
{
  for (const wxString& strName : ListEntries(strDir))
  {
    if (!RemoveTree(strDir + "/" + strName))
      wxLogError("Failed to remove temporary file %s", strName);
  }
  if (s_pfnRemove(strDir.fn_str(), true) != 0)
    wxLogError("Failed to remove directory %s", strDir);
}

void CTempDirectory::SetPrefix(const wxString& strPrefix)
{
  Prefix() = strPrefix.empty() ? wxString("/tmp/") : strPrefix;
}

void CTempDirectory::SetClock(TClock pfnClock)
{
  s_pfnClock = pfnClock != nullptr ? pfnClock : &SystemClock;
}

void CTempDirectory::SetRemoveCall(TRemoveCall pfnRemove)
{
  s_pfnRemove = pfnRemove != nullptr ? pfnRemove : &VCM::SystemRemove;
}

} // namespace VWX
} // namespace KOLVEX
