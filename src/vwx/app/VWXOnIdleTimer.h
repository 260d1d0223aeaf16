#pragma once
// Forces idle processing every 250 ms while a host program runs the event
// loop and sends the client no idle events of its own.

#include <wx/timer.h>

namespace KOLVEX {
namespace VWX {

class CFrame;

class COnIdleTimer : public wxTimer
{
public:
  explicit COnIdleTimer(CFrame* pFrame);
  void Notify() override;

private:
  CFrame* m_pFrame;
};

} // namespace VWX
} // namespace KOLVEX
