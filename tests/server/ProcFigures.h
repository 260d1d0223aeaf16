#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>

namespace KOLVEX::SRV::TEST {

constexpr std::size_t kMiB = 1024;  // in KiB, as VmRSS counts

// Under the sanitizers the process's size is their shadow memory and the
// freed blocks they keep back, not the server's own; and their runtime
// checks memory through a pipe of its own, so a server out of descriptors
// fails those checks rather than its work.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif
constexpr bool kSizeIsTheServers = !kUnderSanitizers;

// What a running process costs, read from /proc: its resident memory
// (status), its open descriptors (fd) and the processor time it used (stat).
class CProcFigures {
public:
  explicit CProcFigures(pid_t pid) : m_pid(pid) {}

  // VmRSS in KiB; 0 when it cannot be read.
  std::size_t RssKiB() const;
  // VmHWM, the most it was resident at any moment, in KiB; 0 likewise.
  std::size_t PeakRssKiB() const;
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
