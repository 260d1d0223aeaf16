#pragma once
// The longest stretch the GUI thread goes without turning its event loop
// while some work goes on, for work that is not a list view's: a timer of
// 1 ms ticks whenever the loop turns, the loop runs until the work says it
// is done, and the longest gap between ticks (or between the call and the
// first tick) counts. What the test of being done does counts too.

#include "BenchListStall.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace KOLVEX {
namespace BENCH {

class CTurnMeter : public wxTimer
{
public:
  CTurnMeter(std::function<bool()> fnDone, TClock::time_point tStart) : m_fnDone(std::move(fnDone)), m_tLast(tStart) {}

  void Notify() override
  {
    const TClock::time_point tNow = TClock::now();
    m_dLongest = std::max(m_dLongest, Milliseconds(tNow - m_tLast));
    m_tLast = tNow;
    if (m_fnDone() && m_pLoop != nullptr)
      m_pLoop->Exit();
  }

  std::function<bool()> m_fnDone;
  TClock::time_point m_tLast;
  wxEventLoopBase* m_pLoop = nullptr;
  double m_dLongest = 0;
};

// The action, then the loop until fnDone holds; the longest stall in ms.
inline double LongestStall(const std::function<void()>& fnAction, const std::function<bool()>& fnDone)
{
  const TClock::time_point tStart = TClock::now();
  CTurnMeter tMeter(fnDone, tStart);
  tMeter.Start(1);
  fnAction();
  wxGUIEventLoop tLoop;
  tMeter.m_pLoop = &tLoop;
  tLoop.Run();
  tMeter.Stop();
  return tMeter.m_dLongest;
}

} // namespace BENCH
} // namespace KOLVEX
