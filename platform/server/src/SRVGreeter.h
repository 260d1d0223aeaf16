#pragma once

#include <memory>

#include "SRVConversation.h"
#include "SRVKeepAlive.h"
#include "SRVServerDetails.h"

namespace KOLVEX::SRV {

// The server's own side of a connection: waits for the hello, answers with
// the details of its version profile, then keeps the line alive when asked
// to. Later stages add authentication and requests here.
class CGreeter : public IConversation {
public:
  static constexpr std::uint16_t kHello = 7;
  static constexpr std::uint16_t kKeepAlive = 18;
  static constexpr std::uint16_t kKeepAliveAnswer = 21;

  // keepAliveMs 0: no keep-alive.
  CGreeter(const TServerDetails& details, unsigned keepAliveMs, std::uint32_t keepAliveStart);

  void OnStart(ISessionIo& io, TTime now) override;
  void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) override;
  void OnPeerClosed(ISessionIo& io, TTime now) override;
  void OnTimer(ISessionIo& io, TTime now) override;
  std::optional<TTime> NextDeadline() const override;

private:
  void OnHello(ISessionIo& io, WIRE::CMessage& message, TTime now);
  void OnKeepAliveAnswer(ISessionIo& io, WIRE::CMessage& message);

  const TServerDetails& m_details;
  std::unique_ptr<CKeepAlive> m_keepAlive;
  bool m_greeted = false;
};

}  // namespace KOLVEX::SRV
