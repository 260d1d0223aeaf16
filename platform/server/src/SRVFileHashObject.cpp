#include "SRVFileHashObject.h"

#include <string>
#include <unordered_map>

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVReply.h"
#include "SRVSnapshotHashes.h"
#include "SRVStatus.h"
#include "SRVStore.h"
#include "SRVStoreError.h"
#include "SRVStreamAccess.h"
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::SRV {

namespace {

// At a past changeset the index still holds the folders made later: a
// folder with no live file below it then did not exist yet.
void LeaveOutFoldersNotYetMade(std::vector<CFileTree::TItem>& items) {
  std::unordered_map<std::uint32_t, std::size_t> at;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].folder) {
      at[items[i].id] = i;
    }
  }
  std::vector<bool> live(items.size(), false);
  for (const CFileTree::TItem& item : items) {
    if (item.folder || item.deleted) {
      continue;
    }
    // Bounded by the count of folders, so that a parent loop cannot spin.
    std::uint32_t parent = item.parentId;
    for (std::size_t steps = 0; steps < at.size(); ++steps) {
      const auto found = at.find(parent);
      if (found == at.end() || live[found->second]) {
        break;
      }
      live[found->second] = true;
      parent = items[found->second].parentId;
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].folder && !items[i].path.empty() && !live[i]) {
      items[i].deleted = true;
    }
  }
}

}  // namespace

bool CFileHashObject::OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                             WIRE::CMessage& call) {
  if (call.GetCode() != kGetFileHashEnum) {
    return false;
  }
  std::optional<std::uint16_t> handle;
  if (call.Reader().AtEnd() && context.announce && context.hub != nullptr) {
    handle = context.announce(std::make_shared<CFileHashObject>(context, repositoryId));
  }
  io.Note("repository view of " + std::to_string(repositoryId) + ": file hashes" + (handle ? "" : " refused"));
  io.Send(ReplyWithHandle(call, handle));
  return true;
}

void CFileHashObject::OnMessage(ISessionIo& io, WIRE::CMessage& message) {
  if (message.GetCallerId() == 0 || message.GetCode() != kGenerate) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kCode,
                     "file hashes: code " + std::to_string(message.GetCode()) + " is not handled");
    if (message.GetCallerId() != 0) {
      io.Send(ReplyTo(message, TStatus::kNotSupported));
    }
    return;
  }
  std::uint8_t status = TStatus::kFailed;
  try {
    status = Generate(io, message);
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("file hashes: ") + e.what());
  } catch (const EStoreError& e) {
    io.Note(std::string("file hashes: ") + e.what());
  }
  io.Send(ReplyTo(message, status));
}

std::uint8_t CFileHashObject::Generate(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t folderId = in.GetU32();
  const std::string changeText = in.GetString();
  if (!in.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the changeset's text");
  }
  sqlite3* db = m_context.hub->Store().Handle();
  const std::string what = "file hashes of stream " + std::to_string(streamId) + " folder " +
                           std::to_string(folderId) + " at '" + changeText + "': ";
  CChangeTable changes(db);
  const std::optional<std::uint32_t> repository = changes.RepositoryOf(streamId);
  if (!repository || *repository != m_repositoryId) {
    io.Note(what + "no such stream");
    return TStatus::kFailed;
  }
  if (!CStreamAccess(db).Grants(streamId, m_context.userId, CStreamAccess::kRead)) {
    io.Note(what + "no read permission");
    return TStatus::kDenied;
  }
  CFileTree tree(db);
  std::shared_ptr<const std::vector<CFileTree::TItem>> items;
  if (changeText.empty()) {
    items = tree.Snapshot(streamId);
  } else {
    const auto changeset = changes.FindByText(streamId, changeText);
    if (!changeset) {
      io.Note(what + "no such changeset");
      return TStatus::kFailed;
    }
    auto then = std::make_shared<std::vector<CFileTree::TItem>>(tree.ItemsAt(streamId, changeset->id));
    LeaveOutFoldersNotYetMade(*then);
    items = then;
  }
  std::size_t count = 0;
  const bool found = CSnapshotHashes(*items).List(folderId, [&](const CSnapshotHashes::TEntry& entry) {
    WIRE::CMessage message;
    message.SetHandle(call.GetHandle());
    message.SetCode(kEntry);
    WIRE::CWriter out = message.Writer();
    out.PutU8(entry.folder ? 1 : 0);
    out.PutU32(entry.id);
    out.PutU32(entry.parentId);
    out.PutU32(entry.revision);
    out.PutString(entry.name);
    out.PutRaw(entry.hash.data(), entry.hash.size());
    io.Send(message);
    ++count;
  });
  if (!found) {
    io.Note(what + "no such folder");
    return TStatus::kFailed;
  }
  io.Note(what + std::to_string(count) + " entries");
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
