/*
 * Turns a begin call on a repository view into a new server object and answers with its handle.
 * OnCall makes the object by method code, has the context announce it and sends one reply; a null
 * object or a missing handle both become kFailed.
 */
#include "SRVMergeBegin.h"

#include "SRVQuickMergeObject.h"
#include "SRVReply.h"
#include "SRVSlowMergeObject.h"
#include "SRVStatus.h"
#include "SRVSubmitObject.h"
#include "SRVWorkspaceMergeObject.h"
#include "SRVWorkspaceTable.h"
#include "SRVHub.h"

namespace KOLVEX::SRV {

namespace {

// A merge goes into a workspace of the caller's in this repository; the
// workspace's stream is the destination.
std::shared_ptr<IServerObject> WorkspaceMerge(const TObjectContext& context, std::uint32_t repositoryId,
                                              WIRE::CMessage& call) {
  // An exception while reading or looking up ends as a null object, so the caller still gets a
  // reply with kFailed.
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t workspaceId = in.GetU32();
    const auto workspace = CWorkspaceTable(context.hub->Store().Handle()).Find(workspaceId);
    // Bytes left after the id refuse the call, as does a workspace of another repository or
    // another user. All these cases look the same to the client.
    if (!in.AtEnd() || !workspace || workspace->repositoryId != repositoryId || workspace->userId != context.userId) {
      return nullptr;
    }
    return std::make_shared<CWorkspaceMergeObject>(context, repositoryId, workspaceId, workspace->streamId);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

bool CMergeBegin::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                         WIRE::CMessage& call) {
  std::shared_ptr<IServerObject> object;
  switch (call.GetCode()) {
    case kBeginQuickMerge: object = std::make_shared<CQuickMergeObject>(context, repositoryId); break;
    case kBeginSlowMerge: object = std::make_shared<CSlowMergeObject>(context, repositoryId); break;
    case kBeginSubmit: object = std::make_shared<CSubmitObject>(context, repositoryId); break;
    case kBeginMerge: object = WorkspaceMerge(context, repositoryId, call); break;
    // Nothing has been sent or read at this point, so the caller is free to offer the call
    // elsewhere.
    default: return false;
  }
  // A context without an announce function gives no handle, and the new object is dropped when
  // this method returns.
  const std::optional<std::uint16_t> handle =
      object && context.announce ? context.announce(object) : std::nullopt;
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  // The handle follows the status only on success; a failed reply ends after the status.
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

}  // namespace KOLVEX::SRV
