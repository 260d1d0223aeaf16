/*
 * Starts a server binary as a child process, wires its standard streams, and learns the port from
 * the line it prints. The constructor forks, and the parent then blocks in ReadFirstLine until a
 * line, end of output or the deadline. WaitExit and the destructor share m_status, which is set
 * once the child has been reaped.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace KOLVEX::SRV::TEST {

CServerProcess::CServerProcess(std::vector<std::string> args, const std::string& stderrFile,
                               const std::string& stdinText, unsigned long descriptorLimit,
                               std::chrono::seconds startTimeout) {
  // Inserted before the pointers are collected, because argv points into these strings and a later
  // insertion could move them.
  args.insert(args.begin(), KOLVEX_LOCAL_SERVER_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  int pipeFds[2];
  int inFds[2];
  // Close-on-exec keeps the raw pipe ends out of the server; the dup2 copies do not inherit the
  // flag and survive execv.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0 || ::pipe2(inFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  m_pid = ::fork();
  if (m_pid == 0) {
    ::dup2(inFds[0], STDIN_FILENO);
    ::dup2(pipeFds[1], STDOUT_FILENO);
    const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) {
      ::dup2(err, STDERR_FILENO);
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // Only the soft limit changes; the hard limit stays as getrlimit read it. Exit status 126
    // marks a refused limit, 127 a failed execv.
    limit.rlim_cur = descriptorLimit;
    if (descriptorLimit != 0 && ::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  ::close(inFds[0]);
  // Small texts only: the pipe takes them whole before the child reads.
  if (!stdinText.empty() && ::write(inFds[1], stdinText.data(), stdinText.size()) < 0) {
    ::close(inFds[1]);
    throw std::runtime_error("cannot write the server's standard input");
  }
  ::close(inFds[1]);
  m_stdout = pipeFds[0];
  if (m_pid < 0) {
    throw std::runtime_error("fork failed");
  }
  ReadFirstLine(startTimeout);
}

CServerProcess::~CServerProcess() {
  // A set m_status means the pid is already reaped and may belong to another process, so it must
  // not be signalled.
  if (m_pid > 0 && !m_status) {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  if (m_stdout >= 0) {
    ::close(m_stdout);
  }
}

void CServerProcess::ReadFirstLine(std::chrono::seconds startTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + startTimeout;
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{m_stdout, POLLIN, 0};
    // Waits in slices of 100 ms so that the deadline is checked again even when the server stays
    // silent.
    if (::poll(&p, 1, 100) <= 0) {
      continue;
    }
    char c = 0;
    // One byte at a time, so nothing after the newline is taken from the pipe.
    if (::read(m_stdout, &c, 1) != 1) {
      break;  // the process ended before printing a line
    }
    if (c == '\n') {
      m_firstLine = line;
      break;
    }
    line.push_back(c);
  }
  const std::string prefix = "listening on 127.0.0.1:";
  if (m_firstLine.rfind(prefix, 0) == 0) {
    m_port = static_cast<std::uint16_t>(std::stoul(m_firstLine.substr(prefix.size())));
  }
}

std::optional<int> CServerProcess::WaitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!m_status) {
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      // A normal exit with 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return m_status;
}

}  // namespace KOLVEX::SRV::TEST
