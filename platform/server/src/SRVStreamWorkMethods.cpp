/*
 * Serves the repository-view calls that list a stream's items, set or query its lock, remove a
 * file's lock and change a workspace's record. OnCall picks a handler by the call's code and
 * passes it to RunViewMethod. A handler reads its arguments in wire order, then requires that the
 * message ends there and that the stream passes StreamIsOurs or the workspace passes Owned, or
 * both, before it does its work. The handlers keep no state between calls: what lasts is in the
 * database, and each path through them sends one reply.
 */
#include "SRVStreamWorkMethods.h"

#include <algorithm>
#include <string>
#include <vector>

#include "SRVChangeMethods.h"
#include "SRVChangeState.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStreamProperties.h"
#include "SRVStreamWork.h"
#include "SRVViewCall.h"
#include "SRVWorkspaceTable.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// The 64 bytes held back are for what precedes the records in the reply: its own head and the ten
// bytes of changeset, total and count.
constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

void Reply(const TViewCall& c, std::uint8_t status) { c.io.Send(ReplyTo(c.call, status)); }

// The stream's items at the changeset, from the first-th on, as many as
// fit: the changeset taken (the head at most), the count, the records.
void ItemsAt(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t wanted = in.GetU32();
  const std::uint32_t first = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Reply(c, TStatus::kFailed);
    return;
  }
  CFileTree tree(c.db);
  // With the head at 40, a request for 25 lists 25 and a request for 1000 lists 40. The reply
  // carries the number used, so a client that asks for the next page with it gets the same listing
  // even if a submit came in between.
  const std::uint32_t changeset = std::min(wanted, tree.Head(streamId));
  const std::vector<CFileTree::TItem> items = tree.ItemsAt(streamId, changeset);
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  std::uint32_t total = 0;
  bool full = false;
  for (const CFileTree::TItem& item : items) {
    // The total counts items skipped or left out too, so the loop runs to the end even when the
    // reply is full. With five items and first 2, the items at 0 and 1 are skipped, those from 2
    // on are sent while they fit, and the total is 5. The client goes on from first plus count.
    if (total++ < first || full) {
      continue;
    }
    WIRE::TFileItemRecord record;
    // The folder test comes first, so a deleted folder is still sent as a folder; only files have
    // a kind for deleted.
    record.kind = item.folder ? WIRE::TFileItemRecord::kFolder
                              : (item.deleted ? WIRE::TFileItemRecord::kDeletedFile : WIRE::TFileItemRecord::kFile);
    record.id = item.id;
    record.parentId = item.parentId;
    record.name = item.path;
    record.revision = item.last.revision;
    record.changesetId = item.last.changesetId;
    record.sha1 = item.last.sha1;
    record.size = item.last.size;
    record.mimeType = item.mimeType;
    std::vector<std::uint8_t> one;
    WIRE::CWriter out(one);
    // The record is encoded into its own buffer, so one that does not fit leaves no partial bytes
    // among the records. After the first that does not fit no later, smaller one is taken, which
    // keeps the page a run without gaps.
    full = !WIRE::CRecordCodec::Put(out, record) || records.size() + one.size() > kReplyRoom;
    if (!full) {
      records.insert(records.end(), one.begin(), one.end());
      ++count;
    }
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutU32(changeset);
  reply.Writer().PutU32(total);
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  c.io.Send(reply);
}

void LockStream(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const bool lock = in.GetBool();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Reply(c, TStatus::kFailed);
    return;
  }
  // The lock holder is one of the stream's properties: the right that
  // lets the property sheet set it (request 180) lets this request too.
  if (!CStreamProperties(c.db).Grants(CStreamProperties::kStream, streamId, c.context.userId,
                                      CStreamProperties::kPermissions)) {
    c.io.Note("stream " + std::to_string(streamId) + (lock ? " lock" : " unlock") + " by user " +
              std::to_string(c.context.userId) + ": denied");
    Reply(c, TStatus::kDenied);
    return;
  }
  CStreamWork work(c.db);
  const bool done = lock ? work.Lock(streamId, c.context.userId) : work.Unlock(streamId, c.context.userId);
  c.io.Note("stream " + std::to_string(streamId) + (lock ? " lock" : " unlock") + " by user " +
            std::to_string(c.context.userId) + (done ? ": done" : ": refused"));
  // A refused lock means another user holds the stream and has its own status; a refused unlock
  // means the caller held no lock.
  Reply(c, done ? TStatus::kOk : (lock ? CStreamWork::kStreamLocked : TStatus::kFailed));
}

void StreamLockState(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Reply(c, TStatus::kFailed);
    return;
  }
  const auto owner = CStreamWork(c.db).LockOwner(streamId);
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  // The first flag says that the stream is locked, the second that the caller is the one who locks
  // it: false and false for a free stream, true and true for the caller's lock, true and false for
  // another user's.
  reply.Writer().PutBool(owner.has_value());
  reply.Writer().PutBool(owner && *owner == c.context.userId);
  c.io.Send(reply);
}

// The caller's own lock always; another user's only with the connection's
// right to remove it.
void RemoveLock(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t fileId = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Reply(c, TStatus::kFailed);
    return;
  }
  CChangeState state(c.db);
  const auto owner = state.LockOwner(streamId, fileId);
  std::uint8_t status = TStatus::kOk;
  if (!owner) {
    status = TStatus::kFailed;
  } else if (*owner != c.context.userId &&
             (c.context.hub->Options().connectionAccess & CStreamWorkMethods::kRemoveOthersLock) == 0) {
    status = TStatus::kDenied;
  } else if (!state.Unlock(streamId, fileId, *owner)) {
    // Unlock is given the holder found above, not the caller, so that a permitted removal of
    // another user's lock names the user it is held for.
    status = TStatus::kFailed;
  }
  c.io.Note("file " + std::to_string(fileId) + " lock removed by user " + std::to_string(c.context.userId) +
            ": status " + std::to_string(status));
  Reply(c, status);
}

// The caller's own workspace of this repository, else the status to answer.
std::uint8_t Owned(const TViewCall& c, std::uint32_t workspaceId, CWorkspaceTable::TWorkspace& workspace) {
  // A workspace of another repository is answered like one that does not exist. The out parameter
  // is filled before the owner is compared, so a caller may use it only when the status is kOk.
  const auto found = CWorkspaceTable(c.db).Find(workspaceId);
  if (!found || found->repositoryId != c.repositoryId) {
    return TStatus::kFailed;
  }
  workspace = *found;
  return found->userId == c.context.userId ? TStatus::kOk : TStatus::kDenied;
}

void AssociateTask(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t workspaceId = in.GetU32();
  const std::uint32_t taskId = in.GetU32();
  CWorkspaceTable::TWorkspace workspace;
  // The message's end is checked first, so a malformed call never reaches the workspace table. The
  // task number is stored as sent; 0 leaves the workspace without a task.
  const std::uint8_t status = in.AtEnd() ? Owned(c, workspaceId, workspace) : TStatus::kFailed;
  if (status == TStatus::kOk) {
    CStreamWork(c.db).SetTask(workspaceId, taskId);
  }
  Reply(c, status);
}

void Rebase(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t workspaceId = in.GetU32();
  const std::uint32_t streamId = in.GetU32();
  CWorkspaceTable::TWorkspace workspace;
  std::uint8_t status = in.AtEnd() && c.StreamIsOurs(streamId) ? Owned(c, workspaceId, workspace) : TStatus::kFailed;
  if (status == TStatus::kOk) {
    // Update gets the whole record that Owned read, with only the stream replaced, so the other
    // fields go back as they were.
    workspace.streamId = streamId;
    status = CWorkspaceTable(c.db).Update(workspace) ? TStatus::kOk : TStatus::kFailed;
  }
  c.io.Note("workspace " + std::to_string(workspaceId) + " rebased onto stream " + std::to_string(streamId) +
            ": status " + std::to_string(status));
  Reply(c, status);
}

// Map 0's local folder becomes the one given.
void Move(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t workspaceId = in.GetU32();
  const std::string folder = in.GetString();
  CWorkspaceTable::TWorkspace workspace;
  std::uint8_t status = in.AtEnd() && !folder.empty() ? Owned(c, workspaceId, workspace) : TStatus::kFailed;
  // Without this check the index below would reach into an empty list. It runs only after Owned
  // succeeded, since the record is not filled before.
  if (status == TStatus::kOk && workspace.maps.empty()) {
    status = TStatus::kFailed;
  }
  if (status == TStatus::kOk) {
    workspace.maps[0].second = folder;
    status = CWorkspaceTable(c.db).Update(workspace) ? TStatus::kOk : TStatus::kFailed;
  }
  Reply(c, status);
}

}  // namespace

// False means that nothing was read or sent, so the caller may offer the message to another
// handler. True means only that the code was one of these, even if the method refused the call.
bool CStreamWorkMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kItemsAt: method = ItemsAt; break;
    case kLockStream: method = LockStream; break;
    case kStreamLockState: method = StreamLockState; break;
    case kRemoveLock: method = RemoveLock; break;
    case kAssociateTask: method = AssociateTask; break;
    case kRebase: method = Rebase; break;
    case kMove: method = Move; break;
    default: return false;
  }
  RunViewMethod(method, "stream work", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
