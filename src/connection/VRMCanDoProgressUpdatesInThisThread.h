#pragma once
// Whether the calling thread may touch windows: progress calls made on any
// other thread are posted to the main frame instead.

namespace KOLVEX {
namespace VRM {

// True on the main thread, and before the toolkit has recorded which thread
// that is: no other thread can exist that early.
bool CanDoProgressUpdatesInThisThread();

} // namespace VRM
} // namespace KOLVEX
