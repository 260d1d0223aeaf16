#pragma once
// What the tests of the application's idle work share: the running
// application and one idle pass of it, as the event loop would send it.

#include "VWXApplication.h"

#include <wx/app.h>

namespace KOLVEX {
namespace TEST {

inline VWX::CApplication& App()
{
  return *VWX::CApplication::GetInstance();
}

// Whether the pass asked for another.
inline bool Idle()
{
  wxIdleEvent tIdle;
  wxTheApp->ProcessEvent(tIdle);
  return tIdle.MoreRequested();
}

} // namespace TEST
} // namespace KOLVEX
