#pragma once
// What the changeset-window benchmarks share: a perspective of the
// window's own on a hidden frame (closing the window destroys it), and a
// meter of the GUI thread's loop that turns it until a condition holds and
// tells the longest stretch between two of its turns.

#include "VWXPerspective.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

namespace KOLVEX {
namespace BENCH {

class CHiddenHost : public VWX::CPerspective
{
public:
  CHiddenHost()
    : VWX::CPerspective(VWX::PSP_WORKSPACES, VCM::CString(), VWX::IMG_APPLICATION, 0),
      m_pFrame(new wxFrame(nullptr, wxID_ANY, L"bench", wxDefaultPosition, wxSize(1000, 800)))
  {
  }
  ~CHiddenHost() override { m_pFrame->Destroy(); }
  wxWindow* GetWxWnd() override { return nullptr; }
  wxWindow* GetContainingWnd() override { return m_pFrame; }
  VWX::CReposNodePtr GetReposNode() const override { return VWX::CReposNodePtr(); }
  bool CloseWindow(wxWindow* pWindow) override
  {
    pWindow->Destroy();
    return true;
  }

private:
  wxFrame* m_pFrame;
};

// Ticks while the loop turns and ends it once the condition holds; a
// condition that never holds gives up after five minutes, which the run
// then reports.
class CLoopMeter : public wxTimer
{
public:
  using TClock = std::chrono::steady_clock;

  explicit CLoopMeter(std::function<bool()> fnDone) : m_fnDone(std::move(fnDone)) {}
  void Notify() override
  {
    const TClock::time_point tNow = TClock::now();
    m_dLongest = std::max(m_dLongest, std::chrono::duration<double, std::milli>(tNow - m_tLast).count());
    m_tLast = tNow;
    if ((m_fnDone() || tNow - m_tStart > std::chrono::seconds(300)) && m_pLoop != nullptr)
      m_pLoop->Exit();
  }
  // Turns the loop until done; the longest stretch between two ticks.
  double Run()
  {
    m_tStart = m_tLast = TClock::now();
    Start(1);
    wxGUIEventLoop tLoop;
    m_pLoop = &tLoop;
    tLoop.Run();
    Stop();
    return std::max(m_dLongest, std::chrono::duration<double, std::milli>(TClock::now() - m_tLast).count());
  }

private:
  std::function<bool()> m_fnDone;
  TClock::time_point m_tStart;
  TClock::time_point m_tLast;
  wxEventLoopBase* m_pLoop = nullptr;
  double m_dLongest = 0;
};

} // namespace BENCH
} // namespace KOLVEX
