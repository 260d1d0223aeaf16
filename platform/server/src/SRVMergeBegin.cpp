#include "SRVMergeBegin.h"

#include "SRVQuickMergeObject.h"
#include "SRVReply.h"
#include "SRVSlowMergeObject.h"
#include "SRVStatus.h"
#include "SRVSubmitObject.h"

namespace KOLVEX::SRV {

bool CMergeBegin::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                         WIRE::CMessage& call) {
  std::shared_ptr<IServerObject> object;
  switch (call.GetCode()) {
    case kBeginQuickMerge: object = std::make_shared<CQuickMergeObject>(context, repositoryId); break;
    case kBeginSlowMerge: object = std::make_shared<CSlowMergeObject>(context, repositoryId); break;
    case kBeginSubmit: object = std::make_shared<CSubmitObject>(context, repositoryId); break;
    default: return false;
  }
  const std::optional<std::uint16_t> handle = context.announce ? context.announce(object) : std::nullopt;
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

}  // namespace KOLVEX::SRV
