/*
 * Hands out counter values an interval apart and checks answers against a queue of the open ones;
 * nothing is due before Start or a first Take.
 */
#include "SRVKeepAlive.h"

namespace KOLVEX::SRV {

CKeepAlive::CKeepAlive(unsigned intervalMs, std::uint32_t firstValue)
    : m_interval(intervalMs), m_counter(firstValue) {}

void CKeepAlive::Start(TTime now) { m_next = now + m_interval; }

bool CKeepAlive::IsDue(TTime now) const { return m_next && now >= *m_next; }

std::uint32_t CKeepAlive::Take(TTime now) {
  m_next = now + m_interval;
  m_outstanding.push_back(m_counter);
  return m_counter++;
}

CKeepAlive::EAnswer CKeepAlive::Answer(std::uint32_t value, std::uint32_t& expected) {
  if (m_outstanding.empty()) {
    return EAnswer::Unasked;
  }
  expected = m_outstanding.front();
  // A wrong answer uses up the value too: with 5 and 6 open, answering 6 is Wrong, and the next
  // answer is compared with 6.
  m_outstanding.pop_front();
  return value == expected ? EAnswer::Matched : EAnswer::Wrong;
}

}  // namespace KOLVEX::SRV
