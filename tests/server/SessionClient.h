#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RawClient.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV::TEST {

// A raw client that greets the server, logs in by Unix password and then
// speaks messages: one-way sends, method calls that wait for their reply,
// and reads of what the server sends unasked.
class CSessionClient {
public:
  static constexpr std::chrono::milliseconds kQuiet{300};

  explicit CSessionClient(std::uint16_t port, int receiveBuffer = 0);

  // Hello, details, 36; true once 14 came. Every message after the details
  // up to the quiet moment after 14 is in Welcome().
  bool Login(const std::string& user, const std::string& password);
  const std::vector<WIRE::CMessage>& Welcome() const { return m_welcome; }

  void Send(WIRE::CMessage message);
  CRawClient& Raw() { return *m_raw; }
  // A call with the next caller id; the reply, or an empty message when
  // none came in time. What else arrived meanwhile is kept for Take().
  WIRE::CMessage Call(std::uint16_t handle, std::uint16_t code, const std::vector<std::uint8_t>& values = {});
  // What came between the last call and its reply.
  const std::vector<WIRE::CMessage>& BeforeReply() const { return m_beforeReply; }
  // Messages until the server has been quiet for a moment.
  std::vector<WIRE::CMessage> Take(std::chrono::milliseconds quiet = kQuiet);
  // Messages up to and including the first of this code on this handle.
  std::vector<WIRE::CMessage> TakeUntil(std::uint16_t handle, std::uint16_t code);

  static WIRE::CMessage Message(std::uint16_t handle, std::uint16_t code, const std::vector<std::uint8_t>& values);
  static std::vector<std::uint8_t> Values(const WIRE::CMessage& message);

private:
  bool Next(WIRE::CMessage& message, std::chrono::milliseconds timeout);

  std::unique_ptr<CRawClient> m_raw;
  std::vector<WIRE::CMessage> m_welcome;
  std::vector<WIRE::CMessage> m_pending;
  std::vector<WIRE::CMessage> m_beforeReply;
  std::uint32_t m_nextCaller = 0x80000000u;
};

}  // namespace KOLVEX::SRV::TEST
