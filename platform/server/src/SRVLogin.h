#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SRVClock.h"
#include "SRVLimits.h"
#include "SRVLoginBrake.h"
#include "SRVLoginOptions.h"
#include "SRVSessionIo.h"
#include "SRVStore.h"
#include "SRVUser.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// The login stage of one client: the password challenge (9, then 10), the
// certificate request (12) and the Unix password (36), checked against the
// store's users. 14 goes out only once a check has passed.
//
// Failed logins put a brake on the next answers: the connection's next
// login answer waits after each failure (longer with every one), and a user
// name that failed too often is answered late on every connection
// (CLoginBrake). The answers themselves stay as the protocol has them.
class CLogin {
public:
  static constexpr std::uint16_t kPasswordRequest = 9;
  static constexpr std::uint16_t kChallengeResponse = 10;
  static constexpr std::uint16_t kCertificateRequest = 12;
  static constexpr std::uint16_t kUnixRequest = 36;
  static constexpr std::uint16_t kPasswordReply1 = 1;
  static constexpr std::uint16_t kPasswordReply2 = 2;
  static constexpr std::uint16_t kCertificateReply = 4;
  static constexpr std::uint16_t kRefused = 13;
  static constexpr std::uint16_t kAuthenticated = 14;
  static constexpr std::uint16_t kUnixFailure = 23;
  static constexpr std::uint16_t kReferral = 25;
  static constexpr std::size_t kChallengeSize = 16;

  // Status values of the replies.
  static constexpr std::uint8_t kOk = 0;
  static constexpr std::uint8_t kServerFailure = 1;
  static constexpr std::uint8_t kDenied = 4;
  static constexpr std::uint8_t kUnknownUser = 9;
  static constexpr std::uint8_t kLocked = 10;
  static constexpr std::uint8_t kExpired = 11;
  static constexpr std::uint8_t kNotAllowed = 12;
  static constexpr std::uint8_t kWrongPassword = 13;

  CLogin(const CStore& store, const TLoginOptions& options, CLoginBrake& brake, const TLimits& limits);

  static bool IsLoginCode(std::uint16_t code);
  // When the answer to this login frame, come at `now`, may go out.
  TTime AnswerTime(const WIRE::CMessage& message, TTime now) const;
  // Answers one frame of the login stage.
  void OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now);
  bool IsAuthenticated() const { return m_authenticated; }
  const std::string& UserName() const { return m_userName; }
  // Runs once a check has passed, just before 14 goes out.
  void SetBeforeAuthenticated(std::function<void(ISessionIo&, const std::string&)> hook) {
    m_beforeAuthenticated = std::move(hook);
  }

  // A referral (25) or a refusal (13) message for the options' point.
  static WIRE::CMessage Referral(const TLoginOptions& options);
  static WIRE::CMessage Refusal(const TLoginOptions& options);

private:
  // A refusal or referral configured for the request; true when the
  // request is answered no further.
  bool Intercept(ISessionIo& io);
  // The user a login frame names; empty when it names none.
  std::string UserOf(const WIRE::CMessage& message) const;
  void Failed(const std::string& user);
  void OnPasswordRequest(ISessionIo& io, WIRE::CMessage& message);
  void OnChallengeResponse(ISessionIo& io, WIRE::CMessage& message);
  void OnCertificateRequest(ISessionIo& io, WIRE::CMessage& message);
  void OnUnixRequest(ISessionIo& io, WIRE::CMessage& message);
  void Reply(ISessionIo& io, std::uint16_t code, std::uint8_t status);
  void Authenticated(ISessionIo& io, const std::string& user);
  std::vector<std::uint8_t> NewChallenge() const;

  const CStore& m_store;
  const TLoginOptions& m_options;
  CLoginBrake& m_brake;
  const TLimits& m_limits;
  // The time of the frame being answered, and the brake of this connection:
  // its failures so far and when its next login answer may go out.
  TTime m_now{};
  unsigned m_failures = 0;
  TTime m_nextAnswer{};
  std::optional<TUser> m_challenged;
  std::vector<std::uint8_t> m_challenge;
  bool m_authenticated = false;
  std::string m_userName;
  std::function<void(ISessionIo&, const std::string&)> m_beforeAuthenticated;
};

}  // namespace KOLVEX::SRV
