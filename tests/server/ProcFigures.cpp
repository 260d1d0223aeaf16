/*
 * Reads a process's memory, descriptor count and processor time from its files under /proc, and
 * can raise the calling process's own descriptor limit. Each call opens the files anew, so a
 * figure is that of the moment.
 */
#include "ProcFigures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace KOLVEX::SRV::TEST {

namespace {

std::string ProcPath(pid_t pid, const char* what) { return "/proc/" + std::to_string(pid) + "/" + what; }

std::size_t StatusKiB(pid_t pid, const std::string& field) {
  std::ifstream status(ProcPath(pid, "status"));
  for (std::string line; std::getline(status, line);) {
    // Matches at the start of the line only. stoul skips the blanks and stops at the unit, so
    // "VmRSS:   5120 kB" gives 5120.
    if (line.rfind(field, 0) == 0) {
      return std::stoul(line.substr(field.size()));
    }
  }
  return 0;
}

}  // namespace

std::size_t CProcFigures::RssKiB() const { return StatusKiB(m_pid, "VmRSS:"); }

std::size_t CProcFigures::PeakRssKiB() const { return StatusKiB(m_pid, "VmHWM:"); }

std::size_t CProcFigures::OpenDescriptors() const {
  std::error_code ec;
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator(ProcPath(m_pid, "fd"), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    ++count;
  }
  return count;
}

// Fields 14 and 15 of stat, counted after the command name, which is in
// parentheses and may hold spaces.
std::chrono::milliseconds CProcFigures::CpuTime() const {
  std::ifstream stat(ProcPath(m_pid, "stat"));
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The last parenthesis, since the command name may hold some itself.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) {
    return std::chrono::milliseconds(0);
  }
  // Skips the parenthesis and the space after it, so the first word read is field 3, where the
  // loop starts counting.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) {
      user = std::stoull(field);
    } else if (i == 15) {
      system = std::stoull(field);
    }
  }
  const long ticks = ::sysconf(_SC_CLK_TCK);
  // Multiplied before the division to keep parts of a second: 37 ticks at 100 a second are 370 ms.
  return std::chrono::milliseconds((user + system) * 1000 / static_cast<unsigned long long>(ticks));
}

bool CProcFigures::RaiseOwnDescriptorLimit(unsigned long wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    return false;
  }
  if (limit.rlim_cur >= wanted) {
    return true;
  }
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
    return false;
  }
  // Only the soft limit changes, which needs no privilege up to the hard one.
  limit.rlim_cur = wanted;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

}  // namespace KOLVEX::SRV::TEST
