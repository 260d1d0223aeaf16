#include "VRWFileModes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

namespace {

// The kernel tells it in the process's status: setting it to read it
// would leave other threads a moment of another umask.
bool ReadFromStatus(mode_t& nMask)
{
  std::FILE* pFile = std::fopen("/proc/self/status", "re");
  if (pFile == nullptr)
    return false;
  char szLine[256];
  bool bFound = false;
  while (!bFound && std::fgets(szLine, sizeof(szLine), pFile) != nullptr)
  {
    if (std::strncmp(szLine, "Umask:", 6) != 0)
      continue;
    char* pEnd = nullptr;
    const unsigned long nValue = std::strtoul(szLine + 6, &pEnd, 8);
    bFound = pEnd != szLine + 6 && nValue <= 0777;
    nMask = static_cast<mode_t>(nValue);
  }
  std::fclose(pFile);
  return bFound;
}

} // namespace

mode_t CFileModes::Umask()
{
  mode_t nMask = 0;
  if (ReadFromStatus(nMask))
    return nMask;
  static std::mutex s_mutex;
  const std::lock_guard<std::mutex> lock(s_mutex);
  nMask = umask(022);
  umask(nMask);
  return nMask;
}

mode_t CFileModes::ReadOnlyFile()
{
  return 0444 & ~Umask();
}

mode_t CFileModes::CheckedOut(mode_t nFrom)
{
  const mode_t nGroup = (nFrom & S_IRGRP) != 0 ? (S_IWGRP & ~Umask()) : 0;
  return nFrom | S_IWUSR | nGroup;
}

mode_t CFileModes::CheckedIn(mode_t nFrom)
{
  return nFrom & ~mode_t(0222);
}

} // namespace VRW
} // namespace KOLVEX
