/*
 * Turns the raw client's frames into messages and sorts what arrives between a waiting call and
 * later reads. Send passes outgoing messages on as frames, and Next is the one way in. Call sets
 * aside in m_pending whatever is not its reply; Take and TakeUntil hand out that queue before they
 * read further, so messages keep their order of arrival. Login greets the server itself, so it
 * comes before any other traffic.
 */
#include "SessionClient.h"

#include "WireVectors.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV::TEST {

CSessionClient::CSessionClient(std::uint16_t port, int receiveBuffer)
    : m_raw(std::make_unique<CRawClient>(port, receiveBuffer)) {}

WIRE::CMessage CSessionClient::Message(std::uint16_t handle, std::uint16_t code, const std::vector<std::uint8_t>& values) {
  WIRE::CMessage msg;
  msg.SetHandle(handle);
  msg.SetCode(code);
  msg.Writer().PutRaw(values.data(), values.size());
  return msg;
}

std::vector<std::uint8_t> CSessionClient::Values(const WIRE::CMessage& message) {
  if (message.Size() < WIRE::CMessage::kHeaderSize) {
    return {};
  }
  return std::vector<std::uint8_t>(message.Data() + WIRE::CMessage::kHeaderSize, message.Data() + message.Size());
}

// The first two bytes of a frame are not part of the message, so they are skipped. A frame shorter
// than that counts as nothing received and leaves the message as it was.
bool CSessionClient::Next(WIRE::CMessage& message, std::chrono::milliseconds timeout) {
  const TBytes frame = m_raw->ReadFrame(timeout);
  if (frame.size() < 2) {
    return false;
  }
  message.Assign(frame.data() + 2, frame.size() - 2);
  return true;
}

bool CSessionClient::Login(const std::string& user, const std::string& password) {
  m_raw->Send(WIRE::VECTORS::HelloFrame());
  WIRE::CMessage details;
  if (!Next(details, CRawClient::kTimeout) || details.GetCode() != 0) {
    return false;
  }
  WIRE::CMessage request;
  request.SetCode(36);
  WIRE::CWriter w = request.Writer();
  w.PutString("host");
  w.PutString(user);
  w.PutString(password);
  w.PutBool(false);
  Send(request);
  m_welcome = Take();
  for (const WIRE::CMessage& msg : m_welcome) {
    // Take has already read until the quiet moment, so the 14 may stand anywhere among these
    // messages.
    if (msg.GetHandle() == 0 && msg.GetCode() == 14) {
      return true;
    }
  }
  return false;
}

void CSessionClient::Send(WIRE::CMessage message) { m_raw->Send(message.ToFrame()); }

WIRE::CMessage CSessionClient::Call(std::uint16_t handle, std::uint16_t code, const std::vector<std::uint8_t>& values) {
  WIRE::CMessage call = Message(handle, code, values);
  const std::uint32_t caller = m_nextCaller++;
  call.SetCallerId(caller);
  Send(call);
  m_beforeReply.clear();
  WIRE::CMessage msg;
  while (Next(msg, CRawClient::kTimeout)) {
    // Handle and code alone would also fit a late reply to an earlier call that gave up; the
    // caller id tells them apart. Each frame read gets the full timeout afresh, so unrelated
    // messages prolong the wait.
    if (msg.GetHandle() == handle && msg.GetCode() == (code | WIRE::CFrame::kReplyBit) && msg.GetCallerId() == caller) {
      return msg;
    }
    m_pending.push_back(msg);
    m_beforeReply.push_back(msg);
  }
  return WIRE::CMessage();
}

std::vector<WIRE::CMessage> CSessionClient::Take(std::chrono::milliseconds quiet) {
  std::vector<WIRE::CMessage> taken;
  taken.swap(m_pending);
  WIRE::CMessage msg;
  while (Next(msg, quiet)) {
    taken.push_back(msg);
  }
  return taken;
}

std::vector<WIRE::CMessage> CSessionClient::TakeUntil(std::uint16_t handle, std::uint16_t code) {
  std::vector<WIRE::CMessage> taken;
  taken.swap(m_pending);
  // The wanted message may already have been set aside by Call, and it would not arrive a second
  // time.
  for (const WIRE::CMessage& msg : taken) {
    if (msg.GetHandle() == handle && msg.GetCode() == code) {
      return taken;
    }
  }
  WIRE::CMessage msg;
  while (Next(msg, CRawClient::kTimeout)) {
    taken.push_back(msg);
    if (msg.GetHandle() == handle && msg.GetCode() == code) {
      break;
    }
  }
  return taken;
}

}  // namespace KOLVEX::SRV::TEST
