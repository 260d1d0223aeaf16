#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <string>

#include "SRVClock.h"
#include "SRVLimits.h"

namespace KOLVEX::SRV {

// The server-wide half of the brake on guessing: the failed logins of each
// user name over the last window. A name with too many of them is braked:
// every login attempt for it is answered late until a window after the last
// failure. The table keeps at most a bounded number of names, so made-up
// names cannot grow it without end.
class CLoginBrake {
public:
  explicit CLoginBrake(const TLimits& limits) : m_limits(limits) {}

  void OnFailure(const std::string& user, TTime now);
  // The earliest time an attempt for this user that came at `now` may be
  // answered: now, or later while the name is braked.
  TTime AnswerTime(const std::string& user, TTime now) const;

private:
  struct TFailures {
    std::deque<TTime> times;  // within the window, oldest first
    TTime brakedUntil{};      // never past the last failure's window
    std::list<std::string>::iterator place;
  };

  // Drops the names whose last failure's window has passed.
  void Forget(TTime now);

  const TLimits& m_limits;
  std::map<std::string, TFailures> m_users;
  // The names by their last failure, oldest first.
  std::list<std::string> m_order;
};

}  // namespace KOLVEX::SRV
