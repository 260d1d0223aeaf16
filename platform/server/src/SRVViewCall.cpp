/*
 * Runs repository view methods against the hub's store and turns decode and store errors into a
 * failed reply. Methods that serve a list can pass its source to HandOutEnum, which announces it
 * and answers the call.
 */
#include "SRVViewCall.h"

#include <string>

#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

void HandOutEnum(const TViewCall& c, std::uint8_t type, std::unique_ptr<IRecordSource> source) {
  const std::optional<std::uint16_t> handle =
      c.context.announceEnum ? c.context.announceEnum(type, std::move(source)) : std::nullopt;
  WIRE::CMessage reply = ReplyTo(c.call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  c.io.Send(reply);
}

void RunViewMethod(TViewMethod method, const char* family, const TObjectContext& context,
                   std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call) {
  // Tested first because the store handle below is taken through the hub.
  if (context.hub == nullptr) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  const TViewCall c{context, repositoryId, io, call, context.hub->Store().Handle()};
  const std::string what = std::string(family) + " method " + std::to_string(call.GetCode()) + ": ";
  try {
    // The method sends its own success reply; it should do so last, since an error thrown
    // afterwards would send a second one.
    method(c);
  } catch (const WIRE::EDecodeError& e) {
    io.Note(what + "the payload does not decode: " + e.what());
    io.Send(ReplyTo(call, TStatus::kFailed));
  } catch (const EStoreError& e) {
    io.Note(what + e.what());
    io.Send(ReplyTo(call, TStatus::kFailed));
  }
}

}  // namespace KOLVEX::SRV
