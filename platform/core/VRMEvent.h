#pragma once
// A wake-up flag one thread signals and another tests: the waits of the
// connection poll it between reads, so a signal ends a wait within one poll.

#include <atomic>

namespace KOLVEX {
namespace VRM {

class CEvent
{
public:
  CEvent() : m_bSignalled(false) {}
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void Reset() { m_bSignalled.store(false, std::memory_order_release); }
  void Signal() { m_bSignalled.store(true, std::memory_order_release); }
  bool Test() const { return m_bSignalled.load(std::memory_order_acquire); }

private:
  std::atomic<bool> m_bSignalled;
};

} // namespace VRM
} // namespace KOLVEX
