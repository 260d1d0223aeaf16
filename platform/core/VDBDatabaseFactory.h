#pragma once
// The core's local databases are bound to the thread that uses them: a
// worker thread binds itself with a key of its own before it touches a
// database and releases the binding when it is done. The GUI thread runs
// the factory's housekeeping between idle passes.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class CDatabaseFactory
{
public:
  CDatabaseFactory() = delete;

  // Closes databases no thread has used for a while. GUI thread only.
  static void PerformHousekeeping();
  static int64_t GetHousekeepingCount();

  // Binds the calling thread to the key; a second binding replaces the
  // first.
  static void SetInstanceKey(const void* pKey);
  // Releases the calling thread's binding, if it is the key's.
  static void TerminateInstanceKey(const void* pKey);
  // The calling thread's key, null when it is not bound.
  static const void* GetInstanceKey();

  // Bindings made and released over the process's life, on every thread:
  // a thread that ends without releasing leaves the two apart.
  static int64_t GetInstanceKeysSet();
  static int64_t GetInstanceKeysTerminated();
};

} // namespace VDB
} // namespace KOLVEX
