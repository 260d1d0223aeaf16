/*
 * Keeps the recent failure times of each user name and delays answers for names that fail too
 * often. The map holds the times and the list orders the names by last failure; both must always
 * hold the same names, joined by each entry's place.
 */
#include "SRVLoginBrake.h"

namespace KOLVEX::SRV {

void CLoginBrake::OnFailure(const std::string& user, TTime now) {
  Forget(now);
  auto it = m_users.find(user);
  if (it == m_users.end()) {
    if (m_users.size() >= m_limits.trackedUsers) {
      // The map entry goes first, as its key is read from the list's front.
      m_users.erase(m_order.front());
      m_order.pop_front();
    }
    it = m_users.emplace(user, TFailures()).first;
    it->second.place = m_order.insert(m_order.end(), user);
  } else {
    // Splicing moves the node without invalidating place.
    m_order.splice(m_order.end(), m_order, it->second.place);
  }
  TFailures& failures = it->second;
  failures.times.push_back(now);
  // The time just added stops this loop, given a window above zero.
  while (failures.times.front() + m_limits.userWindow <= now) {
    failures.times.pop_front();
  }
  // With a limit of 5 and a 10-minute window, a fifth failure at 12:09, the first being at 12:00,
  // brakes until 12:19.
  if (failures.times.size() >= m_limits.userFailures) {
    failures.brakedUntil = now + m_limits.userWindow;
  }
}

TTime CLoginBrake::AnswerTime(const std::string& user, TTime now) const {
  const auto it = m_users.find(user);
  return it != m_users.end() && now < it->second.brakedUntil ? now + m_limits.userDelay : now;
}

void CLoginBrake::Forget(TTime now) {
  while (!m_order.empty()) {
    const auto it = m_users.find(m_order.front());
    // The list is sorted by last failure, so the first recent name ends the search.
    if (it->second.times.back() + m_limits.userWindow > now) {
      return;
    }
    m_users.erase(it);
    m_order.pop_front();
  }
}

}  // namespace KOLVEX::SRV
