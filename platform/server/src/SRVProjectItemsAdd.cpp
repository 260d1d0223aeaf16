/*
 * Links project items to streams, either by pointing an existing item at a stream of its
 * repository or by adding an item together with a stream of its own. Adding checks the parent
 * item, the caller's right and the values in that order, before anything is written. The stream,
 * its first changeset and the item row are then written within one transaction, later steps using
 * the IDs earlier ones gave.
 */
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVProjectItems.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kRelease = 4;
constexpr std::size_t kMaxName = 255;

}  // namespace

bool CProjectItems::StreamOfItemsRepository(sqlite3* db, std::uint32_t itemId, const std::string& name,
                                            long long& streamId) {
  // The join takes the repository from the item's own row, so an unknown item finds nothing, just
  // as an unknown name does; streamId is then left as it was.
  CStatement find(db,
                  "SELECT s.id FROM stream s JOIN stream_data d ON d.repository_id = s.repository_id "
                  "WHERE d.id = ?1 AND s.name = ?2 AND s.is_folder = 0");
  find.Bind(1, itemId).Bind(2, name);
  if (!find.Step()) {
    return false;
  }
  streamId = find.Int(0);
  return true;
}

bool CProjectItems::LinkStream(sqlite3* db, std::uint32_t itemId, const std::string& stream) {
  long long streamId = 0;
  if (!StreamOfItemsRepository(db, itemId, stream, streamId)) {
    return false;
  }
  CStatement(db, "UPDATE stream_data SET stream_id = ?2 WHERE id = ?1").Bind(1, itemId).Bind(2, streamId).Run();
  return true;
}

std::uint8_t CProjectItems::AddLinkedItem(std::uint32_t parentItemId, std::uint32_t kind, std::uint32_t changesetId,
                                          const std::string& name, const TCaller& caller, const TLog& log,
                                          std::uint32_t& newItem) {
  newItem = 0;
  TFilter filter;
  filter.kind = TFilter::kOne;
  filter.id = parentItemId;
  const std::vector<TRow> rows = Rows(filter);
  const std::string refused = "No item '" + name + "' added for " + caller.name + ": ";
  if (rows.empty()) {
    log(refused + "no parent item " + std::to_string(parentItemId));
    return TStatus::kFailed;
  }
  const TRow& parent = rows.front();
  // Tested before the values, so a caller without the right gets kDenied even when the name or
  // changeset is bad too.
  if (!MayChange(parent, caller)) {
    log(refused + "not the owner of '" + parent.record.name + "', and without the right projects");
    return TStatus::kDenied;
  }
  const std::uint32_t parentStream = parent.record.streamId;
  const std::optional<CChangeTable::TChangeset> change = CChangeTable(m_db).Find(changesetId);
  // Stream 0 means the parent has no linked stream. A changeset of another stream is refused even
  // though it exists; a name of 255 bytes passes, one of 256 does not.
  if ((kind != kVersion && kind != kRelease) || name.empty() || name.size() > kMaxName || parentStream == 0 ||
      !change || change->streamId != parentStream) {
    log(refused + "a value out of range");
    return TStatus::kFailed;
  }
  CStoreTransaction transaction(m_db);
  // The stream's name is cleaned and made unique, while the item row below keeps the name as
  // given: an item '..' gets the stream '_', or '_-N' when that is taken.
  CStatement(m_db,
             "INSERT INTO stream (name, repository_id, parent_id, description, last_parent_ref) "
             "VALUES (?1, ?2, ?3, '', ?4)")
      .Bind(1, UniqueStreamName(PathItem(name)))
      .Bind(2, m_repositoryId)
      .Bind(3, parentStream)
      .Bind(4, changesetId)
      .Run();
  const auto stream = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  CChangeTable changes(m_db);
  std::vector<CChangeTable::TItem> items;
  // The new stream holds no files yet, so each file of the parent at that changeset comes in as an
  // add.
  for (const auto& [path, file] : changes.Files(parentStream, changesetId)) {
    items.push_back({path, "add", file.content});
  }
  const std::uint32_t made = changes.Commit(
      stream, "Created from " + StreamPath(parentStream) + " at changeset " + std::to_string(changesetId), "", items);
  // link_changeset_id takes the new stream's own first changeset, link_parent_head the parent's
  // changeset it was copied from.
  CStatement(m_db,
             "INSERT INTO stream_data (repository_id, kind, stream_id, name, description, parent_stream_id, owner, "
             "link_changeset_id, link_parent_head, parent_item_id) VALUES (?1, ?2, ?3, ?4, '', ?5, ?6, ?7, ?8, ?9)")
      .Bind(1, m_repositoryId)
      .Bind(2, kind)
      .Bind(3, stream)
      .Bind(4, name)
      .Bind(5, parentStream)
      .Bind(6, caller.name)
      .Bind(7, made)
      .Bind(8, changesetId)
      .Bind(9, parentItemId)
      .Run();
  newItem = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  transaction.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
