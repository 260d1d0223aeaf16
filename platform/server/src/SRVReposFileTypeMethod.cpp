/*
 * Answers one repository-view call with a new enumeration over the server's file-type table, or
 * with a refusal, and tells the dispatcher through its result whether the call was its own.
 */
#include "SRVReposFileTypeMethod.h"

#include <memory>
#include <string>

#include "SRVFileTypeTable.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStore.h"

namespace KOLVEX::SRV {

bool CReposFileTypeMethod::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                  WIRE::CMessage& call) {
  if (call.GetCode() != kCode) {
    return false;
  }
  const std::string what = "repository view of " + std::to_string(repositoryId) + ": file types";
  if (context.hub == nullptr || !context.announceEnum || !context.hub->Details().AtLeast(2005, 4, 0)) {
    io.Note(what + " are newer than this server's version: status 2");
    io.Send(ReplyTo(call, TStatus::kNotSupported));
    return true;
  }
  std::optional<std::uint16_t> handle;
  // The call takes no arguments, so leftover bytes make it malformed: nothing is announced, the
  // handle stays empty and the reply is kFailed.
  if (call.Reader().AtEnd()) {
    handle = context.announceEnum(28, std::make_unique<CFileTypeTable>(context.hub->Store().Handle()));
  }
  io.Note(what + (handle ? "" : " refused"));
  io.Send(ReplyWithHandle(call, handle));
  return true;
}

}  // namespace KOLVEX::SRV
