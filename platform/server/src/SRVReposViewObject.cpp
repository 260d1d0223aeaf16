/*
 * Routes each message sent to an open repository view to the first handler that claims it. A
 * handler's true ends the dispatch, its false passes the message on to the next, and what nobody
 * claims is noted and answered with kNotSupported. The enumeration calls decode their arguments,
 * build a record source over the hub's store and give it to HandOut, which announces it and
 * replies with its handle. Rename works on the store directly and has the repository list sent to
 * the clients again.
 */
#include "SRVReposViewObject.h"

#include <string>

#include "SRVAdminChange.h"
#include "SRVChangesetItemTable.h"
#include "SRVChangesetMethods.h"
#include "SRVExcludePaths.h"
#include "SRVFileHistoryStreams.h"
#include "SRVFileRevisionSource.h"
#include "SRVHub.h"
#include "SRVIssueFileObject.h"
#include "SRVIssueMergeMethods.h"
#include "SRVIssuePermissionObject.h"
#include "SRVReposFileTypeMethod.h"
#include "SRVIssueMethods.h"
#include "SRVItemPermissions.h"
#include "SRVMergeBegin.h"
#include "SRVMergeRuleMethods.h"
#include "SRVPlaceholderChanges.h"
#include "SRVReply.h"
#include "SRVRepositoryTable.h"
#include "SRVRights.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVStreamChangesetTable.h"
#include "SRVLoopedStreamFolder.h"
#include "SRVStreamTable.h"
#include "SRVChangeMethods.h"
#include "SRVUpdateStateObject.h"
#include "SRVStreamProperties.h"
#include "SRVStreamWorkMethods.h"
#include "SRVWorkspaceMethods.h"
#include "SRVProjectItemMethods.h"
#include "SRVStreamDeleteMethod.h"
#include "SRVStreamCreateMethod.h"
#include "SRVStreamMoveMethod.h"
#include "SRVFileHashObject.h"
#include "SRVAnnotateStateObject.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

// A caller id of 0 means that no reply goes out. The handlers below are asked only when it is
// nonzero, so code 4 with caller id 0 opens no enumeration and ends in the note at the bottom.
void CReposViewObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // Tested before any caller id, because a rename changes the store and has to happen even when
  // nobody waits for its status.
  if (message.GetCode() == kRename) {
    const std::uint8_t status = Rename(io, message);
    io.Note("repository view of " + std::to_string(m_repositoryId) + ": rename: status " + std::to_string(status));
    if (message.GetCallerId() != 0) {
      io.Send(ReplyTo(message, status));
    }
    return;
  }
  // Nothing is sent after a handler returns true, so a handler that claims a call must have
  // replied to it itself.
  if (message.GetCallerId() != 0 && OnEnumCall(io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CMergeBegin::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CUpdateStateObject::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CWorkspaceMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CChangeMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CItemPermissions::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CStreamWorkMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CExcludePaths::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CProjectItemMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CChangesetMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CIssueMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CIssueMergeMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CIssueFileObject::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CIssuePermissionObject::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CReposFileTypeMethod::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CMergeRuleMethods::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CStreamProperties::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CStreamMoveMethod::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CStreamCreateMethod::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CStreamDeleteMethod::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CFileHashObject::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  if (message.GetCallerId() != 0 && CAnnotateStateObject::OnCall(m_context, m_repositoryId, io, message)) {
    return;
  }
  // Reached by codes no handler claimed, and by every message other than a rename that came
  // without a caller id.
  io.Note("repository view of " + std::to_string(m_repositoryId) + ": code " + std::to_string(message.GetCode()) +
          " is not handled");
  if (message.GetCallerId() != 0) {
    io.Send(ReplyTo(message, TStatus::kNotSupported));
  }
}

// Methods 1, 4, 5, 69 and 71: a new enumeration over the repository's streams,
// a stream's changesets, a changeset's items, or a file's revisions or
// history (the project items: CProjectItemMethods).
bool CReposViewObject::OnEnumCall(ISessionIo& io, WIRE::CMessage& message) {
  // The hub gives the store and announceEnum registers the new object, so no enumeration can be
  // made without both. The call is declined, not refused: false lets the dispatch go on to the
  // other handlers.
  if (m_context.hub == nullptr || !m_context.announceEnum) {
    return false;
  }
  sqlite3* db = m_context.hub->Store().Handle();
  const std::string what = "repository view of " + std::to_string(m_repositoryId) + ": ";
  if (message.GetCode() == kGetStreamEnum) {
    io.Note(what + "streams");
    HandOut(io, message, kStreamEnumType,
            CLoopedStreamFolder::Wrap(m_context, std::make_unique<CStreamTable>(db, m_repositoryId)));
    return true;
  }
  if (message.GetCode() == kGetStreamChangesetEnum) {
    std::uint32_t id = 0;
    try {
      id = message.Reader().GetU32();
    } catch (const WIRE::EDecodeError& e) {
      io.Note(what + "changesets: " + e.what());
      io.Send(ReplyTo(message, TStatus::kFailed));
      // True although the call failed: it has been answered, and false would let the dispatch
      // answer it a second time.
      return true;
    }
    io.Note(what + "changesets of stream " + std::to_string(id));
    // The stream's id goes to both the table and the wrapper around it, and the two must agree.
    HandOut(io, message, kChangesetEnumType,
            CPlaceholderChanges::Wrap(m_context,
                                      std::make_unique<CStreamChangesetTable>(
                                          db, m_repositoryId,
                                          CStreamChangesetTable::TQuery{id, CStreamChangesetTable::kHistory, false, ""}),
                                      id));
    return true;
  }
  if (message.GetCode() == kGetChangeItemEnum) {
    std::string idText;
    try {
      WIRE::CReader& in = message.Reader();
      idText = in.GetString();
      // The text has to be the whole payload. Throwing here sends leftover bytes down the same
      // path as a text that does not decode, so both end in kFailed with no object made.
      if (!in.AtEnd()) {
        throw WIRE::EDecodeError("bytes after the changeset's text");
      }
    } catch (const WIRE::EDecodeError& e) {
      io.Note(what + "changeset items: " + e.what());
      io.Send(ReplyTo(message, TStatus::kFailed));
      return true;
    }
    io.Note(what + "items of changeset '" + idText + "'");
    // The text is passed on as it came; whether it names a changeset of this repository is not
    // checked here.
    HandOut(io, message, kChangeItemEnumType, std::make_unique<CChangesetItemTable>(db, m_repositoryId, idText));
    return true;
  }
  return OnFileEnumCall(io, message, what);
}

// Methods 69 and 71 name a file of a stream alike; the revisions' call ends
// in a bool nothing of the local server depends on, the history's in its
// options: which related streams' files join the revisions.
bool CReposViewObject::OnFileEnumCall(ISessionIo& io, WIRE::CMessage& message, const std::string& what) {
  // Decided once, then used to pick the payload's tail, the note and the source. Code 71 makes it
  // true and goes on; code 69 makes it false and passes the second test; code 70 fails both and is
  // left to a later handler.
  const bool history = message.GetCode() == kGetFileHistoryEnum;
  if (!history && message.GetCode() != kGetFileRevnEnum) {
    return false;
  }
  std::uint32_t streamId = 0;
  std::uint32_t fileId = 0;
  std::uint32_t options = 0;
  try {
    WIRE::CReader& in = message.Reader();
    streamId = in.GetU32();
    fileId = in.GetU32();
    if (!history) {
      // The value is dropped; reading it still makes a payload fail in which it does not decode.
      in.GetBool();
    } else {
      options = in.GetU32();
      if (!in.AtEnd()) {
        throw WIRE::EDecodeError("bytes after the options");
      }
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(what + (history ? "file history: " : "file revisions: ") + e.what());
    io.Send(ReplyTo(message, TStatus::kFailed));
    return true;
  }
  io.Note(what + (history ? "history" : "revisions") + " of file " + std::to_string(fileId) + " of stream " +
          std::to_string(streamId));
  // No test of the hub is needed: OnEnumCall, the one caller, has already returned when it is
  // null.
  sqlite3* db = m_context.hub->Store().Handle();
  if (history) {
    HandOut(io, message, kFileHistoryEnumType,
            std::make_unique<CFileHistoryStreams>(db, m_repositoryId, streamId, fileId, options));
  } else {
    HandOut(io, message, kFileRevnEnumType,
            std::make_unique<CFileRevisionSource>(db, m_repositoryId, streamId, fileId));
  }
  return true;
}

// The source is moved into announceEnum and is gone from here afterwards. Without a handle the
// reply ends after the kFailed status, so its reader must look at the status before it expects two
// more bytes.
void CReposViewObject::HandOut(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type,
                               std::unique_ptr<IRecordSource> source) {
  const std::optional<std::uint16_t> handle = m_context.announceEnum(type, std::move(source));
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
}

// Returns the status and leaves the reply to OnMessage. The right is checked before the payload is
// read, so a caller without it gets kDenied whatever it sent.
std::uint8_t CReposViewObject::Rename(ISessionIo& io, WIRE::CMessage& message) {
  if ((m_context.rights & CRights::kRepositories) == 0 || m_context.hub == nullptr) {
    return TStatus::kDenied;
  }
  try {
    WIRE::CReader& in = message.Reader();
    const std::string name = in.GetString();
    CRepositoryTable table(m_context.hub->Store().Handle());
    // All of this is checked before the store is changed. The list of repositories travels in one
    // message, and a name that pushes it past the frame's length field would leave a list that
    // cannot be sent. The repository is counted under its old name as well, so the size errs on
    // the high side: by 14 bytes for an old name of four.
    if (!in.AtEnd() || name.empty() || table.ListSizeWith(name) > WIRE::CFrame::kMaxLengthField) {
      return TStatus::kFailed;
    }
    CAdminChange change(*m_context.hub);
    if (!table.Rename(m_repositoryId, name)) {
      io.Note("repository name '" + name + "' is taken");
      return TStatus::kFailed;
    }
    // Handed to the change instead of being called here, since the new name is not committed yet
    // at this point. The lambda holds this object's pointer, so the object has to live until it
    // runs.
    change.Then([this] { m_context.hub->BroadcastRepositories(); });
    change.Commit();
    return TStatus::kOk;
  } catch (const WIRE::EDecodeError& e) {
    // Neither error leaves the method: each is noted and falls to the last return, so a waiting
    // caller still gets a status.
    io.Note(std::string("rename: the payload does not decode: ") + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("rename: ") + e.what());
  }
  return TStatus::kFailed;
}

}  // namespace KOLVEX::SRV
