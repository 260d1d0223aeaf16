#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SRVClock.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

class CHub;

// Custom actions under way. A client performs one (32): the clients that
// asked for events get event 13 with the action's relay id; the first
// answer 35 with that id goes back to the performer as 22. Without any
// client listening, the performer gets a 22 "not handled" after the
// configured delay.
class CCustomActionRelay {
public:
  static constexpr std::uint16_t kCompletion = 22;

  explicit CCustomActionRelay(CHub& hub) : m_hub(hub) {}

  // Status 0 when the action exists and went out (or waits for its delay),
  // 1 when there is no such action.
  std::uint8_t Perform(ISessionIo& performer, const std::string& user, std::uint32_t actionId,
                       std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t changeId, TTime now);
  // A client's 35: text, u16 relay id, handled, success.
  void OnReply(ISessionIo& from, WIRE::CMessage& reply);
  // Whether an action this client performed still waits for its 22.
  bool IsWaiting(const ISessionIo& performer) const;
  // The client has gone: nothing goes to it any more.
  void Forget(const ISessionIo& io);

  void OnTimer(TTime now);
  std::optional<TTime> NextDeadline() const;

private:
  struct TPending {
    std::uint16_t relayId = 0;
    ISessionIo* performer = nullptr;
    std::string action;
    std::optional<TTime> deadline;  // only when nobody listened
  };

  std::uint16_t NextRelayId();
  static void Complete(const TPending& pending, const std::string& text, bool handled, bool success);

  CHub& m_hub;
  std::vector<TPending> m_pending;
  std::uint16_t m_nextRelayId = 1;
};

}  // namespace KOLVEX::SRV
