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
#include <random>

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
const char DUMP_FOLDER[] = "/tmp";
const char DUMP_PREFIX[] = "/tmp/kolvex-crash-";
const char NAME_LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const size_t NAME_SUFFIX = 6;
// Names tried in the handler when the chosen one is taken meanwhile.
const int NAME_TRIES = 64;
// Where the dump's name is in the report program's arguments.
const size_t DUMP_ARGUMENT = 2;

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

std::string RandomName()
{
  std::random_device tDevice;
  std::uniform_int_distribution<size_t> tLetter(0, sizeof(NAME_LETTERS) - 2);
  std::string strName = DUMP_PREFIX;
  for (size_t i = 0; i < NAME_SUFFIX; ++i)
    strName += NAME_LETTERS[tLetter(tDevice)];
  return strName;
}

// The next name to try once a name is taken: the suffix counted up in
// place, without allocating. Async-signal-safe.
void NextName(std::string& strPath)
{
  const size_t nLetters = sizeof(NAME_LETTERS) - 1;
  for (size_t nAt = strPath.size(); nAt-- > strPath.size() - NAME_SUFFIX;)
  {
    const char* pLetter = std::strchr(NAME_LETTERS, strPath[nAt]);
    const size_t nNext = pLetter != nullptr ? static_cast<size_t>(pLetter - NAME_LETTERS) + 1 : 0;
    strPath[nAt] = NAME_LETTERS[nNext % nLetters];
    if (nNext < nLetters)
      return;
  }
}

} // namespace

CCrashHandler::CCrashHandler(const VCM::CString& strSupportAddress) : m_nDumpFile(-1), m_bNamed(false)
{
  if (!OpenUnnamed() && !OpenNamed())
    return;
  m_strHeader = "Kolvex crash dump\nprocess " + std::to_string(::getpid()) + "\nstack:\n";
  m_aArguments = {FindProgram(), "--dump", m_strDumpPath, "--support", strSupportAddress.ToUTF8String()};
  for (std::string& strArgument : m_aArguments)
    m_aArgv.push_back(&strArgument[0]);
  m_aArgv.push_back(nullptr);
  // The first backtrace loads what it needs; in the handler it must not.
  void* aFrames[1];
  ::backtrace(aFrames, 1);
}

// An orderly end leaves no dump file behind: an unnamed one goes with its
// descriptor.
CCrashHandler::~CCrashHandler()
{
  if (m_nDumpFile < 0)
    return;
  ::close(m_nDumpFile);
  if (m_bNamed)
    ::unlink(m_strDumpPath.c_str());
}

// A file without a name in /tmp, which only the handler links into place.
bool CCrashHandler::OpenUnnamed()
{
  m_nDumpFile = ::open(DUMP_FOLDER, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (m_nDumpFile < 0)
    return false;
  m_strDumpPath = RandomName();
  m_strDumpLink = "/proc/self/fd/" + std::to_string(m_nDumpFile);
  return true;
}

// Where the file system makes no file without a name: named now, removed
// on an orderly end.
bool CCrashHandler::OpenNamed()
{
  std::string strTemplate = std::string(DUMP_PREFIX) + "XXXXXX";
  m_nDumpFile = ::mkostemp(&strTemplate[0], O_CLOEXEC);
  if (m_nDumpFile < 0)
    return false;
  ::fchmod(m_nDumpFile, 0600);
  m_strDumpPath = strTemplate;
  m_bNamed = true;
  return true;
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

// Gives the unnamed dump its name: through its descriptor's path under
// /proc, else (a process allowed to) through the descriptor itself. A name
// taken meanwhile is passed over for the next.
void CCrashHandler::NameDump()
{
  for (int nTry = 0; !m_bNamed && nTry < NAME_TRIES; ++nTry)
  {
    if (::linkat(AT_FDCWD, m_strDumpLink.c_str(), AT_FDCWD, m_strDumpPath.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno != EEXIST && ::linkat(m_nDumpFile, "", AT_FDCWD, m_strDumpPath.c_str(), AT_EMPTY_PATH) == 0))
      m_bNamed = true;
    else if (errno == EEXIST)
      NextName(m_strDumpPath);
    else
      return;
  }
  // The same length: the argument's text is overwritten, never reallocated.
  std::memcpy(&m_aArguments[DUMP_ARGUMENT][0], m_strDumpPath.data(), m_strDumpPath.size());
}

void CCrashHandler::Run()
{
  if (m_nDumpFile < 0)
    return;
  WriteDump();
  NameDump();
  // A dump that could not be named cannot be handed over.
  if (!m_bNamed)
    return;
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
