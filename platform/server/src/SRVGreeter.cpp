#include "SRVGreeter.h"

#include <string>

#include "SRVDetailsMessage.h"

namespace KOLVEX::SRV {

CGreeter::CGreeter(const TServerDetails& details, unsigned keepAliveMs, std::uint32_t keepAliveStart)
    : m_details(details),
      m_keepAlive(keepAliveMs != 0 ? std::make_unique<CKeepAlive>(keepAliveMs, keepAliveStart) : nullptr) {}

void CGreeter::OnStart(ISessionIo&, TTime) {}

void CGreeter::OnFrame(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  const std::uint16_t code = message.GetCode();
  if (code == kHello) {
    OnHello(io, message, now);
  } else if (!m_greeted) {
    io.Note("frame code " + std::to_string(code) + " before the hello, closing");
    io.Close();
  } else if (code == kKeepAliveAnswer) {
    OnKeepAliveAnswer(io, message);
  } else {
    io.Note("code " + std::to_string(code) + " is not handled yet");
  }
}

void CGreeter::OnHello(ISessionIo& io, WIRE::CMessage& message, TTime now) {
  if (m_greeted) {
    io.Note("duplicate hello ignored");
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
  io.Note("hello from a client of version " + std::to_string(year) + "/" + std::to_string(revision) + "/" +
          std::to_string(patch) + " for host " + host);
  m_greeted = true;
  io.Send(CDetailsMessage::Build(m_details));
  if (m_keepAlive) {
    m_keepAlive->Start(now);
  }
}

void CGreeter::OnKeepAliveAnswer(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint32_t value = message.Reader().GetU32();
  std::uint32_t expected = 0;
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

void CGreeter::OnPeerClosed(ISessionIo&, TTime) {}

void CGreeter::OnTimer(ISessionIo& io, TTime now) {
  if (m_keepAlive && m_keepAlive->IsDue(now)) {
    WIRE::CMessage ping;
    ping.SetCode(kKeepAlive);
    ping.Writer().PutU32(m_keepAlive->Take(now));
    io.Send(ping);
  }
}

std::optional<TTime> CGreeter::NextDeadline() const {
  return m_keepAlive ? m_keepAlive->NextDue() : std::nullopt;
}

}  // namespace KOLVEX::SRV
