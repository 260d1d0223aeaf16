/*
 * Merges one changeset into another stream in two calls on the same object. The first checks the
 * request and keeps the changeset, destination and description in members; the second merges from
 * them, logs the outcome, clears the kept changeset and replies. Each merge therefore needs its
 * own start, and a refused start leaves the members as they were.
 */
#include "SRVQuickMergeObject.h"

#include "SRVHub.h"
#include "SRVMergeRules.h"
#include "SRVMergeWork.h"
#include "SRVStoreTransaction.h"
#include "SRVReply.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {

void CQuickMergeObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // Without a caller ID the message gets a note but no reply.
  if (message.GetCallerId() == 0) {
    io.Note("quick merge: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  if (message.GetCode() == kStart) {
    io.Send(ReplyTo(message, Start(io, message)));
  } else if (message.GetCode() == kFinalise) {
    Finalise(io, message);
  } else {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

// The changeset must be one of its stream, the destination another stream
// of the same repository.
std::uint8_t CQuickMergeObject::Start(ISessionIo& io, WIRE::CMessage& call) {
  CChangeTable changes(m_context.hub->Store().Handle());
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t streamId = in.GetU32();
    const std::string idText = in.GetString();
    const std::uint32_t destStreamId = in.GetU32();
    const std::string description = in.GetString();
    in.GetU16();  // the option: nothing of the local server's depends on it
    // Bounded before the store is asked: a text past them is no change's.
    const bool bounded = idText.size() <= CMergeRules::kMaxIdText && description.size() <= CMergeRules::kMaxDescription;
    // An over-long text gives nullopt here, so it ends in the same refusal as an unknown
    // changeset.
    const auto change = bounded ? changes.FindByText(streamId, idText) : std::nullopt;
    if (!in.AtEnd() || !change || change->repositoryId != m_repositoryId || destStreamId == streamId ||
        changes.RepositoryOf(destStreamId) != m_repositoryId) {
      io.Note("quick merge of change '" + idText + "' from stream " + std::to_string(streamId) +
              " not started");
      return TStatus::kFailed;
    }
    m_change = change;
    m_destStreamId = destStreamId;
    m_description = description;
    return TStatus::kOk;
  } catch (const std::exception& e) {
    io.Note(std::string("quick merge start: ") + e.what());
    return TStatus::kFailed;
  }
}

void CQuickMergeObject::Finalise(ISessionIo& io, WIRE::CMessage& call) {
  // Holds when no start has succeeded, or when an earlier finalise has used up the kept changeset.
  if (!m_change) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  sqlite3* db = m_context.hub->Store().Handle();
  CMergeWork::TResult result;
  try {
    // The new changeset, its link and the end of its pending state go together.
    CStoreTransaction transaction(db);
    result = CMergeWork(db, m_context.userId).QuickMerge(*m_change, m_destStreamId, m_description);
    // An OK result with changeset 0 has nothing to link, yet the reply still carries that 0.
    if (result.status == TStatus::kOk && result.changesetId != 0) {
      const auto items = static_cast<std::uint32_t>(CChangeTable(db).Items(m_change->id).size());
      CMergeRules(db).Merged(m_change->id, m_change->streamId, m_destStreamId, result.changesetId, items);
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    io.Note(std::string("quick merge: ") + e.what());
    // The throw may come from the link or the commit, after result was filled; a fresh one drops
    // the values of a merge that did not complete.
    result = CMergeWork::TResult();
  }
  const std::string detail = "status " + std::to_string(result.status);
  // Comes after the transaction, so a failed merge is logged as well, and before the reset, since
  // it reads the kept changeset.
  CChangeTable(db).LogMerge("quick", m_change->streamId, m_destStreamId, m_change->idText, false, result.changesetId,
                            detail);
  io.Note("quick merge of change '" + m_change->idText + "' from stream " + std::to_string(m_change->streamId) +
          " into stream " + std::to_string(m_destStreamId) + ": " + detail + ", changeset " +
          std::to_string(result.changesetId));
  m_change.reset();
  WIRE::CMessage reply = ReplyTo(call, result.status);
  if (result.status == TStatus::kOk) {
    // The ID follows kOk only; any other status is sent without one.
    reply.Writer().PutU32(result.changesetId);
  }
  io.Send(reply);
}

}  // namespace KOLVEX::SRV
