/*
 * Builds paths for temporary files without creating the files. The directory is the one set
 * explicitly, else the one a registered source gives, else a private one made on first need. One
 * mutex guards these settings, and an atomic counter keeps names from different threads apart.
 */
#include "VCMTempFilePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

namespace KOLVEX {
namespace VCM {

namespace {

wxString LastSegment(const wxString& strName)
{
  CFilePath tName(strName);
  const int nCount = tName.GetSegmentCount();
  if (nCount == 0)
    return wxString();
  const CString& strLast = tName.GetSegment(nCount - 1);
  // ".." would climb out of the directory.
  return strLast == L".." ? wxString() : wxString(strLast);
}

std::mutex& DirectoryMutex()
{
  // A static inside the function is built on first use, so other files' static initializers may
  // call in here.
  static std::mutex s_mutex;
  return s_mutex;
}

// Guarded by DirectoryMutex.
struct TDefaults
{
  CString strDir;
  CString strPrivate;
  CTempFilePath::TDirectorySource pfnSource = nullptr;
  const void* pContext = nullptr;
};

TDefaults& Defaults()
{
  static TDefaults s_defaults;
  return s_defaults;
}

CString MakePrivateDirectory()
{
  const char* pszBase = std::getenv("TMPDIR");
  std::string strTemplate = (pszBase != nullptr && *pszBase != '\0' ? std::string(pszBase) : std::string("/tmp"));
  strTemplate += "/kolvex-XXXXXX";
  // mkdtemp makes the directory with mode 0700.
  if (::mkdtemp(&strTemplate[0]) == nullptr)
    return CString();
  return CString(wxString::FromUTF8(strTemplate));
}

bool Exists(const CString& strPath)
{
  struct stat tInfo;
  return ::lstat(strPath.ToUTF8String().c_str(), &tInfo) == 0;
}

CString NewPath()
{
  static std::atomic<unsigned long> s_nCount(0);
  const CString strDir = CTempFilePath::GetDefaultDirectory();
  // No directory could be had, so the path stays empty rather than pointing at the root.
  if (strDir.empty())
    return CString();
  for (;;)
  {
    // The process id separates processes sharing a directory, and the counter separates calls
    // within one. A name already present costs one more turn of the loop.
    const CString strPath(strDir + wxString::Format(L"/kvx%ld-%lu.tmp", static_cast<long>(::getpid()), ++s_nCount));
    if (!Exists(strPath))
      return strPath;
  }
}

} // namespace

CTempFilePath::CTempFilePath() : CFilePath(NewPath()) {}

CTempFilePath::CTempFilePath(const CString& strDir, const CString& strName)
  : CFilePath(strDir + L"/" + LastSegment(strName))
{
}

void CTempFilePath::SetDefaultDirectory(const CString& strDir)
{
  std::lock_guard<std::mutex> lock(DirectoryMutex());
  Defaults().strDir = strDir;
}

void CTempFilePath::SetDirectorySource(TDirectorySource pfnSource, const void* pContext)
{
  std::lock_guard<std::mutex> lock(DirectoryMutex());
  TDefaults& defaults = Defaults();
  // A source is withdrawn only by the context that installed it. If A installs, then B, a late
  // withdrawal by A leaves B's source in place.
  if (pfnSource == nullptr && defaults.pContext != pContext)
    return;
  defaults.pfnSource = pfnSource;
  defaults.pContext = pfnSource != nullptr ? pContext : nullptr;
}

CString CTempFilePath::GetDefaultDirectory()
{
  std::lock_guard<std::mutex> lock(DirectoryMutex());
  TDefaults& defaults = Defaults();
  if (!defaults.strDir.empty())
    return defaults.strDir;
  // The source runs under the lock, so once a withdrawal returns, no call with the old context is
  // still running. It must not call back into these static functions, since the mutex is not
  // recursive.
  if (defaults.pfnSource != nullptr)
    return defaults.pfnSource(defaults.pContext);
  // A failed attempt leaves this empty, so the next call tries again.
  if (defaults.strPrivate.empty())
    defaults.strPrivate = MakePrivateDirectory();
  return defaults.strPrivate;
}

} // namespace VCM
} // namespace KOLVEX
