/*
 * Carries a review's decision over to the changeset held for it, whose rows lie in shelveset (kind
 * 1) and shelveset_item. Accepting turns the held items into plain adds, edits and deletes with
 * their full bytes, commits them through CChangeTable, stamps the result and then removes the held
 * rows. Rejecting only removes them.
 */
#include "SRVReviewOutcome.h"

#include <ctime>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVFileTree.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREChangeRecords.h"

namespace KOLVEX::SRV {

namespace {

// An id without a row gives an empty name, which After takes for neither outcome.
std::string StateName(sqlite3* db, std::uint32_t stateId) {
  CStatement row(db, "SELECT name FROM issue_state WHERE id = ?1");
  row.Bind(1, stateId);
  return row.Step() ? row.Text(0) : std::string();
}

// The bytes the store keeps under the digest; empty for bytes it lacks.
std::string BlobBytes(sqlite3* db, const std::vector<std::uint8_t>& digest) {
  std::string bytes;
  WIRE::TRaw20 sha1{};
  // The lookup needs a digest of exact length, and the check keeps the copy below within sha1.
  if (digest.size() != sha1.size()) {
    return bytes;
  }
  std::copy(digest.begin(), digest.end(), sha1.begin());
  CFileTree tree(db);
  const auto append = [&bytes](const std::uint8_t* data, std::size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
  };
  std::uint32_t index = 0;
  // Pieces are asked for in order from 0 until one is refused, so the whole file is gathered in
  // memory.
  while (tree.Piece(sha1, index, append)) {
    ++index;
  }
  return bytes;
}

// Types other than add and delete count as an edit; the folder types do not get this far, since
// Submit skips them.
const char* ActionOf(long long type) {
  switch (type) {
    case WIRE::TChangeItemRecord::kAdd: return "add";
    case WIRE::TChangeItemRecord::kDelete: return "delete";
    default: return "edit";
  }
}

}  // namespace

std::uint32_t CReviewOutcome::After(std::uint32_t reviewChangeId, std::uint32_t endStateId) {
  if (reviewChangeId == 0) {
    return 0;
  }
  const std::string state = StateName(m_db, endStateId);
  // The states are matched by their exact names, the ones CReviewSeed gives them, so renaming a
  // state there has to be followed here.
  if (state == "Accepted") {
    return Submit(reviewChangeId);
  }
  if (state == "Rejected") {
    Remove(reviewChangeId);
  }
  return 0;
}

// Folders the review added or deleted have no row of their own in a
// stream's changeset: their files carry them.
std::uint32_t CReviewOutcome::Submit(std::uint32_t reviewChangeId) {
  CStatement head(m_db, "SELECT stream_id, description, client_name FROM shelveset WHERE id = ?1 AND kind = 1");
  head.Bind(1, reviewChangeId);
  // A held changeset that is already gone gives 0, so accepting twice does not commit twice.
  if (!head.Step()) {
    return 0;
  }
  const auto streamId = static_cast<std::uint32_t>(head.Int(0));
  const std::string description = head.Text(1);
  const std::string client = head.Text(2);
  std::vector<CChangeTable::TItem> items;
  CStatement rows(m_db,
                  "SELECT type, path, rename_path, new_sha1 FROM shelveset_item WHERE shelveset_id = ?1 "
                  "ORDER BY position");
  rows.Bind(1, reviewChangeId);
  while (rows.Step()) {
    const long long type = rows.Int(0);
    if (type == WIRE::TChangeItemRecord::kAddFolder || type == WIRE::TChangeItemRecord::kDeleteFolder) {
      continue;
    }
    const std::string path = rows.Text(1);
    const std::string renamed = rows.Text(2);
    const std::string bytes = type == WIRE::TChangeItemRecord::kDelete ? std::string() : BlobBytes(m_db, rows.Blob(3));
    // A rename is written as two items: "a.txt" renamed to "b.txt" becomes a delete of "a.txt" and
    // an add of "b.txt" with the bytes. A rename path equal to the path is no rename and falls
    // through to the plain case.
    if (!renamed.empty() && renamed != path) {
      items.push_back({path, "delete", ""});
      items.push_back({renamed, "add", bytes});
      continue;
    }
    items.push_back({path, ActionOf(type), bytes});
  }
  const std::uint32_t id = CChangeTable(m_db).Commit(streamId, description, "", items);
  // The changeset was made on the held changeset's client, and submitted now.
  CChangesetClientTable(m_db).Stamp(id, client, static_cast<std::int64_t>(std::time(nullptr)));
  Remove(reviewChangeId);
  return id;
}

void CReviewOutcome::Remove(std::uint32_t reviewChangeId) {
  CStatement(m_db, "DELETE FROM shelveset_item WHERE shelveset_id = ?1").Bind(1, reviewChangeId).Run();
  CStatement(m_db, "DELETE FROM shelveset WHERE id = ?1 AND kind = 1").Bind(1, reviewChangeId).Run();
}

}  // namespace KOLVEX::SRV
