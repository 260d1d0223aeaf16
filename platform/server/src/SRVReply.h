#pragma once

#include <cstdint>
#include <optional>

#include "SRVStatus.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// The reply to a method call: the call's handle, its code with bit 15 set,
// its caller id, then the status byte; the caller appends the result.
inline WIRE::CMessage ReplyTo(const WIRE::CMessage& call, std::uint8_t status) {
  WIRE::CMessage reply;
  reply.SetHandle(call.GetHandle());
  reply.SetCode(static_cast<std::uint16_t>(call.GetCode() | WIRE::CFrame::kReplyBit));
  reply.SetCallerId(call.GetCallerId());
  reply.Writer().PutU8(status);
  return reply;
}

// The reply to a call that made a new object: 0 and its handle, or 1 when
// none was announced.
inline WIRE::CMessage ReplyWithHandle(const WIRE::CMessage& call, std::optional<std::uint16_t> handle) {
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  return reply;
}

}  // namespace KOLVEX::SRV
