#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KOLVEX::SRV::TEST {

// The real kolvex-local-server binary in a child process. Start waits (with
// a bound) for its first line and takes the port from it; the destructor
// kills whatever is still running. Its standard input holds stdinText and
// then ends.
class CServerProcess {
public:
  static constexpr std::chrono::seconds kStartTimeout{10};

  // descriptorLimit: the child's RLIMIT_NOFILE (soft), set before it runs
  // the server; 0 leaves the test's own. startTimeout: how long the first
  // line may take (a server that imports much before it listens).
  CServerProcess(std::vector<std::string> args, const std::string& stderrFile, const std::string& stdinText = "",
                 unsigned long descriptorLimit = 0, std::chrono::seconds startTimeout = kStartTimeout);
  ~CServerProcess();
  CServerProcess(const CServerProcess&) = delete;
  CServerProcess& operator=(const CServerProcess&) = delete;

  // The first line of standard output; empty when none came in time.
  const std::string& FirstLine() const { return m_firstLine; }
  std::uint16_t Port() const { return m_port; }
  pid_t Pid() const { return m_pid; }
  // The exit status once the process has ended within the time-out.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);

private:
  void ReadFirstLine(std::chrono::seconds startTimeout);

  pid_t m_pid = -1;
  int m_stdout = -1;
  std::string m_firstLine;
  std::uint16_t m_port = 0;
  std::optional<int> m_status;
};

}  // namespace KOLVEX::SRV::TEST
