#pragma once
// The node factories take no lock: their caches are read and changed on the
// GUI thread only, and a worker thread hands its node lookups over to it
// (CallOnGuiThread, VWXGuiThreadCall.h). A call from any other thread is a
// programming error, reported through the toolkit's assert handler, which
// the tests turn into a failure.

#include <wx/debug.h>
#include <wx/thread.h>

namespace KOLVEX {
namespace VWX {

inline void AssertGuiThread()
{
  wxASSERT_MSG(wxIsMainThread(), "a node factory was called off the GUI thread");
}

} // namespace VWX
} // namespace KOLVEX
