#pragma once
// The core's recursive lock: the thread that holds it may take it again.
// TryLock answers false at once when another thread holds it.

#include <mutex>

namespace KOLVEX {
namespace VCM {

class CMutex
{
public:
  CMutex() {}
  CMutex(const CMutex&) = delete;
  CMutex& operator=(const CMutex&) = delete;

  void Lock() { m_tLock.lock(); }
  bool TryLock() { return m_tLock.try_lock(); }
  void Unlock() { m_tLock.unlock(); }

private:
  std::recursive_mutex m_tLock;
};

} // namespace VCM
} // namespace KOLVEX
