#include "VWXTempDirectory.h"

#include "VCMRemoveTree.h"

#include <wx/log.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned long NAMES_PER_HOUR = 3600;
// Bounds the walk over taken names, so a prefix flooded with entries ends
// in a failed creation instead of a hang.
const unsigned long MAX_TRIES = 4096;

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

std::vector<wxString> ListEntries(const wxString& strDir)
{
  std::vector<wxString> aNames;
  for (const std::string& strName : VCM::ListDirEntries(strDir.fn_str().data()))
    aNames.push_back(wxString(strName.c_str(), *wxConvFileName));
  return aNames;
}

} // namespace

wxString CTempDirectory::CandidateName(const wxString& strPrefix, unsigned long n)
{
  return wxString::Format("%sKolvex-%lx", strPrefix, n);
}

bool CTempDirectory::Create(wxString& strPath)
{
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
