#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>

namespace KOLVEX::SRV::TEST {

// What a running process costs, read from /proc: its resident memory
// (status), its open descriptors (fd) and the processor time it used (stat).
class CProcFigures {
public:
  explicit CProcFigures(pid_t pid) : m_pid(pid) {}

  // VmRSS in KiB; 0 when it cannot be read.
  std::size_t RssKiB() const;
  std::size_t OpenDescriptors() const;
  // User and system time together.
  std::chrono::milliseconds CpuTime() const;

  // Raises this process's own descriptor limit to at least `wanted`, as far
  // as the hard limit allows; false when it does not.
  static bool RaiseOwnDescriptorLimit(unsigned long wanted);

private:
  pid_t m_pid;
};

}  // namespace KOLVEX::SRV::TEST
