#pragma once
// A stop watch with the start, pause, resume and time of the toolkit's, read
// from a replaceable clock so that time rules can be tested without sleeping.

#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CStopWatch
{
public:
  typedef int64_t (*TTimeSource)();

  CStopWatch() { Start(); }

  void Start(int64_t nStartMs = 0);
  void Pause();
  void Resume();
  // Milliseconds counted while running.
  int64_t Time() const;
  bool IsPaused() const { return m_nPauseDepth > 0; }

  // Monotonic milliseconds; tests install a clock of their own.
  static int64_t Now();
  static void SetTimeSource(TTimeSource pfnSource);

private:
  int64_t m_nStart = 0;
  int64_t m_nPausedAt = 0;
  int m_nPauseDepth = 0;
};

} // namespace VCM
} // namespace KOLVEX
