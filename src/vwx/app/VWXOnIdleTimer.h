#pragma once
// Forces idle processing every 250 ms while a host program runs the event
// loop and sends the client no idle events of its own.

#include <wx/timer.h>

namespace KOLVEX {
namespace VWX {

class COnIdleTimer : public wxTimer
{
public:
  void Notify() override;
};

} // namespace VWX
} // namespace KOLVEX
