#pragma once
// The longest stretch the GUI thread goes without turning the event loop
// while a list view works, as the toolkit sees it: a timer of 1 ms ticks
// whenever the loop turns, and the longest gap between ticks (or between
// the call and the first tick) counts. The list benchmarks share it.

#include "VWXListView.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace KOLVEX {
namespace BENCH {

using TClock = std::chrono::steady_clock;

inline double Milliseconds(TClock::duration tSpan)
{
  return std::chrono::duration<double, std::milli>(tSpan).count();
}

// Ticks while the loop turns and ends the loop once the view's work is
// done.
class CStepMeter : public wxTimer
{
public:
  CStepMeter(VWX::CListView& view, TClock::time_point tStart) : m_tView(view), m_tLast(tStart) {}

  void Notify() override
  {
    const TClock::time_point tNow = TClock::now();
    m_dLongest = std::max(m_dLongest, Milliseconds(tNow - m_tLast));
    m_tLast = tNow;
    if (!m_tView.HasPendingWork() && !(m_fnBusy && m_fnBusy()) && m_pLoop != nullptr)
      m_pLoop->Exit();
  }

  VWX::CListView& m_tView;
  TClock::time_point m_tLast;
  wxEventLoopBase* m_pLoop = nullptr;
  // Other work the measure waits for besides the view's own.
  std::function<bool()> m_fnBusy;
  double m_dLongest = 0;
};

struct TMeasure
{
  double dLongest = 0;
  double dTotal = 0;
};

inline void PaintNow(wxWindow* pWindow)
{
  pWindow->Refresh(false);
  pWindow->Update();
}

// Runs the action, then the event loop until the view's work is done,
// then paints.
// fnBusy, when given, tells of work of the action's own still to come
// (a worker whose result the view is to show).
template <typename TAction>
TMeasure MeasureWork(VWX::CListView& view, TAction fnAction, std::function<bool()> fnBusy = std::function<bool()>())
{
  TMeasure tMeasure;
  const TClock::time_point tStart = TClock::now();
  CStepMeter tMeter(view, tStart);
  tMeter.m_fnBusy = fnBusy;
  // Started first, so that its tick is due when the loop first turns: the
  // loop serves it before an idle step.
  tMeter.Start(1);
  fnAction();
  if (view.HasPendingWork() || (fnBusy && fnBusy()))
  {
    wxGUIEventLoop tLoop;
    tMeter.m_pLoop = &tLoop;
    tLoop.Run();
    tMeasure.dLongest = tMeter.m_dLongest;
  }
  else
    tMeasure.dLongest = Milliseconds(TClock::now() - tStart);
  tMeter.Stop();
  const TClock::time_point tPaint = TClock::now();
  PaintNow(&view);
  tMeasure.dLongest = std::max(tMeasure.dLongest, Milliseconds(TClock::now() - tPaint));
  tMeasure.dTotal = Milliseconds(TClock::now() - tStart);
  return tMeasure;
}

} // namespace BENCH
} // namespace KOLVEX
