#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SRVLoginOptions.h"
#include "SRVSessionIo.h"
#include "SRVStore.h"
#include "SRVUser.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// The login stage of one client: the password challenge (9, then 10), the
// certificate request (12) and the Unix password (36), checked against the
// store's users. 14 goes out only once a check has passed.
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

  CLogin(const CStore& store, const TLoginOptions& options);

  static bool IsLoginCode(std::uint16_t code);
  // Answers one frame of the login stage.
  void OnFrame(ISessionIo& io, WIRE::CMessage& message);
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
  void OnPasswordRequest(ISessionIo& io, WIRE::CMessage& message);
  void OnChallengeResponse(ISessionIo& io, WIRE::CMessage& message);
  void OnCertificateRequest(ISessionIo& io, WIRE::CMessage& message);
  void OnUnixRequest(ISessionIo& io, WIRE::CMessage& message);
  void Reply(ISessionIo& io, std::uint16_t code, std::uint8_t status);
  void Authenticated(ISessionIo& io, const std::string& user);
  std::vector<std::uint8_t> NewChallenge() const;

  const CStore& m_store;
  const TLoginOptions& m_options;
  std::optional<TUser> m_challenged;
  std::vector<std::uint8_t> m_challenge;
  bool m_authenticated = false;
  std::string m_userName;
  std::function<void(ISessionIo&, const std::string&)> m_beforeAuthenticated;
};

}  // namespace KOLVEX::SRV
