/*
 * Lets a client bring a workspace in line with its stream. OnCall checks that the workspace
 * exists, matches the repository and stream, and is the caller's, then announces an object and
 * replies with its handle. Messages to that object go through OnMessage: a start lists the changed
 * files a page at a time, and a finalise succeeds only once a start has got through on the same
 * object. The state that changes between calls is that one flag; the list itself is built afresh
 * at every start.
 */
#include "SRVUpdateStateObject.h"

#include <string>
#include <vector>

#include "SRVExcludePaths.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreError.h"
#include "SRVWorkspaceTable.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREFileItemRecord.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// Holds 64 bytes of the frame's length limit back from the records; the head, total and count that
// Start writes ahead of them take ten.
constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

}  // namespace

bool CUpdateStateObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                WIRE::CMessage& call) {
  if (call.GetCode() != kBeginUpdate) {
    return false;
  }
  // Failed is the starting value, so a payload that does not decode, trailing bytes, an absent
  // hub, an unknown workspace or a wrong repository or stream all end there without a branch of
  // their own. Denied is kept for a workspace that matches both but has another owner.
  std::uint8_t status = TStatus::kFailed;
  std::uint32_t workspaceId = 0;
  std::uint32_t streamId = 0;
  try {
    WIRE::CReader& in = call.Reader();
    workspaceId = in.GetU32();
    streamId = in.GetU32();
    in.GetU32();  // no flag changes what the local server does
    // AtEnd and the hub are tested before the lookup: a payload with extra bytes never reaches the
    // store, and a null hub is never followed.
    const auto found = in.AtEnd() && context.hub != nullptr
                           ? CWorkspaceTable(context.hub->Store().Handle()).Find(workspaceId)
                           : std::nullopt;
    if (found && found->repositoryId == repositoryId && found->streamId == streamId) {
      status = found->userId == context.userId ? TStatus::kOk : TStatus::kDenied;
    }
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("begin update: ") + e.what());
  }
  std::optional<std::uint16_t> handle;
  if (status == TStatus::kOk && context.announce) {
    handle = context.announce(std::make_shared<CUpdateStateObject>(context, workspaceId, streamId));
    status = handle ? TStatus::kOk : TStatus::kFailed;
  }
  io.Note("workspace " + std::to_string(workspaceId) + " begin update: status " + std::to_string(status));
  WIRE::CMessage reply = ReplyTo(call, status);
  // The handle is written only when there is one, so a failed or denied reply carries none.
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
  return true;
}

void CUpdateStateObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  // A message with caller id 0 gets a note and no reply, whatever its code.
  if (message.GetCallerId() == 0) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kCode,
                     "update: code " + std::to_string(message.GetCode()) + " is not handled");
    return;
  }
  try {
    if (message.GetCode() == kStart) {
      Start(io, message);
    } else if (message.GetCode() == kFinalise) {
      Finalise(io, message);
    } else {
      io.Send(ReplyTo(message, TStatus::kNotSupported));
    }
  } catch (const WIRE::EDecodeError& e) {
    // Start and Finalise send as their last step, so when decoding or the store throws, the
    // failure sent here is the call's one reply.
    io.Note(std::string("update: ") + e.what());
    io.Send(ReplyTo(message, TStatus::kFailed));
  } catch (const EStoreError& e) {
    io.Note(std::string("update: ") + e.what());
    io.Send(ReplyTo(message, TStatus::kFailed));
  }
}

void CUpdateStateObject::Start(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t since = in.GetU32();
  const std::uint32_t first = in.GetU32();
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the start");
  }
  // The hub is used untested because OnCall announces an object only after a lookup through a hub
  // that is not null.
  CFileTree tree(m_context.hub->Store().Handle());
  const std::vector<std::string> excluded = CExcludePaths(m_context.hub->Store().Handle()).Of(m_streamId);
  std::vector<WIRE::TFileItemRecord> changed;
  for (const CFileTree::TItem& item : tree.Items(m_streamId)) {
    // Excluded files go as deleted at every update, as with method 66.
    const bool out = !item.folder && CExcludePaths::Covers(excluded, item.path);
    // With since = 40, a file last changed at 41 is listed and one at 40 is not. An excluded file
    // last changed at 12 is still listed, as deleted, unless the stream already has it deleted.
    // Folders are never listed.
    if (!item.folder && (item.last.changesetId > since || (out && !item.deleted))) {
      WIRE::TFileItemRecord record;
      record.kind = item.deleted || out ? WIRE::TFileItemRecord::kDeletedFile : WIRE::TFileItemRecord::kFile;
      record.id = item.id;
      record.parentId = item.parentId;
      record.name = item.path;
      record.revision = item.last.revision;
      record.changesetId = item.last.changesetId;
      record.sha1 = item.last.sha1;
      record.size = item.last.size;
      record.mimeType = item.mimeType;
      changed.push_back(record);
    }
  }
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  // first is a place in the filtered list, not an item id. With 250 changed files, first = 100 and
  // room for 60, the reply says total 250 and count 60, and the next page starts at 160. A first
  // at or past the end gives an empty page. Places agree between pages only while since and the
  // stream's files stay the same.
  for (std::size_t n = first; n < changed.size() && count < 0xFFFF; ++n) {
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    // Each record is encoded into its own buffer first, so one that does not fit leaves no partial
    // bytes behind and count always matches what was copied.
    if (!WIRE::CRecordCodec::Put(out, changed[n]) || records.size() + one.size() > kReplyRoom) {
      break;
    }
    records.insert(records.end(), one.begin(), one.end());
    ++count;
  }
  // Set after the request has decoded and the page is built, so a start that threw does not let
  // Finalise succeed.
  m_started = true;
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutU32(tree.Head(m_streamId));
  reply.Writer().PutU32(static_cast<std::uint32_t>(changed.size()));
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  io.Send(reply);
}

void CUpdateStateObject::Finalise(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t changeset = in.GetU32();
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the finalise");
  }
  const std::uint8_t status = m_started ? TStatus::kOk : TStatus::kFailed;
  io.Note("workspace " + std::to_string(m_workspaceId) + " update finalised at changeset " +
          std::to_string(changeset) + ": status " + std::to_string(status));
  io.Send(ReplyTo(call, status));
}

}  // namespace KOLVEX::SRV
