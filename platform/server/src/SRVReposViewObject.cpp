#include "SRVReposViewObject.h"

#include <string>

#include "SRVHub.h"
#include "SRVMergeBegin.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStreamDataTable.h"
#include "SRVStreamTable.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

void CReposViewObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  const std::string what = "repository view of " + std::to_string(m_repositoryId) + ": ";
  if (message.GetCode() == kGetStreamEnum && message.GetCallerId() != 0) {
    io.Note(what + "streams");
    HandOut(io, message, kStreamEnumType,
            std::make_unique<CStreamTable>(m_context.hub->Store().Handle(), m_repositoryId));
    return;
  }
  if (message.GetCode() == kGetStreamDataEnumForId && message.GetCallerId() != 0) {
    std::uint32_t id = 0;
    try {
      WIRE::CReader& in = message.Reader();
      id = in.GetU32();
      in.GetBool();  // the items below it: the local server lists the one item
    } catch (const WIRE::EDecodeError& e) {
      io.Note(what + "project item: " + e.what());
      io.Send(ReplyTo(message, TStatus::kFailed));
      return;
    }
    io.Note(what + "project item " + std::to_string(id));
    HandOut(io, message, kStreamDataEnumType,
            std::make_unique<CStreamDataTable>(m_context.hub->Store().Handle(), m_repositoryId, id));
    return;
  }
  if (message.GetCallerId() != 0 && CMergeBegin::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  io.Note(what + "code " + std::to_string(message.GetCode()) + " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

void CReposViewObject::HandOut(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type,
                               std::unique_ptr<IRecordSource> source) {
  const std::optional<std::uint16_t> handle = m_context.announceEnum(type, std::move(source));
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
