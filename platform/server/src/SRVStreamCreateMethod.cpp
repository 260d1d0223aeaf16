/*
 * Makes a child stream on request: five fields are read from the call, checked against the store
 * and turned into a stream row plus one changeset that adds the parent's files. OnCall claims the
 * call by its code and lets RunViewMethod run CreateStream. The status chosen by the checks steers
 * the rest, since the store is written only when they pass and the reply carries an ID only then.
 * The new row and its changeset belong to one transaction, committed before the reply is sent.
 */
#include "SRVStreamCreateMethod.h"

#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVMergeWork.h"
#include "SRVReply.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"
#include "SRVStreamMoveMethod.h"
#include "SRVStreamTable.h"
#include "SRVViewCall.h"

namespace KOLVEX::SRV {

namespace {

bool IsFolderOrTop(const TViewCall& c, std::uint32_t folderId) {
  if (folderId == 0) {
    return true;
  }
  CStatement find(c.db, "SELECT 1 FROM stream WHERE id = ?1 AND repository_id = ?2 AND is_folder != 0");
  find.Bind(1, folderId).Bind(2, c.repositoryId);
  return find.Step();
}

// NOCASE folds ASCII letters, so "Dev" is taken once "dev" exists. Folders are rows of the same
// table, so a folder's name blocks a stream's too.
bool NameTaken(const TViewCall& c, const std::string& name) {
  CStatement taken(c.db, "SELECT 1 FROM stream WHERE repository_id = ?1 AND name = ?2 COLLATE NOCASE");
  taken.Bind(1, c.repositoryId).Bind(2, name);
  return taken.Step();
}

// The changeset must be the parent's own: a number that exists but belongs to another stream is
// refused like an unknown one.
bool IsChangesetOf(const TViewCall& c, std::uint32_t streamId, std::uint32_t changesetId) {
  const std::optional<CChangeTable::TChangeset> change = CChangeTable(c.db).Find(changesetId);
  return change && change->streamId == streamId;
}

// u32 folder (0 the top level), u32 parent stream, u32 parent changeset,
// string name, string description.
void CreateStream(const TViewCall& c) {
  WIRE::CReader& in = c.call.Reader();
  const std::uint32_t folderId = in.GetU32();
  const std::uint32_t parentId = in.GetU32();
  const std::uint32_t changesetId = in.GetU32();
  const std::string name = in.GetString();
  const std::string description = in.GetString();
  std::uint8_t status = TStatus::kFailed;
  std::uint32_t newStream = 0;
  // AtEnd means something only after all five reads, and rejects a call with bytes left over.
  // These checks come before the submit right, so a malformed request answers kFailed whatever the
  // user may do.
  if (!in.AtEnd() || !c.StreamIsOurs(parentId) || !IsFolderOrTop(c, folderId) ||
      !IsChangesetOf(c, parentId, changesetId) || !CStreamMoveMethod::IsValidName(name) || NameTaken(c, name)) {
    status = TStatus::kFailed;
  } else if (!CMergeWork(c.db, c.context.userId).MaySubmitTo(parentId)) {
    status = TStatus::kDenied;
  } else {
    CStoreTransaction transaction(c.db);
    // NULLIF stores folder 0 as NULL, the store's form of the top level.
    CStatement(c.db,
               "INSERT INTO stream (name, repository_id, parent_id, description, folder_id, last_parent_ref) "
               "VALUES (?1, ?2, ?3, ?4, NULLIF(?5, 0), ?6)")
        .Bind(1, name)
        .Bind(2, c.repositoryId)
        .Bind(3, parentId)
        .Bind(4, description)
        .Bind(5, folderId)
        .Bind(6, changesetId)
        .Run();
    // Taken before Commit below adds rows of its own, which would move the last insert ID.
    newStream = static_cast<std::uint32_t>(CStatement::LastInsertId(c.db));
    CChangeTable changes(c.db);
    std::vector<CChangeTable::TItem> items;
    // The files as of changesetId, not the parent's latest: what the parent changed afterwards
    // stays out. Each one is an "add", because the new stream holds nothing yet.
    for (const auto& [path, file] : changes.Files(parentId, changesetId)) {
      items.push_back({path, "add", file.content});
    }
    changes.Commit(newStream,
                   "Created from " + CStreamTable(c.db, c.repositoryId).Path(parentId) + " at changeset " +
                       std::to_string(changesetId),
                   "", items);
    transaction.Commit();
    status = TStatus::kOk;
  }
  c.io.Note("stream '" + name + "' from stream " + std::to_string(parentId) + " at changeset " +
            std::to_string(changesetId) + ": status " + std::to_string(status) + ", stream " +
            std::to_string(newStream));
  WIRE::CMessage reply = ReplyTo(c.call, status);
  if (status == TStatus::kOk) {
    reply.Writer().PutU32(newStream);
  }
  c.io.Send(reply);
}

}  // namespace

bool CStreamCreateMethod::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                                 WIRE::CMessage& call) {
  if (call.GetCode() != kCreateStream) {
    return false;
  }
  RunViewMethod(CreateStream, "stream creation", context, repositoryId, io, call);
  return true;
}

}  // namespace KOLVEX::SRV
