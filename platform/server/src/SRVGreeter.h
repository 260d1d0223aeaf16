#pragma once

#include <memory>

#include "SRVConversation.h"
#include "SRVKeepAlive.h"
#include "SRVLogin.h"
#include "SRVLoginOptions.h"
#include "SRVServerDetails.h"
#include "SRVStore.h"

namespace KOLVEX::SRV {

// The server's own side of a connection: waits for the hello, answers with
// the details of its version profile (or a referral or refusal first, as
// configured), runs the login, switches compression on when asked to, and
// keeps the line alive. Later stages add requests here.
class CGreeter : public IConversation {
public:
  static constexpr std::uint16_t kIdentityRefused = 0;
  static constexpr std::uint16_t kHello = 7;
  static constexpr std::uint16_t kCompression = 17;
  static constexpr std::uint16_t kKeepAlive = 18;
  static constexpr std::uint16_t kCompressionOn = 20;
  static constexpr std::uint16_t kKeepAliveAnswer = 21;

  // keepAliveMs 0: no keep-alive.
  CGreeter(const TServerDetails& details, unsigned keepAliveMs, std::uint32_t keepAliveStart,
           const CStore& store, const TLoginOptions& login);

  void OnStart(ISessionIo& io, TTime now) override;
  void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) override;
  void OnPeerClosed(ISessionIo& io, TTime now) override;
  void OnTimer(ISessionIo& io, TTime now) override;
  std::optional<TTime> NextDeadline() const override;

private:
  void OnHello(ISessionIo& io, WIRE::CMessage& message, TTime now);
  void OnLoginFrame(ISessionIo& io, WIRE::CMessage& message);
  void OnCompressionOn(ISessionIo& io);
  void AfterLogin(ISessionIo& io);
  void OnKeepAliveAnswer(ISessionIo& io, WIRE::CMessage& message);
  void SendEcho(ISessionIo& io);
  void CheckChunkSum(ISessionIo& io, const WIRE::CMessage& message) const;
  bool AtLeast(std::uint16_t year, std::uint8_t revision, std::uint8_t patch) const;

  const TServerDetails& m_details;
  const TLoginOptions& m_options;
  CLogin m_login;
  std::unique_ptr<CKeepAlive> m_keepAlive;
  CKeepAlive m_echo;
  unsigned m_echoesLeft;
  bool m_greeted = false;
  // Between 17 and the client's 20 nothing may go out.
  bool m_awaitingCompressionOn = false;
};

}  // namespace KOLVEX::SRV
