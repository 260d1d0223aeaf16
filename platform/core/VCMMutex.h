#pragma once
// The core's recursive lock: the thread that holds it may take it again.
// TryLock answers false at once when another thread holds it. The lock knows
// its holder, so that a caller about to wait can tell whether letting go of
// its own level really lets other threads in.

#include <atomic>
#include <mutex>
#include <thread>

namespace KOLVEX {
namespace VCM {

class CMutex
{
public:
  CMutex() {}
  CMutex(const CMutex&) = delete;
  CMutex& operator=(const CMutex&) = delete;

  void Lock()
  {
    m_tLock.lock();
    Entered();
  }
  bool TryLock()
  {
    if (!m_tLock.try_lock())
      return false;
    Entered();
    return true;
  }
  void Unlock()
  {
    if (--m_nDepth == 0)
      m_tOwner.store(std::thread::id());
    m_tLock.unlock();
  }
  bool IsHeldByThisThread() const { return m_tOwner.load() == std::this_thread::get_id(); }

private:
  void Entered()
  {
    // Only the holder changes the depth, so it needs no lock of its own.
    if (m_nDepth++ == 0)
      m_tOwner.store(std::this_thread::get_id());
  }

  std::recursive_mutex m_tLock;
  std::atomic<std::thread::id> m_tOwner{};
  int m_nDepth = 0;
};

} // namespace VCM
} // namespace KOLVEX
