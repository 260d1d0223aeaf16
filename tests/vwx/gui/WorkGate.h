#pragma once
// A gate the test holds shut while work on a thread of its own waits on
// it, so that a window can be looked at, or closed, while its work runs;
// and what the test read before the window was made.

#include <atomic>
#include <cstddef>
#include <future>

namespace KOLVEX {
namespace TEST {

struct TWorkGate
{
  void Open()
  {
    if (!bOpen.exchange(true))
      tOpen.set_value();
  }

  std::promise<void> tOpen;
  std::shared_future<void> tOpened = tOpen.get_future().share();
  std::atomic<bool> bOpen{false};
  // The application's wait count and the log's rows before the window.
  int nWaits = 0;
  size_t nRows = 0;
};

} // namespace TEST
} // namespace KOLVEX
