// A workspace's shelve over its submit object: the bytes come as a
// submit's do, then the items, over calls until one says it is the last.
// The items are checked as a submit's names and bytes are, and the
// shelved changeset is made in one transaction, each item keeping the
// revision it is based on beside its new bytes.

#include "SRVWorkspaceSubmit.h"

#include <ctime>
#include <map>

#include "SRVChangeTable.h"
#include "SRVFileTree.h"
#include "SRVHub.h"
#include "SRVMergeWork.h"
#include "SRVReply.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"
#include "SRVSystemEvent.h"
#include "SRVUserTable.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

CShelvesetTable::TItem CWorkspaceSubmit::GetShelvedItem(WIRE::CReader& in, WIRE::TRaw20& sha1, std::uint32_t& size) {
  CShelvesetTable::TItem item;
  item.type = in.GetU16();
  item.path = in.GetString();
  item.renamePath = in.GetString();
  item.baseRevision = in.GetU32();
  item.mimeType = in.GetString();
  sha1 = in.GetSHA1();
  size = in.GetU32();
  return item;
}

// The bytes of added and edited files must be the ones uploaded; an item
// based on a revision the stream holds keeps that revision's digest.
std::uint8_t CWorkspaceSubmit::CheckShelved(std::uint32_t streamId, std::vector<CShelvesetTable::TItem>& items) {
  sqlite3* db = m_context.hub->Store().Handle();
  if (items.empty() || items.size() > kMaxItems || CChangeTable(db).RepositoryOf(streamId) != m_repositoryId) {
    return TStatus::kFailed;
  }
  if (!CMergeWork(db, m_context.userId).MaySubmitTo(streamId)) {
    return CMergeWork::kNoSubmitRight;
  }
  CFileTree tree(db);
  std::map<std::string, std::uint32_t> files;
  for (const CFileTree::TItem& item : *tree.Snapshot(streamId)) {
    if (!item.folder) {
      files[item.path] = item.id;
    }
  }
  for (std::size_t n = 0; n < items.size(); ++n) {
    CShelvesetTable::TItem& item = items[n];
    if (!IsPlainPath(item.path) || (!item.renamePath.empty() && !IsPlainPath(item.renamePath)) ||
        item.type > WIRE::TChangeItemRecord::kDeleteFolder || item.mimeType.size() > 255) {
      return kInvalidName;
    }
    if (item.type == WIRE::TChangeItemRecord::kAdd || item.type == WIRE::TChangeItemRecord::kEdit) {
      const TShelvedBytes& sent = m_shelvedBytes[n];
      item.newBytes = m_uploads.Read(sent.sha1);
      if (item.newBytes.size() != sent.size || WIRE::CSHA1::Of(item.newBytes.data(), item.newBytes.size()) != sent.sha1) {
        return kBadBytes;
      }
    }
    const auto file = files.find(item.path);
    if (item.baseRevision != 0 && file != files.end()) {
      if (const auto base = tree.Revision(streamId, file->second, item.baseRevision)) {
        item.serverSha1 = base->sha1;
      }
    }
  }
  return TStatus::kOk;
}

void CWorkspaceSubmit::Shelve(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  const std::uint32_t streamId = in.GetU32();
  const std::uint32_t workspaceId = in.GetU32();
  const std::string description = in.GetString();
  const bool last = in.GetBool();
  for (std::uint16_t n = in.GetU16(); n > 0; --n) {
    TShelvedBytes bytes;
    m_shelved.push_back(GetShelvedItem(in, bytes.sha1, bytes.size));
    m_shelvedBytes.push_back(bytes);
  }
  if (!in.AtEnd() || m_shelved.size() > kMaxItems) {
    m_shelved.clear();
    m_shelvedBytes.clear();
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  if (!last) {
    io.Send(ReplyTo(call, TStatus::kOk));
    return;
  }
  std::vector<CShelvesetTable::TItem> items = std::move(m_shelved);
  m_shelved.clear();
  const std::uint8_t status = CheckShelved(streamId, items);
  m_shelvedBytes.clear();
  std::uint32_t number = 0;
  if (status == TStatus::kOk) {
    sqlite3* db = m_context.hub->Store().Handle();
    CStoreTransaction transaction(db);
    number = CShelvesetTable(db).Add(streamId, CShelvesetTable::kShelved, description, m_context.clientName,
                                     m_context.userId, workspaceId, static_cast<std::uint32_t>(time(nullptr)), items);
    transaction.Commit();
    m_uploads.Clear();
  }
  io.Note("shelve to stream " + std::to_string(streamId) + " from workspace " + std::to_string(workspaceId) + " of " +
          std::to_string(items.size()) + " items: status " + std::to_string(status) + ", shelved changeset " +
          std::to_string(number));
  SendResult(io, call, "Shelve", streamId, status, number);
}

}  // namespace KOLVEX::SRV
