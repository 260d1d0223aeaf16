/*
 * Keeps one key per thread and process-wide counts of bindings, releases and housekeeping passes.
 * The counters are atomic because threads share them; the key is thread-local and needs no lock.
 */
#include "VDBDatabaseFactory.h"

#include <atomic>

namespace KOLVEX {
namespace VDB {

namespace {

std::atomic<int64_t> s_nHousekeeping{0};
std::atomic<int64_t> s_nKeysSet{0};
std::atomic<int64_t> s_nKeysTerminated{0};
thread_local const void* s_pInstanceKey = nullptr;

} // namespace

void CDatabaseFactory::PerformHousekeeping()
{
  ++s_nHousekeeping;
}

int64_t CDatabaseFactory::GetHousekeepingCount()
{
  return s_nHousekeeping.load();
}

void CDatabaseFactory::SetInstanceKey(const void* pKey)
{
  s_pInstanceKey = pKey;
  ++s_nKeysSet;
}

void CDatabaseFactory::TerminateInstanceKey(const void* pKey)
{
  // After binding A and then B, releasing A does nothing and releasing B counts: two set, one
  // terminated.
  if (pKey == nullptr || s_pInstanceKey != pKey)
    return;
  s_pInstanceKey = nullptr;
  ++s_nKeysTerminated;
}

const void* CDatabaseFactory::GetInstanceKey()
{
  return s_pInstanceKey;
}

int64_t CDatabaseFactory::GetInstanceKeysSet()
{
  return s_nKeysSet.load();
}

int64_t CDatabaseFactory::GetInstanceKeysTerminated()
{
  return s_nKeysTerminated.load();
}

} // namespace VDB
} // namespace KOLVEX
