#pragma once
// Work a worker thread hands to the GUI thread, waiting for it: the node
// factories take no lock, so their lookups and the nodes they make happen
// there. On the GUI thread the work runs at once. From another thread it is
// queued on the main frame and the caller waits for it; the work is given
// up, and the caller told so, when there is no main frame, when the frame
// goes before the work ran, or while the GUI thread itself waits for the
// caller's thread to end (CGuiCallsClosed), so that a closing application
// never leaves a worker waiting.

#include <functional>

namespace KOLVEX {
namespace VWX {

// False when the work was given up without running.
bool RunOnGuiThread(const std::function<void()>& fnWork);

// The work's result, or a value-initialised T (an empty handle, say) when it
// was given up.
template <class T>
T CallOnGuiThread(const std::function<T()>& fnWork)
{
  T tResult{};
  RunOnGuiThread([&tResult, &fnWork] { tResult = fnWork(); });
  return tResult;
}

// While one of these lives, work handed over from other threads is given
// up, and what waits already gives up within a few milliseconds. GUI
// thread, around a wait for a worker thread or the main frame's end.
class CGuiCallsClosed
{
public:
  CGuiCallsClosed();
  ~CGuiCallsClosed();
  CGuiCallsClosed(const CGuiCallsClosed&) = delete;
  CGuiCallsClosed& operator=(const CGuiCallsClosed&) = delete;
};

} // namespace VWX
} // namespace KOLVEX
