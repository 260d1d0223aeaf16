#pragma once
// What runs when the client receives a fatal signal. Everything is made at
// start-up: a descriptor for the dump text, the name the dump takes and the
// argument vector of the crash-report program. The dump file has no name
// until the handler gives it one, so a client that ends any other way,
// killed with SIGKILL too, leaves nothing in /tmp; where the file system
// cannot make a file without a name, it is named at start-up and removed on
// an orderly end. In the signal handler only async-signal-safe calls are
// made: the dump is written and linked into place, the program is started
// with a fork that runs none of the process's fork handlers and exec, the
// process waits for it and ends with status 255. The program asks the user
// and writes the report archive, away from the crashed toolkit.

#include "VCMString.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CCrashHandler
{
public:
  // The program is KOLVEX_CRASH_REPORT when set, else "kolvex-crash-report"
  // next to the running executable.
  explicit CCrashHandler(const VCM::CString& strSupportAddress);
  ~CCrashHandler();
  CCrashHandler(const CCrashHandler&) = delete;
  CCrashHandler& operator=(const CCrashHandler&) = delete;

  // The address the crash message names: the product's setting.
  static const wchar_t* GetSupportAddress();
  bool IsReady() const { return m_nDumpFile >= 0; }
  // Where the dump is once the handler has run (or, where the file system
  // makes no file without a name, from start-up on).
  const std::string& GetDumpPath() const { return m_strDumpPath; }
  const std::vector<std::string>& GetArguments() const { return m_aArguments; }

  // Async-signal-safe; returns once the program has ended (or could not be
  // started).
  void Run();

private:
  static std::string FindProgram();
  bool OpenUnnamed();
  bool OpenNamed();
  void WriteDump();
  void NameDump();

  int m_nDumpFile;
  bool m_bNamed;
  std::string m_strDumpPath;
  // The descriptor's path under /proc, through which the handler links the
  // unnamed file.
  std::string m_strDumpLink;
  std::string m_strHeader;
  std::vector<std::string> m_aArguments;
  std::vector<char*> m_aArgv;
};

} // namespace VWX
} // namespace KOLVEX
