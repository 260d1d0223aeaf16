#pragma once

#include <memory>

#include "SRVConnectionObject.h"
#include "SRVConversation.h"
#include "SRVHub.h"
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
//
// It also keeps the deadlines of TLimits: a hello within helloTimeout of
// the accept, and after it a frame within idleTimeout while the client
// waits for nothing; and it holds a login frame whose answer the brake on
// guessing makes wait (CLogin::AnswerTime).
class CGreeter : public IConversation {
public:
  static constexpr std::uint16_t kIdentityRefused = 0;
  static constexpr std::uint16_t kHello = 7;
  static constexpr std::uint16_t kCompression = 17;
  static constexpr std::uint16_t kKeepAlive = 18;
  static constexpr std::uint16_t kCompressionOn = 20;
  static constexpr std::uint16_t kKeepAliveAnswer = 21;

  // keepAliveMs 0: no keep-alive.
  CGreeter(CHub& hub, unsigned keepAliveMs, std::uint32_t keepAliveStart);
  ~CGreeter() override;

  void OnStart(ISessionIo& io, TTime now) override;
  void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) override;
  void OnPeerClosed(ISessionIo& io, TTime now) override;
  void OnTimer(ISessionIo& io, TTime now) override;
  std::optional<TTime> NextDeadline() const override;
  bool IsHolding() const override { return m_held.has_value() || m_heldCall.has_value(); }
  bool ExpectsFrame(const WIRE::CMessage& message) const override;
  EStage Stage() const override;

private:
  void OnLoginRequest(ISessionIo& io, WIRE::CMessage& message, TTime now);
  void ReleaseHeld(ISessionIo& io, TTime now);
  // Closes the session when one of its deadlines has passed.
  void CheckDeadlines(ISessionIo& io, TTime now);
  TTime HelloDeadline() const { return m_started + m_limits.helloTimeout; }
  TTime IdleDeadline() const { return m_lastFrame + m_limits.idleTimeout; }
  void Expire(ISessionIo& io, const std::string& why);
  void OnHello(ISessionIo& io, WIRE::CMessage& message, TTime now);
  void OnLoginFrame(ISessionIo& io, WIRE::CMessage& message, TTime now);
  void OnCompressionOn(ISessionIo& io);
  void AfterLogin(ISessionIo& io);
  // The client is logged in: it joins the directory and gets its
  // connection object.
  void Join(ISessionIo& io, const std::string& user);
  void Welcome(ISessionIo& io);
  void OnRequest(ISessionIo& io, WIRE::CMessage& message);
  void OnKeepAliveAnswer(ISessionIo& io, WIRE::CMessage& message);
  void SendEcho(ISessionIo& io);
  void CheckChunkSum(ISessionIo& io, const WIRE::CMessage& message) const;

  const TServerDetails& m_details;
  CHub& m_hub;
  const TLimits& m_limits;
  const TLoginOptions& m_options;
  std::string m_host;
  ISessionIo* m_joined = nullptr;
  std::unique_ptr<CConnectionObject> m_connection;
  CLogin m_login;
  std::unique_ptr<CKeepAlive> m_keepAlive;
  CKeepAlive m_echo;
  unsigned m_echoesLeft;
  bool m_greeted = false;
  TTime m_started{};
  TTime m_lastFrame{};
  // Set once a deadline closed the session: no deadline is due any more.
  bool m_expired = false;
  std::optional<WIRE::CMessage> m_held;
  TTime m_heldUntil{};
  // A call of an object a --delay-answer rule holds back, and until when.
  std::optional<WIRE::CMessage> m_heldCall;
  TTime m_heldCallUntil{};
  // Between 17 and the client's 20 nothing may go out.
  bool m_awaitingCompressionOn = false;
};

}  // namespace KOLVEX::SRV
