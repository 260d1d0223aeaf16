#include "SRVGreeter.h"

#include <algorithm>
#include <string>

#include "SRVDetailsMessage.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "kolvex/wire/WIREAdler32.h"
#include "kolvex/wire/WIREByteOrder.h"

namespace KOLVEX::SRV {

namespace {

// Chunks of more data than this carry a check sum to servers before 2005/1.
constexpr std::size_t kChunkSumMinData = 7;
// Echo values stay clear of the keep-alive's counter.
constexpr std::uint32_t kEchoFirstValue = 0x10000000u;

}  // namespace

CGreeter::CGreeter(CHub& hub, unsigned keepAliveMs, std::uint32_t keepAliveStart)
    : m_details(hub.Details()),
      m_hub(hub),
      m_limits(hub.Limits()),
      m_options(hub.Options()),
      m_login(hub.Store(), hub.Options(), hub.Brake(), hub.Limits()),
      m_keepAlive(keepAliveMs != 0 ? std::make_unique<CKeepAlive>(keepAliveMs, keepAliveStart) : nullptr),
      m_echo(0, kEchoFirstValue),
      m_echoesLeft(hub.Options().echoCount) {
  m_login.SetBeforeAuthenticated([this](ISessionIo& io, const std::string& user) {
    Join(io, user);
    if (m_options.welcomeBeforeAuthenticated) {
      Welcome(io);
    }
  });
}

CGreeter::~CGreeter() {
  if (m_joined != nullptr) {
    m_hub.Leave(*m_joined);
  }
}

void CGreeter::Join(ISessionIo& io, const std::string& user) {
  std::optional<TUser> found = m_hub.Store().FindUser(user);
  if (!found) {
    found = TUser();
    found->name = user;
  }
  m_hub.Join(io, user, m_host);
  m_joined = &io;
  m_connection = std::make_unique<CConnectionObject>(m_hub, *found);
}

void CGreeter::Welcome(ISessionIo& io) {
  if (m_connection) {
    m_connection->Welcome(io);
  }
}

void CGreeter::OnStart(ISessionIo&, TTime now) {
  m_started = now;
  m_lastFrame = now;
}

bool CGreeter::ExpectsFrame(const WIRE::CMessage& message) const {
  return m_greeted || (message.GetHandle() == 0 && message.GetCode() == kHello);
}

IConversation::EStage CGreeter::Stage() const {
  if (!m_greeted) {
    return EStage::kGreeting;
  }
  return m_joined == nullptr ? EStage::kLoggingIn : EStage::kWorking;
}

void CGreeter::OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  const std::uint16_t code = message.GetCode();
  m_lastFrame = now;
  // Whatever its handle: nothing but the hello opens the conversation.
  if (!ExpectsFrame(message)) {
    io.Note("frame code " + std::to_string(code) + " for handle " + std::to_string(message.GetHandle()) +
            " before the hello, closing");
    io.Close();
    return;
  }
  if (!m_details.AtLeast(2005, 1, 0)) {
    CheckChunkSum(io, message);
  }
  if (message.GetHandle() != 0) {
    if (m_options.echoHandle != 0 && message.GetHandle() == m_options.echoHandle && m_login.IsAuthenticated()) {
      io.Send(message);
    } else if (m_connection) {
      if (const unsigned ms = m_connection->HeldBackMs(message)) {
        io.Note("answer held back " + std::to_string(ms) + " ms");
        m_heldCall = message;
        m_heldCallUntil = now + std::chrono::milliseconds(ms);
        return;
      }
      m_connection->OnObjectFrame(io, message);
    } else {
      io.NoteUnhandled(ISessionIo::EUnhandled::kHandle,
                       "frame for handle " + std::to_string(message.GetHandle()) + " before the login");
    }
  } else if (code == kHello) {
    OnHello(io, message, now);
  } else if (code == kIdentityRefused) {
    io.Note("the client refused this server's identity, closing");
    io.Close();
  } else if (CLogin::IsLoginCode(code)) {
    OnLoginRequest(io, message, now);
  } else if (code == kCompressionOn && m_awaitingCompressionOn) {
    OnCompressionOn(io);
  } else if (code == kKeepAliveAnswer) {
    OnKeepAliveAnswer(io, message);
  } else {
    OnRequest(io, message);
  }
}

// A call nobody answers would hold the client for ever: it gets status 2.
void CGreeter::OnRequest(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t code = message.GetCode();
  if (m_connection && m_connection->OnFrame(io, message)) {
    return;
  }
  io.NoteUnhandled(ISessionIo::EUnhandled::kCode, "code " + std::to_string(code) + " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

void CGreeter::OnHello(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  if (m_greeted) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kIgnored, "duplicate hello ignored");
    return;
  }
  WIRE::CReader& r = message.Reader();
  r.GetU32();
  r.GetU32();
  const std::uint16_t year = r.GetU16();
  const std::uint16_t revision = r.GetU16();
  const std::uint16_t patch = r.GetU16();
  r.GetU32();
  r.GetIdentity();
  const std::string host = r.GetString();
  m_host = host;
  io.Note("hello from a client of version " + std::to_string(year) + "/" + std::to_string(revision) + "/" +
          std::to_string(patch) + " for host " + host);
  m_greeted = true;
  if (m_options.refuseAt == TLoginOptions::EPoint::Hello) {
    io.Note("refusing the connection");
    io.Send(CLogin::Refusal(m_options));
    return;
  }
  if (m_options.referAt == TLoginOptions::EPoint::Hello) {
    // The details follow for a client that ignores referrals.
    io.Note("referring the client to " + m_options.referHost + ":" + std::to_string(m_options.referPort));
    io.Send(CLogin::Referral(m_options));
  }
  io.Send(CDetailsMessage::Build(m_details));
  if (m_keepAlive) {
    m_keepAlive->Start(now);
  }
}

// An answer the brake makes wait: the frame is kept, and the ones after it
// stay unread until it has been answered.
void CGreeter::OnLoginRequest(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  const TTime due = m_login.AnswerTime(message, now);
  if (due <= now) {
    OnLoginFrame(io, message, now);
    return;
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
  io.Note("login answer held back " + std::to_string(wait) + " ms" +
          (m_options.loginDelayMs > 0 ? std::string(" (login delay)") : std::string(" after failed logins")));
  m_held = message;
  m_heldUntil = due;
}

void CGreeter::ReleaseHeld(ISessionIo& io, TTime now) {
  if (m_heldCall && now >= m_heldCallUntil && m_connection) {
    WIRE::CMessage message = std::move(*m_heldCall);
    m_heldCall.reset();
    m_connection->OnObjectFrame(io, message);
  }
  if (m_held && now >= m_heldUntil) {
    WIRE::CMessage message = std::move(*m_held);
    m_held.reset();
    OnLoginFrame(io, message, now);
  }
}

void CGreeter::OnLoginFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  const bool before = m_login.IsAuthenticated();
  m_login.OnFrame(io, message, now);
  if (!before && m_login.IsAuthenticated()) {
    AfterLogin(io);
  }
}

void CGreeter::AfterLogin(ISessionIo& io) {
  if (m_options.compression) {
    WIRE::CMessage on;
    on.SetCode(kCompression);
    io.Send(on);
    m_awaitingCompressionOn = true;
    return;
  }
  if (!m_options.welcomeBeforeAuthenticated) {
    Welcome(io);
  }
  SendEcho(io);
}

// Everything after the client's 20 comes compressed, both ways, in the
// variant a server of this version uses.
void CGreeter::OnCompressionOn(ISessionIo& io) {
  m_awaitingCompressionOn = false;
  const bool freshStreamPerFlush = !m_details.AtLeast(2006, 4, 2);
  io.Note(std::string("compression on, ") + (freshStreamPerFlush ? "a fresh stream per flush" : "one stream"));
  io.StartCompression(freshStreamPerFlush);
  if (!m_options.welcomeBeforeAuthenticated) {
    Welcome(io);
  }
  SendEcho(io);
}

void CGreeter::SendEcho(ISessionIo& io) {
  if (m_echoesLeft == 0) {
    return;
  }
  --m_echoesLeft;
  WIRE::CMessage ping;
  ping.SetCode(kKeepAlive);
  ping.Writer().PutU32(m_echo.Take(TClock::now()));
  io.Send(ping);
}

void CGreeter::OnKeepAliveAnswer(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint32_t value = message.Reader().GetU32();
  std::uint32_t expected = 0;
  if (m_echo.Answer(value, expected) == CKeepAlive::EAnswer::Matched) {
    if (m_echoesLeft == 0) {
      io.Note("echo round trips done " + std::to_string(m_options.echoCount) + " matched");
    } else {
      SendEcho(io);
    }
    return;
  }
  const CKeepAlive::EAnswer answer =
      m_keepAlive ? m_keepAlive->Answer(value, expected) : CKeepAlive::EAnswer::Unasked;
  if (answer == CKeepAlive::EAnswer::Matched) {
    io.Note("keepalive answer " + std::to_string(value) + " matched");
  } else if (answer == CKeepAlive::EAnswer::Wrong) {
    io.Note("keepalive answer " + std::to_string(value) + " WRONG, expected " + std::to_string(expected));
  } else {
    io.Note("keepalive answer " + std::to_string(value) + " UNASKED");
  }
}

// A data chunk: its u16 count fills the frame exactly where a caller id would
// start. Servers before 2005/1 get real check sums on the larger ones.
void CGreeter::CheckChunkSum(ISessionIo& io, const WIRE::CMessage& message) const {
  const std::size_t size = message.Size();
  if (message.GetHandle() == 0 || size < WIRE::CMessage::kChunkHeaderSize ||
      WIRE::LoadU16(message.Data() + WIRE::CMessage::kChunkCountOffset) != size - WIRE::CMessage::kChunkHeaderSize ||
      size - WIRE::CMessage::kChunkHeaderSize < kChunkSumMinData) {
    return;
  }
  const std::uint32_t expected = WIRE::CAdler32::Of(message.Data() + WIRE::CMessage::kHandleOffset,
                                                    size - WIRE::CMessage::kHandleOffset);
  if (message.GetChecksum() != expected) {
    io.Note("chunk check sum MISMATCH for handle " + std::to_string(message.GetHandle()) + ": got " +
            std::to_string(message.GetChecksum()) + ", expected " + std::to_string(expected));
  }
}

void CGreeter::OnPeerClosed(ISessionIo& io, TTime) {
  m_hub.Leave(io);
  m_joined = nullptr;
}

void CGreeter::Expire(ISessionIo& io, const std::string& why) {
  m_expired = true;
  io.Note(why + ", closing");
  io.Close();
}

void CGreeter::CheckDeadlines(ISessionIo& io, TTime now) {
  if (m_expired) {
    return;
  }
  if (!m_greeted) {
    if (now >= HelloDeadline()) {
      Expire(io, "no hello within " + std::to_string(m_limits.helloTimeout.count()) + " s");
    }
    return;
  }
  if (now < IdleDeadline()) {
    return;
  }
  // A client that waits for the server is not idle: its time starts again.
  if (m_held || m_heldCall || (m_joined != nullptr && m_hub.Relay().IsWaiting(*m_joined))) {
    m_lastFrame = now;
    return;
  }
  Expire(io, "idle for " + std::to_string(m_limits.idleTimeout.count()) + " s");
}

void CGreeter::OnTimer(ISessionIo& io, TTime now) {
  CheckDeadlines(io, now);
  if (m_expired) {
    return;
  }
  ReleaseHeld(io, now);
  if (m_awaitingCompressionOn) {
    return;
  }
  if (m_keepAlive && m_keepAlive->IsDue(now)) {
    WIRE::CMessage ping;
    ping.SetCode(kKeepAlive);
    ping.Writer().PutU32(m_keepAlive->Take(now));
    io.Send(ping);
  }
}

std::optional<TTime> CGreeter::NextDeadline() const {
  if (m_expired) {
    return std::nullopt;
  }
  TTime next = m_greeted ? IdleDeadline() : HelloDeadline();
  if (m_held) {
    next = std::min(next, m_heldUntil);
  }
  if (m_heldCall) {
    next = std::min(next, m_heldCallUntil);
  }
  if (m_keepAlive && !m_awaitingCompressionOn) {
    if (const auto due = m_keepAlive->NextDue()) {
      next = std::min(next, *due);
    }
  }
  return next;
}

}  // namespace KOLVEX::SRV
