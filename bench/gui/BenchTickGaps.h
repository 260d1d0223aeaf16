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
