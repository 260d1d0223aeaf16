#pragma once
// How often a yield from a wait on the network may run the toolkit's idle
// pass. The toolkit's yield sends idle and update events to every window
// there is, shown or hidden; a synchronous call yields at each poll of its
// wait, so a request made of thousands of short calls (a shelve sends one
// per file) walked every window thousands of times, and took the longer the
// more windows were open. Pending events still run at every yield; only the
// walk waits until the last one is old enough, which keeps the windows
// painted and their commands updated many times a second.

#include <chrono>
#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CYieldIdlePacer
{
public:
  using TClock = std::chrono::steady_clock;

  static const int64_t DEFAULT_INTERVAL_MS = 40;

  // Whether a yield at tNow may walk the windows; true at the first ask.
  bool MayWalk(TClock::time_point tNow) const;
  // A walk ran at tNow, in a yield or in a plain idle pass.
  void Walked(TClock::time_point tNow);
  // A walk passed over: one is owed to the next idle pass after the yield.
  void Skipped() { m_bOwed = true; }
  // Whether a walk was passed over since the last one, and forgets it.
  bool TakeOwed();

  // The shortest time between two walks inside yields; 0 lets every yield
  // walk. For tests, which need either end whatever the machine's speed.
  static void SetInterval(int64_t nMilliseconds);
  static int64_t GetInterval();

private:
  TClock::time_point m_tLastWalk;
  bool m_bWalked = false;
  bool m_bOwed = false;
};

} // namespace VWX
} // namespace KOLVEX
