/*
 * Turns a formatted message into one line of bytes and hands it to a replaceable sink. Both Trace
 * forms test the type against the shared mask before formatting, then pass through Emit, which
 * builds the line and calls the sink. Mask and sink are atomics, so they can be changed while
 * other threads trace.
 */
#include "VCMDebugTrace.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace KOLVEX {
namespace VCM {

namespace {

void WriteAll(int nFd, const std::string& strBytes)
{
  size_t nDone = 0;
  while (nDone < strBytes.size())
  {
    const ssize_t nWritten = ::write(nFd, strBytes.data() + nDone, strBytes.size() - nDone);
    if (nWritten < 0 && errno == EINTR)
      continue;
    // Gives up without an error: the rest of the line is lost, and the caller carries on.
    if (nWritten <= 0)
      return;
    nDone += static_cast<size_t>(nWritten);
  }
}

// One write per line, so lines of several threads never interleave. The
// file is opened for each line: a program may point the variable elsewhere
// at any time, and tracing is for debugging, not for speed.
void WriteToTraceFileOrStandardError(const std::string& strLine)
{
  // The line feed joins the text first, so both go out in the same write.
  const std::string strBytes = strLine + '\n';
  const char* pszFile = std::getenv("KOLVEX_TRACE_FILE");
  if (pszFile != nullptr && *pszFile != '\0')
  {
    const int nFd = ::open(pszFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (nFd >= 0)
    {
      WriteAll(nFd, strBytes);
      ::close(nFd);
      return;
    }
  }
  // Reached when the variable is unset or empty, or its file cannot be opened; a write that fails
  // later does not come here.
  WriteAll(STDERR_FILENO, strBytes);
}

std::atomic<CDebugTrace::TSink> s_pfnSink{&WriteToTraceFileOrStandardError};

std::string FormatBytes(const char* pszFormat, va_list args)
{
  va_list measure;
  // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
  va_copy(measure, args);
  const int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (nLength <= 0)
    return std::string();
  // One more for the terminating NUL: "abc" measures 3, takes a buffer of 4 and returns 3
  // characters.
  std::vector<char> buffer(static_cast<size_t>(nLength) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
  return std::string(buffer.data(), static_cast<size_t>(nLength));
}

} // namespace

std::atomic<uint32_t> CDebugTrace::s_nMask{0};

CDebugTrace::CDebugTrace(uint32_t nType, const char* pszFile, int nLine)
  : m_nType(nType), m_pszFile(pszFile), m_nLine(nLine)
{
}

void CDebugTrace::SetSink(TSink pfnSink)
{
  s_pfnSink.store(pfnSink != nullptr ? pfnSink : &WriteToTraceFileOrStandardError);
}

void CDebugTrace::Trace(const wchar_t* pszFormat, ...)
{
  if (!IsEnabled(m_nType))
    return;
  CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  Emit(strText.ToUTF8String());
}

void CDebugTrace::Trace(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  VTrace(pszFormat, args);
  va_end(args);
}

void CDebugTrace::VTrace(const char* pszFormat, va_list args)
{
  if (IsEnabled(m_nType))
    Emit(FormatBytes(pszFormat, args));
}

void CDebugTrace::Emit(std::string strText) const
{
  // Callers end their lines with a line feed or not; the sink adds its own.
  if (!strText.empty() && strText.back() == '\n')
    strText.pop_back();
  if (m_pszFile == nullptr)
  {
    s_pfnSink.load()(strText);
    return;
  }
  char szPrefix[64];
  std::snprintf(szPrefix, sizeof(szPrefix), "[%u] ", m_nType);
  std::string strLine = szPrefix;
  strLine += m_pszFile;
  std::snprintf(szPrefix, sizeof(szPrefix), ":%d: ", m_nLine);
  strLine += szPrefix;
  strLine += strText;
  s_pfnSink.load()(strLine);
}

} // namespace VCM
} // namespace KOLVEX
