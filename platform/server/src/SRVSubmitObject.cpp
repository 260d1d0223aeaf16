/*
 * Handles the messages of a submit object: it runs the clobber of one stream's folder by another's
 * itself and offers other codes to the workspace submit, which answers those it takes. A code that
 * neither takes gets kNotSupported.
 */
#include "SRVSubmitObject.h"

#include "SRVChangeTable.h"
#include "SRVHub.h"
#include "SRVMergeWork.h"
#include "SRVReply.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {

namespace {

// More numbers than any list the client sends.
constexpr std::uint32_t kMaxNumbers = 100000;

}  // namespace

void CSubmitObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // Caller id 0 leaves no call to answer, so such a message is only noted.
  if (message.GetCallerId() == 0) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kCode,
                     "submit: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  if (message.GetCode() == kClobberStreamFolder) {
    Clobber(io, message);
  } else if (m_context.hub != nullptr && m_workspace.OnCall(io, message)) {
    return;
  } else {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

void CSubmitObject::Clobber(ISessionIo& io, WIRE::CMessage& call) {
  sqlite3* db = m_context.hub->Store().Handle();
  CMergeWork::TResult result;
  std::uint32_t source = 0;
  std::uint32_t target = 0;
  std::string description;
  std::string displayText;
  // A decoding error or a failed merge ends in the catch with the result still as it was
  // initialised, so the client gets a reply in that case too.
  try {
    WIRE::CReader& in = call.Reader();
    description = in.GetString();
    source = in.GetU32();
    const std::uint32_t changeset = in.GetU32();
    const std::string sourcePath = in.GetString();
    target = in.GetU32();
    const std::string targetPath = in.GetString();
    in.GetBool();  // nothing of the local server's depends on it
    displayText = in.GetString();
    const std::uint32_t count = in.GetU32();
    // The numbers are not used but must be read, or AtEnd would fail. A count above the limit,
    // such as 100001, reads none and is turned away by the check below.
    for (std::uint32_t i = 0; i < count && count <= kMaxNumbers; ++i) {
      in.GetU32();
    }
    if (in.AtEnd() && count <= kMaxNumbers && CChangeTable(db).RepositoryOf(target) == m_repositoryId) {
      result = CMergeWork(db, m_context.userId)
                   .Clobber(source, changeset, sourcePath, target, targetPath, description, displayText);
    }
  } catch (const std::exception& e) {
    io.Note(std::string("clobber: ") + e.what());
  }
  const std::string detail = "status " + std::to_string(result.status);
  if (result.status == CMergeWork::kOk) {
    CChangeTable(db).LogMerge("clobber", source, target, "", false, result.changesetId, description);
  }
  io.Note("clobber of stream " + std::to_string(target) + " with stream " + std::to_string(source) + ": " + detail +
          ", changeset " + std::to_string(result.changesetId) + " '" + description + "' display '" + displayText + "'");
  // The changeset number follows only on success; a refusal is the bare status.
  WIRE::CMessage reply = ReplyTo(call, result.status);
  if (result.status == CMergeWork::kOk) {
    reply.Writer().PutU32(result.changesetId);
  }
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
