#include "VWXCrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// The product's setting, given by the build (KOLVEX_SUPPORT_ADDRESS).
#ifndef KOLVEX_SUPPORT_ADDRESS
#error "KOLVEX_SUPPORT_ADDRESS names the support address"
#endif

namespace KOLVEX {
namespace VWX {

namespace {

const char PROGRAM_NAME[] = "kolvex-crash-report";
const char PROGRAM_VARIABLE[] = "KOLVEX_CRASH_REPORT";
const int MAX_FRAMES = 64;

void WriteAll(int nFile, const char* pData, size_t nSize)
{
  while (nSize > 0)
  {
    const ssize_t nWritten = ::write(nFile, pData, nSize);
    if (nWritten < 0 && errno == EINTR)
      continue;
    if (nWritten <= 0)
      return;
    pData += nWritten;
    nSize -= static_cast<size_t>(nWritten);
  }
}

} // namespace

CCrashHandler::CCrashHandler(const VCM::CString& strSupportAddress) : m_nDumpFile(-1)
{
  char szPath[] = "/tmp/kolvex-crash-XXXXXX";
  m_nDumpFile = ::mkstemp(szPath);
  if (m_nDumpFile < 0)
    return;
  ::fchmod(m_nDumpFile, 0600);
  m_strDumpPath = szPath;
  m_strHeader = "Kolvex crash dump\nprocess " + std::to_string(::getpid()) + "\nstack:\n";
  m_aArguments = {FindProgram(), "--dump", m_strDumpPath, "--support", strSupportAddress.ToUTF8String()};
  for (std::string& strArgument : m_aArguments)
    m_aArgv.push_back(&strArgument[0]);
  m_aArgv.push_back(nullptr);
  // The first backtrace loads what it needs; in the handler it must not.
  void* aFrames[1];
  ::backtrace(aFrames, 1);
}

// An orderly end leaves no dump file behind.
CCrashHandler::~CCrashHandler()
{
  if (m_nDumpFile < 0)
    return;
  ::close(m_nDumpFile);
  ::unlink(m_strDumpPath.c_str());
}

const wchar_t* CCrashHandler::GetSupportAddress()
{
  return L"" KOLVEX_SUPPORT_ADDRESS;
}

std::string CCrashHandler::FindProgram()
{
  if (const char* pszProgram = std::getenv(PROGRAM_VARIABLE))
    return pszProgram;
  char szExe[PATH_MAX];
  const ssize_t nLength = ::readlink("/proc/self/exe", szExe, sizeof(szExe) - 1);
  if (nLength <= 0)
    return PROGRAM_NAME;
  std::string strExe(szExe, static_cast<size_t>(nLength));
  return strExe.substr(0, strExe.rfind('/') + 1) + PROGRAM_NAME;
}

void CCrashHandler::WriteDump()
{
  WriteAll(m_nDumpFile, m_strHeader.data(), m_strHeader.size());
  void* aFrames[MAX_FRAMES];
  const int nFrames = ::backtrace(aFrames, MAX_FRAMES);
  ::backtrace_symbols_fd(aFrames, nFrames, m_nDumpFile);
  ::fsync(m_nDumpFile);
}

void CCrashHandler::Run()
{
  if (m_nDumpFile < 0)
    return;
  WriteDump();
  // Not fork: it runs the process's fork handlers and takes the allocator's
  // locks, which a crash inside the allocator still holds, so the handler
  // would wait for ever. _Fork does neither and is async-signal-safe.
  const pid_t nChild = ::_Fork();
  if (nChild == 0)
  {
    ::execv(m_aArgv[0], m_aArgv.data());
    ::_exit(127);
  }
  if (nChild < 0)
    return;
  int nStatus = 0;
  while (::waitpid(nChild, &nStatus, 0) < 0 && errno == EINTR)
  {
  }
}

} // namespace VWX
} // namespace KOLVEX
