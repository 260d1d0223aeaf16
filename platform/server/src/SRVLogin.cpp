/*
 * Runs the login conversation of one connection, from the first request to the message 14 that
 * ends it. OnFrame picks a handler by message code; a passed check leads to Authenticated, a
 * refused one to Failed, except that a store failure counts against nobody. A password login takes
 * two frames, and m_challenged and m_challenge carry the user and the bytes sent from the first to
 * the second. Nothing here waits: AnswerTime only works out when an answer is due, and it has to
 * be asked before OnFrame takes the frame, because OnFrame changes the state it reads.
 */
#include "SRVLogin.h"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

// All four arguments are kept by reference, so they must outlive this object.
CLogin::CLogin(const CStore& store, const TLoginOptions& options, CLoginBrake& brake, const TLimits& limits)
    : m_store(store), m_options(options), m_brake(brake), m_limits(limits) {}

// These are the codes the switch in OnFrame handles; a code added to one has to be added to the
// other.
bool CLogin::IsLoginCode(std::uint16_t code) {
  return code == kPasswordRequest || code == kChallengeResponse || code == kCertificateRequest ||
         code == kUnixRequest;
}

WIRE::CMessage CLogin::Referral(const TLoginOptions& options) {
  WIRE::CMessage msg;
  msg.SetCode(kReferral);
  WIRE::CWriter w = msg.Writer();
  w.PutString(options.referHost);
  w.PutU16(options.referPort);
  return msg;
}

WIRE::CMessage CLogin::Refusal(const TLoginOptions& options) {
  WIRE::CMessage msg;
  msg.SetCode(kRefused);
  msg.Writer().PutString(options.refuseReason);
  return msg;
}

std::string CLogin::UserOf(const WIRE::CMessage& message) const {
  const std::uint16_t code = message.GetCode();
  // A challenge response carries only a hash, so the name comes from the request that led to the
  // challenge.
  if (code == kChallengeResponse) {
    return m_challenged ? m_challenged->name : std::string();
  }
  // Reading moves a reader on, so the name is read from a copy and OnFrame still finds the
  // original frame unread.
  WIRE::CMessage copy;
  copy.Assign(message.Data(), message.Size());
  WIRE::CReader& r = copy.Reader();
  const std::string client = r.GetString();
  // A certificate request has the name as its first string; the password and Unix requests put the
  // client's name before it.
  return code == kCertificateRequest ? client : r.GetString();
}

TTime CLogin::AnswerTime(const WIRE::CMessage& message, TTime now) const {
  if (m_authenticated) {
    return now;
  }
  // The waits do not add up, the latest one wins: with loginDelayMs at 200, m_nextAnswer 1 s away
  // and a brake of 3 s on the name, the answer is due in 3 s.
  TTime due = std::max(now + std::chrono::milliseconds(m_options.loginDelayMs), m_nextAnswer);
  try {
    const std::string user = UserOf(message);
    if (!user.empty()) {
      due = std::max(due, m_brake.AnswerTime(user, now));
    }
  } catch (const WIRE::EDecodeError&) {
    // Answered by closing the connection, which tells nothing.
  }
  return due;
}

// The first failure costs the next answer firstLoginDelay, each further one
// twice as much, up to maxLoginDelay.
void CLogin::Failed(const std::string& user) {
  ++m_failures;
  auto delay = m_limits.firstLoginDelay;
  // With a first delay of 500 ms and a maximum of 3 s, four failures cost 500, 1000, 2000 and 3000
  // ms: the fourth doubles to 4000 and is cut by the min below. Stopping at the maximum also keeps
  // the delay from growing with the count until it overflows.
  for (unsigned i = 1; i < m_failures && delay < m_limits.maxLoginDelay; ++i) {
    delay *= 2;
  }
  m_nextAnswer = m_now + std::min(delay, m_limits.maxLoginDelay);
  // A response without a challenge names no user; it slows this connection but marks no name in
  // the shared brake.
  if (!user.empty()) {
    m_brake.OnFailure(user, m_now);
  }
}

void CLogin::OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  // Failed counts its delays from m_now, so this has to be set before any handler runs.
  m_now = now;
  const std::uint16_t code = message.GetCode();
  if (m_authenticated) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kIgnored,
                     "login code " + std::to_string(code) + " after the login ignored");
    return;
  }
  // A challenge response is the second half of an exchange whose request has already been through
  // Intercept; checking again would send a second referral.
  if (code != kChallengeResponse && Intercept(io)) {
    return;
  }
  switch (code) {
    case kPasswordRequest: OnPasswordRequest(io, message); break;
    case kChallengeResponse: OnChallengeResponse(io, message); break;
    case kCertificateRequest: OnCertificateRequest(io, message); break;
    case kUnixRequest: OnUnixRequest(io, message); break;
    default: break;
  }
}

bool CLogin::Intercept(ISessionIo& io) {
  // A refusal is tested first and ends the request, so with both configured no referral is sent.
  // EPoint::Hello has no effect at this point.
  if (m_options.refuseAt == TLoginOptions::EPoint::Request) {
    io.Note("refusing the login request");
    io.Send(Refusal(m_options));
    return true;
  }
  if (m_options.referAt == TLoginOptions::EPoint::Request) {
    // The answer follows for a client that ignores referrals.
    io.Note("referring the client to " + m_options.referHost + ":" + std::to_string(m_options.referPort));
    io.Send(Referral(m_options));
  }
  return false;
}

void CLogin::Reply(ISessionIo& io, std::uint16_t code, std::uint8_t status) {
  WIRE::CMessage msg;
  msg.SetCode(code);
  msg.Writer().PutU8(status);
  io.Send(msg);
}

void CLogin::OnPasswordRequest(ISessionIo& io, WIRE::CMessage& message) {
  WIRE::CReader& r = message.Reader();
  const std::string client = r.GetString();
  const std::string name = r.GetString();
  r.GetBool();
  // A new request voids the earlier challenge even if it is refused itself, so a late response
  // cannot be matched against the former user.
  m_challenged.reset();
  const std::optional<TUser> user = m_store.FindUser(name);
  std::uint8_t status = kOk;
  // The first ground that applies gives the status: a user both locked and expired is reported as
  // kLocked (10).
  if (!user) {
    status = kUnknownUser;
  } else if (user->locked) {
    status = kLocked;
  } else if (user->expired) {
    status = kExpired;
  } else if (!user->passwordLogin) {
    status = kNotAllowed;
  }
  io.Note("password login of '" + name + "' from '" + client + "': status " + std::to_string(status));
  if (status != kOk) {
    Reply(io, kPasswordReply1, status);
    Failed(name);
    return;
  }
  // The whole user record is kept, so the response is checked against the digest as it stood at
  // the request, with no second lookup.
  m_challenged = user;
  m_challenge = NewChallenge();
  WIRE::CMessage msg;
  msg.SetCode(kPasswordReply1);
  WIRE::CWriter w = msg.Writer();
  w.PutU8(kOk);
  w.PutBinary(m_challenge.data(), m_challenge.size());
  io.Send(msg);
}

std::vector<std::uint8_t> CLogin::NewChallenge() const {
  std::vector<std::uint8_t> challenge(kChallengeSize);
  if (m_options.fixedChallenge) {
    for (std::size_t i = 0; i < challenge.size(); ++i) {
      challenge[i] = static_cast<std::uint8_t>(i);
    }
  } else if (RAND_bytes(challenge.data(), static_cast<int>(challenge.size())) != 1) {
    // RAND_bytes reports success with 1 only. Going on after anything else could send a challenge
    // that is still all zeros.
    throw std::runtime_error("no random bytes for the challenge");
  }
  return challenge;
}

void CLogin::OnChallengeResponse(ISessionIo& io, WIRE::CMessage& message) {
  const WIRE::TRaw20 response = message.Reader().GetSHA1();
  // A repeated response ends up here too, since the first one has used up the challenge.
  if (!m_challenged) {
    io.Note("challenge response without a challenge");
    Reply(io, kPasswordReply2, kDenied);
    Failed("");
    return;
  }
  // The expected response is the SHA-1 of the stored digest followed by the 16 challenge bytes, in
  // that order; the password itself is never sent on this path.
  WIRE::CSHA1 sha;
  sha.Update(m_challenged->digest.data(), m_challenged->digest.size());
  sha.Update(m_challenge.data(), m_challenge.size());
  const bool match = sha.Final() == response;
  // The name is copied because the reset below destroys the record it lives in, and the note,
  // Authenticated and Failed still need it.
  const std::string name = m_challenged->name;
  // One answer per challenge: a second try needs a new request.
  m_challenged.reset();
  io.Note("challenge response of '" + name + "' " + (match ? "matches" : "does not match"));
  // The reply 2 goes out before Authenticated sends 14, so the client sees the result of its
  // response first.
  Reply(io, kPasswordReply2, match ? kOk : kWrongPassword);
  if (match) {
    Authenticated(io, name);
  } else {
    Failed(name);
  }
}

// Without transport security there is no certificate to read the user from:
// the client name stands for the certificate's holder.
void CLogin::OnCertificateRequest(ISessionIo& io, WIRE::CMessage& message) {
  const std::string client = message.Reader().GetString();
  const std::optional<TUser> user = m_store.FindUser(client);
  const bool allowed = user && user->certificate && !user->locked;
  io.Note("certificate login of '" + client + "' " + (allowed ? "allowed" : "refused"));
  // Unknown, locked and not enabled for certificates all give the same kDenied; the note does not
  // tell them apart either.
  Reply(io, kCertificateReply, allowed ? kOk : kDenied);
  if (allowed) {
    Authenticated(io, client);
  } else {
    Failed(client);
  }
}

void CLogin::OnUnixRequest(ISessionIo& io, WIRE::CMessage& message) {
  WIRE::CReader& r = message.Reader();
  const std::string client = r.GetString();
  const std::string name = r.GetString();
  std::string password = r.GetString();
  r.GetBool();
  // The frame has been read in full before the try, so an undecodable one leaves this method as an
  // exception and is not reported as a store failure.
  std::uint8_t status = kOk;
  try {
    const std::optional<TUser> user = m_store.FindUser(name);
    if (!user) {
      status = kUnknownUser;
    } else if (user->locked) {
      status = kLocked;
    } else if (!user->unixLogin) {
      status = kNotAllowed;
    } else if (TUser::Digest(name, password) != user->digest) {
      // A wrong password is kDenied (4) here, while the challenge path answers kWrongPassword
      // (13).
      status = kDenied;
    }
  } catch (const std::runtime_error&) {  // a store failure
    status = kServerFailure;
  }
  std::fill(password.begin(), password.end(), '\0');
  io.Note("unix login of '" + name + "' from '" + client + "': status " + std::to_string(status));
  if (status != kOk) {
    Reply(io, kUnixFailure, status);
    if (status != kServerFailure) {  // the store's fault, not the peer's
      Failed(name);
    }
    return;
  }
  // Success has no reply of its own on this path: 14 is the answer, and only failures send 23.
  Authenticated(io, name);
}

void CLogin::Authenticated(ISessionIo& io, const std::string& user) {
  // State is set before the hook runs, so the hook already finds IsAuthenticated true and UserName
  // filled in.
  m_authenticated = true;
  m_userName = user;
  io.Note("'" + user + "' is logged in");
  if (m_beforeAuthenticated) {
    m_beforeAuthenticated(io, user);
  }
  WIRE::CMessage msg;
  msg.SetCode(kAuthenticated);
  io.Send(msg);
}

}  // namespace KOLVEX::SRV
