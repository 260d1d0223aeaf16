/*
 * Answers the workspace calls of a repository view: registering workspaces, listing folders and
 * changes of a stream, and handing out file contents in pieces. OnCall maps the call's code to one
 * function and passes it to RunViewMethod. The functions share a pattern: read the arguments,
 * refuse if bytes are left over or a stream named in the call is not the repository's, then query
 * the store and reply. A client can go from ChangesSince to Revision for a file's hash and piece
 * size, and on to Piece for the bytes.
 */
#include "SRVWorkspaceMethods.h"

#include <functional>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVExcludePaths.h"
#include "SRVFileTree.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreMapping.h"
#include "SRVViewCall.h"
#include "SRVWorkspaceTable.h"
#include "SRVFolderListingDetails.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

namespace {

// Room left in one reply for the records of an answer.
constexpr std::size_t kReplyRoom = WIRE::CFrame::kMaxLengthField - 64;

// The name is passed in because the callers differ: ListFolder sends the last part of the path,
// ChangesSince the whole path.
WIRE::TFileItemRecord Record(const CFileTree::TItem& item, const std::string& name) {
  WIRE::TFileItemRecord record;
  record.kind = item.folder ? (item.deleted ? WIRE::TFileItemRecord::kDeletedFolder : WIRE::TFileItemRecord::kFolder)
                            : (item.deleted ? WIRE::TFileItemRecord::kDeletedFile : WIRE::TFileItemRecord::kFile);
  record.id = item.id;
  record.parentId = item.parentId;
  record.name = name;
  record.revision = item.last.revision;
  record.changesetId = item.last.changesetId;
  record.sha1 = item.last.sha1;
  record.size = item.last.size;
  record.mimeType = item.mimeType;
  return record;
}

// Appends the record when the reply still holds it.
template <class TRecord>
bool Fits(std::vector<std::uint8_t>& records, const TRecord& record, std::size_t room) {
  // The record is encoded into a buffer of its own first, so one that cannot be encoded or does
  // not fit leaves the collected records unchanged.
  std::vector<std::uint8_t> one;
  WIRE::CWriter out(one);
  if (!WIRE::CRecordCodec::Put(out, record) || records.size() + one.size() > room) {
    return false;
  }
  records.insert(records.end(), one.begin(), one.end());
  return true;
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The registry's payload after the id: stream, names, flags and maps.
bool ReadWorkspace(WIRE::CReader& in, CWorkspaceTable::TWorkspace& workspace) {
  WIRE::TWorkspaceRecord record;
  WIRE::CRecordCodec::Get(in, record);
  // The record's user id is not taken over: Add fills the owner from the session's context, so a
  // client cannot register a workspace for someone else. Update reads the id before it calls this
  // function.
  workspace.streamId = record.streamId;
  workspace.name = record.name;
  workspace.friendlyName = record.friendlyName;
  workspace.flags = record.flags;
  workspace.maps = record.maps;
  return in.AtEnd() && !workspace.name.empty();
}

void Send(const TViewCall& c, std::uint8_t status, const std::function<void(WIRE::CWriter&)>& fill = nullptr) {
  WIRE::CMessage reply = ReplyTo(c.call, status);
  // The payload is written for kOk alone; a refusal carries just its status.
  if (status == TStatus::kOk && fill) {
    WIRE::CWriter out = reply.Writer();
    fill(out);
  }
  c.io.Send(reply);
}

void Add(const TViewCall& c) {
  CWorkspaceTable::TWorkspace workspace;
  if (!ReadWorkspace(c.call.Reader(), workspace) || !c.StreamIsOurs(workspace.streamId)) {
    Send(c, TStatus::kFailed);
    return;
  }
  workspace.repositoryId = c.repositoryId;
  workspace.userId = c.context.userId;
  const std::uint32_t id = CWorkspaceTable(c.db).Add(workspace);
  c.io.Note("workspace " + std::to_string(id) + " '" + workspace.name + "' registered");
  Send(c, TStatus::kOk, [id](WIRE::CWriter& w) { w.PutU32(id); });
}

// Only the owner changes or removes a workspace of the registry.
std::uint8_t Owned(const TViewCall& c, std::uint32_t id) {
  const auto found = CWorkspaceTable(c.db).Find(id);
  if (!found || found->repositoryId != c.repositoryId) {
    // A workspace of another repository gives the same answer as an unknown id. kDenied is kept
    // for a workspace of this repository that belongs to another user.
    return TStatus::kFailed;
  }
  return found->userId == c.context.userId ? TStatus::kOk : TStatus::kDenied;
}

void Update(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  CWorkspaceTable::TWorkspace workspace;
  workspace.id = in.GetU32();
  // The ownership lookup runs only after the payload was read whole and its stream was accepted.
  std::uint8_t status = ReadWorkspace(in, workspace) && c.StreamIsOurs(workspace.streamId) ? Owned(c, workspace.id)
                                                                                           : TStatus::kFailed;
  if (status == TStatus::kOk && !CWorkspaceTable(c.db).Update(workspace)) {
    status = TStatus::kFailed;
  }
  Send(c, status);
}

void Delete(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t id = in.GetU32();
  std::uint8_t status = in.AtEnd() ? Owned(c, id) : TStatus::kFailed;
  if (status == TStatus::kOk && !CWorkspaceTable(c.db).Delete(id)) {
    status = TStatus::kFailed;
  }
  // The note is written for refused deletes as well, which is why it includes the status.
  c.io.Note("workspace " + std::to_string(id) + " deleted: status " + std::to_string(status));
  Send(c, status);
}

void List(const TViewCall& c) {
  const auto list = CWorkspaceTable(c.db).List(c.repositoryId, c.context.userId);
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  std::uint16_t count = 0;
  std::vector<std::uint8_t> records;
  for (const auto& w : list) {
    if (!Fits(records, WIRE::TWorkspaceRecord{w.id, w.userId, w.streamId, w.name, w.friendlyName, w.flags, w.maps},
              kReplyRoom)) {
      break;
    }
    ++count;
  }
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  c.io.Send(reply);
}

void ListFolder(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::string folder = in.GetString();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Send(c, TStatus::kFailed);
    return;
  }
  const auto snapshot = CFileTree(c.db).Snapshot(streamId);
  // items refers to the listing behind snapshot, so snapshot has to stay in scope as long as items
  // is used.
  const auto& items = *snapshot;
  std::uint32_t folderId = 0;
  bool found = false;
  for (const auto& item : items) {
    // The root is an entry too, with an empty path, so an empty folder name asks for the top
    // level.
    if (item.folder && item.path == folder) {
      folderId = item.id;
      found = true;
    }
  }
  if (!found) {
    Send(c, TStatus::kFailed);
    return;
  }
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  CFolderListingDetails details(c.db, streamId);
  for (const auto& item : items) {
    // Skipping the empty path keeps the root from being listed as an entry of a folder.
    if (item.path.empty() || item.parentId != folderId) {
      continue;
    }
    WIRE::TFileItemRecord record = Record(item, NameOf(item.path));
    // The details have to be filled in before Fits, which encodes the record as it stands at that
    // moment.
    details.Fill(record);
    if (Fits(records, record, kReplyRoom)) {
      ++count;
    }
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutU32(folderId);
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  c.io.Send(reply);
}

void Head(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Send(c, TStatus::kFailed);
    return;
  }
  const std::uint32_t head = CFileTree(c.db).Head(streamId);
  Send(c, TStatus::kOk, [head](WIRE::CWriter& w) { w.PutU32(head); });
}

// Folders always (the client keeps those it lacks), files and deleted
// files whose last changeset is after the client's, from the first-th on.
void ChangesSince(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t since = in.GetU32();
  const std::uint32_t first = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Send(c, TStatus::kFailed);
    return;
  }
  CFileTree tree(c.db);
  const auto snapshot = tree.Snapshot(streamId);
  const std::uint32_t head = tree.Head(streamId);
  const std::vector<std::string> excluded = CExcludePaths(c.db).Of(streamId);
  std::vector<std::uint8_t> records;
  std::uint16_t count = 0;
  std::uint32_t total = 0;
  bool full = false;
  for (const auto& item : *snapshot) {
    // An excluded file is handed out deleted at every update, so that it
    // leaves a disk that still holds it.
    const bool out = !item.folder && CExcludePaths::Covers(excluded, item.path);
    // With since at 40, a file last changed in 41 is sent and one from 38 is skipped. If the file
    // from 38 is excluded but still live in the stream, it is sent all the same; once it is
    // deleted in the stream, it follows the normal rule.
    if (!item.folder && item.last.changesetId <= since && !(out && !item.deleted)) {
      continue;
    }
    // total counts each matching entry, also those before first and those after the reply is full,
    // so the client can tell whether more remain. Once a record does not fit, full stops later,
    // smaller ones from slipping in, which keeps the page without gaps: after first 100 and a
    // count of 60, the next call asks from 160.
    if (total++ < first || full) {
      continue;
    }
    // The deletion flag is changed on a copy, so the stream's own listing keeps the real state.
    CFileTree::TItem sent = item;
    sent.deleted = sent.deleted || out;
    full = !Fits(records, Record(sent, item.path), kReplyRoom);
    count += full ? 0 : 1;
  }
  WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
  reply.Writer().PutU32(head);
  reply.Writer().PutU32(total);
  reply.Writer().PutU16(count);
  reply.Writer().PutRaw(records.data(), records.size());
  c.io.Send(reply);
}

void Revision(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t fileId = in.GetU32();
  const std::uint32_t revision = in.GetU32();
  if (!in.AtEnd() || !c.StreamIsOurs(streamId)) {
    Send(c, TStatus::kFailed);
    return;
  }
  const auto found = CFileTree(c.db).Revision(streamId, fileId, revision);
  if (!found) {
    Send(c, TStatus::kFailed);
    return;
  }
  // Capturing found by reference works because Send calls the function before it returns.
  Send(c, TStatus::kOk, [&found](WIRE::CWriter& w) {
    w.PutU32(found->changesetId);
    w.PutU32(found->size);
    w.PutSHA1(found->sha1);
    // With the piece size and the file's size, the client can work out how many pieces to ask for.
    w.PutU32(CFileTree::kPieceSize);
  });
}

void Piece(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const WIRE::TRaw20 sha1 = in.GetSHA1();
  const std::uint32_t index = in.GetU32();
  // Read through the mapping, grown to what the store holds now.
  CStoreMapping::Settle(c.db);
  // The bytes go from the store straight to the output, behind their count.
  const bool found =
      in.AtEnd() && CFileTree(c.db).Piece(sha1, index, [&c](const std::uint8_t* data, std::size_t size) {
        WIRE::CMessage reply = ReplyTo(c.call, TStatus::kOk);
        // The count is a 16-bit field, so a piece must not exceed 65535 bytes. The bytes
        // themselves are passed to Send apart from the message and are not copied into the reply
        // here.
        reply.Writer().PutU16(static_cast<std::uint16_t>(size));
        c.io.Send(reply, data, size);
      });
  // On success the callback has already replied, so a reply is sent here only when no piece was
  // handed over.
  if (!found) {
    Send(c, TStatus::kFailed);
  }
}

}  // namespace

bool CWorkspaceMethods::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                               WIRE::CMessage& call) {
  TViewMethod method = nullptr;
  switch (call.GetCode()) {
    case kAdd: method = Add; break;
    case kUpdate: method = Update; break;
    case kDelete: method = Delete; break;
    case kList: method = List; break;
    case kListFolder: method = ListFolder; break;
    case kHead: method = Head; break;
    case kChangesSince: method = ChangesSince; break;
    case kRevision: method = Revision; break;
    case kPiece: method = Piece; break;
    // An unknown code is returned to the caller unanswered, with false telling it that no reply
    // was sent.
    default: return false;
  }
  RunViewMethod(method, "workspace", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
