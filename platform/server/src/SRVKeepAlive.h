#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "SRVClock.h"

namespace KOLVEX::SRV {

// The echo the server asks for every interval: it sends a counter and
// expects the same value back, answers in the order they were asked for.
class CKeepAlive {
public:
  enum class EAnswer { Matched, Wrong, Unasked };

  CKeepAlive(unsigned intervalMs, std::uint32_t firstValue);

  void Start(TTime now);
  bool IsDue(TTime now) const;
  std::optional<TTime> NextDue() const { return m_next; }
  // The value to send now; the next one falls due an interval later.
  std::uint32_t Take(TTime now);
  // Checks an answer against the oldest outstanding value, which it
  // reports in expected.
  EAnswer Answer(std::uint32_t value, std::uint32_t& expected);

private:
  std::chrono::milliseconds m_interval;
  std::uint32_t m_counter;
  std::optional<TTime> m_next;
  std::deque<std::uint32_t> m_outstanding;
};

}  // namespace KOLVEX::SRV
