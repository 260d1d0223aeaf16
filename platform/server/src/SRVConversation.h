#pragma once

#include <optional>

#include "SRVClock.h"
#include "SRVSessionIo.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// The protocol side of one client session: what to answer, when to act on
// its own. Decode errors thrown from here close the session.
class IConversation {
public:
  virtual ~IConversation() = default;
  virtual void OnStart(ISessionIo& io, TTime now) = 0;
  virtual void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) = 0;
  virtual void OnPeerClosed(ISessionIo& io, TTime now) = 0;
  virtual void OnTimer(ISessionIo& io, TTime now) = 0;
  // When OnTimer wants to run next; nothing when it waits for the client.
  virtual std::optional<TTime> NextDeadline() const = 0;
};

}  // namespace KOLVEX::SRV
