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
  // How far the client has come: the server keeps separate room for the
  // first two, so that peers that never get further cannot crowd out the
  // clients that did.
  enum class EStage { kGreeting, kLoggingIn, kWorking };


  virtual ~IConversation() = default;
  virtual void OnStart(ISessionIo& io, TTime now) = 0;
  virtual void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) = 0;
  virtual void OnPeerClosed(ISessionIo& io, TTime now) = 0;
  virtual void OnTimer(ISessionIo& io, TTime now) = 0;
  // When OnTimer wants to run next; nothing when it waits for the client.
  virtual std::optional<TTime> NextDeadline() const = 0;
  // While true, the frames after the one being held wait, unread, until
  // OnTimer has let it go (an answer that must wait).
  virtual bool IsHolding() const { return false; }
  // False for a frame that breaks the conversation's rules: the log shows
  // only its header, as nothing in it is to be trusted or kept.
  virtual bool ExpectsFrame(const WIRE::CMessage&) const { return true; }
  virtual EStage Stage() const { return EStage::kWorking; }
};

}  // namespace KOLVEX::SRV
