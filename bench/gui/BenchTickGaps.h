#pragma once
// A timer that keeps the longest wait between two of its ticks: how long
// the loop was held while the window under measure worked.

#include <wx/timer.h>

#include <chrono>

namespace KOLVEX {
namespace BENCH {

class CTickGaps : public wxTimer
{
public:
  // Each start measures afresh: the first tick of a new run counts from
  // itself, not from the last tick of the run before, and the longest wait
  // of an earlier run is forgotten.
  bool Start(int nMilliseconds = -1, bool bOneShot = wxTIMER_CONTINUOUS) override;
  void Notify() override;
  // Seconds.
  double Longest() const { return m_dLongest; }

private:
  std::chrono::steady_clock::time_point m_tLast;
  bool m_bStarted = false;
  double m_dLongest = 0;
};

} // namespace BENCH
} // namespace KOLVEX
