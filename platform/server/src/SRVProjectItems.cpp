/*
 * Reads and changes a repository's project items, the rows of stream_data. Rows turns a filter
 * into a query; List adds what depends on the caller and on the merge history, while Update and
 * CreateLinkedStream fetch their one item through it before MayChange decides. CreateLinkedStream
 * stores two marks with the item, the changeset that filled the new stream and the parent's last
 * changeset at that moment, and PendingMerges measures from them. Refusals are logged and returned
 * as a status.
 */
#include "SRVProjectItems.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "SRVChangeTable.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVStore.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::uint32_t kFeature = 2;
constexpr std::uint32_t kTask = 3;
// States are compared as ordered numbers: the pending features are those up to this one, and
// Update refuses what lies above kLastState.
constexpr std::uint32_t kStateCompleted = 1;
constexpr std::uint32_t kLastState = 3;
// Counted in bytes, as std::string::size does: a name of 200 two-byte letters has 400 and is
// refused.
constexpr std::size_t kMaxName = 255;

// The defaults are required, since SQLite does not add a NOT NULL column to an existing table
// without a default that is not null.
constexpr const char* kColumns[][2] = {
    {"parent_stream_id", "INTEGER NOT NULL DEFAULT 0"},
    {"priority", "INTEGER NOT NULL DEFAULT 3"},
    {"state", "INTEGER NOT NULL DEFAULT 0"},
    {"owner", "TEXT NOT NULL DEFAULT ''"},
    {"working_user_id", "INTEGER NOT NULL DEFAULT 0"},
    {"link_changeset_id", "INTEGER NOT NULL DEFAULT 0"},
    {"link_parent_head", "INTEGER NOT NULL DEFAULT 0"},
    {"parent_item_id", "INTEGER NOT NULL DEFAULT 0"},
};

// Rows reads these columns by position, so a change of order here needs the same change there. The
// owner is stored as a name and its id looked up, so an owner without a user row has id 0, which
// the ownership tests take as nobody. The text ends in a space because further conditions are
// appended to it.
constexpr const char* kSelect =
    "SELECT d.id, d.kind, d.stream_id, d.version_id, d.name, d.description, d.parent_stream_id, d.priority, d.state, "
    "IFNULL((SELECT u.id FROM user u WHERE u.name = d.owner), 0), d.owner, d.working_user_id, "
    "IFNULL((SELECT u.name FROM user u WHERE u.id = d.working_user_id), ''), d.link_changeset_id, "
    "d.link_parent_head FROM stream_data d WHERE d.repository_id = ?1 ";

bool IsForbidden(char c) {
  // Without the cast, bytes from 0x80 up are negative where char is signed, and each letter
  // outside ASCII would pass for a control character.
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::string("/\\:*?\"<>|").find(c) != std::string::npos;
}

// Gives "12" and "15" for "12,15", and no parts at all for an empty text.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

void CProjectItems::CreateTables(sqlite3* db) {
  // Stores made before these columns get them, their items the defaults.
  for (const auto& column : kColumns) {
    // Tested column by column, so a table that has some of them gets just the others, and a second
    // run changes nothing.
    if (!CStore::HasColumn(db, "stream_data", column[0])) {
      CStatement::Exec(db, (std::string("ALTER TABLE stream_data ADD COLUMN ") + column[0] + " " + column[1]).c_str());
    }
  }
}

bool CProjectItems::ApplyOptions(sqlite3* db, std::uint32_t itemId, const std::string& owner, std::uint32_t state,
                                 std::uint32_t priority, const std::string& streamParent) {
  long long parent = 0;
  // The parent is resolved before the update, so an unknown stream name leaves the item as it was.
  // An empty name stores 0, which ParentOf reads as the repository's root stream. Owner, state and
  // priority are stored as given, without the range checks of Update.
  if (!streamParent.empty() && !StreamOfItemsRepository(db, itemId, streamParent, parent)) {
    return false;
  }
  CStatement(db, "UPDATE stream_data SET owner = ?2, state = ?3, priority = ?4, parent_stream_id = ?5 WHERE id = ?1")
      .Bind(1, itemId)
      .Bind(2, owner)
      .Bind(3, state)
      .Bind(4, priority)
      .Bind(5, parent)
      .Run();
  return true;
}

// Makes a single path element of an item name: "a/b?" becomes "a_b_". Different names can give the
// same element, so CreateLinkedStream passes the result on to UniqueStreamName.
std::string CProjectItems::PathItem(const std::string& name) {
  if (name.empty() || name == "." || name == "..") {
    return "_";
  }
  std::string item = name;
  std::replace_if(item.begin(), item.end(), IsForbidden, '_');
  return item;
}

std::vector<CProjectItems::TRow> CProjectItems::Rows(const TFilter& filter) const {
  if (filter.kind == TFilter::kParents) {
    return Parents(filter.id);
  }
  // An id of 0 with kMyMerges means the merges of all items, so the query is narrowed only for
  // another id; List then applies the rest of that filter.
  const bool one = filter.kind == TFilter::kOne || (filter.kind == TFilter::kMyMerges && filter.id != 0);
  const bool children = filter.kind == TFilter::kChildren;
  const bool ofChangeset = filter.kind == TFilter::kOfChangeset;
  CStatement rows(m_db, (std::string(kSelect) + (one ? "AND d.id = ?2 " : "") +
                         (children ? "AND d.parent_item_id = ?2 " : "") +
                         (ofChangeset ? "AND d.id IN (SELECT task_id FROM changeset_task WHERE changeset_id = ?2) "
                                      : "") +
                         "ORDER BY d.id")
                            .c_str());
  rows.Bind(1, m_repositoryId);
  // The conditions exclude each other, so they can share ?2. It is bound only when one of them is
  // present, as SQLite reports an error for a parameter the statement does not have.
  if (one || children || ofChangeset) {
    rows.Bind(2, filter.id);
  }
  std::vector<TRow> list;
  while (rows.Step()) {
    TRow row;
    WIRE::TStreamDataRecord& r = row.record;
    r.id = static_cast<std::uint32_t>(rows.Int(0));
    r.kind = static_cast<std::uint32_t>(rows.Int(1));
    r.streamId = static_cast<std::uint32_t>(rows.Int(2));
    r.versionId = static_cast<std::uint32_t>(rows.Int(3));
    r.name = rows.Text(4);
    r.description = rows.Text(5);
    r.streamParentId = static_cast<std::uint32_t>(rows.Int(6));
    r.priority = static_cast<std::uint32_t>(rows.Int(7));
    r.state = static_cast<std::uint32_t>(rows.Int(8));
    r.ownerId = static_cast<std::uint32_t>(rows.Int(9));
    r.owner = rows.Text(10);
    row.workingUserId = static_cast<std::uint32_t>(rows.Int(11));
    r.workingUser = rows.Text(12);
    row.linkChangeset = static_cast<std::uint32_t>(rows.Int(13));
    row.linkParentHead = static_cast<std::uint32_t>(rows.Int(14));
    list.push_back(row);
  }
  return list;
}

// Walked one parent at a time; a parent met twice ends the walk, so a
// cycle in the stored parents lists each item once.
std::vector<CProjectItems::TRow> CProjectItems::Parents(std::uint32_t itemId) const {
  std::vector<TRow> list;
  // The item itself counts as seen, so a cycle never lists it among its own parents. Stored
  // parents 5 to 3 to 1 give 3 and 1 for item 5, while 5 to 3 to 5 gives just 3.
  std::set<std::uint32_t> seen{itemId};
  for (std::uint32_t id = itemId; id != 0;) {
    CStatement parent(m_db, "SELECT parent_item_id FROM stream_data WHERE id = ?1 AND repository_id = ?2");
    parent.Bind(1, id).Bind(2, m_repositoryId);
    id = parent.Step() ? static_cast<std::uint32_t>(parent.Int(0)) : 0;
    if (id == 0 || !seen.insert(id).second) {
      break;
    }
    TFilter one;
    one.kind = TFilter::kOne;
    one.id = id;
    // The kind kOne takes Rows past its branch for parents, so this does not recurse. A parent
    // missing from this repository gives no row and ends the walk.
    const std::vector<TRow> rows = Rows(one);
    if (rows.empty()) {
      break;
    }
    list.push_back(rows.front());
  }
  return list;
}

std::vector<WIRE::TStreamDataRecord> CProjectItems::List(const TFilter& filter, const TCaller& caller) const {
  std::vector<WIRE::TStreamDataRecord> list;
  for (TRow& row : Rows(filter)) {
    WIRE::TStreamDataRecord& r = row.record;
    // Zero stands for nobody working on the item, so it must not match a caller, whatever the
    // caller's id. The flag is relative to the caller: the same row reads differently for two
    // users.
    r.working = row.workingUserId != 0 && row.workingUserId == caller.id;
    const bool mine = r.ownerId != 0 && r.ownerId == caller.id;
    if (r.streamId != 0) {
      // Must come before the filter below, which reads the count of pending merges for kMyMerges.
      // An item without a linked stream has nothing to count.
      PendingMerges(row, r);
    }
    bool listed = true;
    if (filter.kind == TFilter::kStateByType) {
      // Only the pending features have a meaning yet; other pairs list none.
      listed = filter.type == kFeature && filter.mask1 == kPendingFeaturesMask1 &&
               filter.mask2 == kPendingFeaturesMask2 && r.kind == kFeature && mine && r.state <= kStateCompleted;
    } else if (filter.kind == TFilter::kMyMerges) {
      listed = (r.kind == kFeature || r.kind == kTask) && mine && r.pendingMerges > 0;
    }
    if (listed) {
      list.push_back(r);
    }
  }
  return list;
}

// The linked stream's changesets after the one that made it, less those a
// merge took into the parent (one that wrote a changeset, or a quick merge
// that succeeded with nothing left to write); the conflict: a changeset of the parent since
// the stream was made, not such a merge, touching a path they touch.
void CProjectItems::PendingMerges(const TRow& row, WIRE::TStreamDataRecord& record) const {
  const std::uint32_t linked = row.record.streamId;
  // The parent is worked out in the same way as when the stream was made, so an item without a
  // stored parent is compared with the root stream.
  const std::uint32_t parent = ParentOf(row);
  std::set<std::string> merged;
  std::set<long long> mergeResults;
  CStatement merges(m_db,
                    "SELECT refs, changeset_id FROM merge_log WHERE source_stream_id = ?1 AND dest_stream_id = ?2 "
                    "AND \"rollback\" = 0 AND (changeset_id != 0 OR (kind = 'quick' AND detail = 'status 0'))");
  merges.Bind(1, linked).Bind(2, parent);
  while (merges.Step()) {
    for (const std::string& reference : Split(merges.Text(0))) {
      merged.insert(reference);
    }
    // A quick merge that wrote nothing adds 0 here. That matches no changeset below, where the ids
    // are above link_parent_head and so at least 1.
    mergeResults.insert(merges.Int(1));
  }
  std::set<std::string> paths;
  // Starting after the link changeset leaves out the one that copied the parent's files. With link
  // changeset 40, later changesets 43 and 45 and a merge whose refs hold 43, the count is 1 and
  // only the paths of 45 are collected.
  CStatement pending(m_db, "SELECT id, id_text FROM changeset WHERE stream_id = ?1 AND id > ?2 ORDER BY id");
  pending.Bind(1, linked).Bind(2, row.linkChangeset);
  while (pending.Step()) {
    if (merged.count(pending.Text(1)) != 0) {
      continue;
    }
    ++record.pendingMerges;
    CStatement items(m_db, "SELECT path FROM change_item WHERE changeset_id = ?1");
    items.Bind(1, pending.Int(0));
    while (items.Step()) {
      paths.insert(items.Text(0));
    }
  }
  CStatement since(m_db,
                   "SELECT c.id, i.path FROM changeset c JOIN change_item i ON i.changeset_id = c.id "
                   "WHERE c.stream_id = ?1 AND c.id > ?2");
  since.Bind(1, parent).Bind(2, row.linkParentHead);
  while (since.Step() && !record.mergeConflict) {
    // Changesets written by merges from this stream are passed over, since they naturally touch
    // the stream's paths. If 45 edits a.txt and the parent got another changeset with a.txt after
    // the marked head, that is a conflict. The first one found ends the loop.
    record.mergeConflict = mergeResults.count(since.Int(0)) == 0 && paths.count(since.Text(1)) != 0;
  }
}

bool CProjectItems::MayChange(const TRow& row, const TCaller& caller) const {
  // The test for 0 keeps an item without a known owner from belonging to a caller; such an item
  // needs the right.
  return (row.record.ownerId != 0 && row.record.ownerId == caller.id) || (caller.rights & CRights::kProjects) != 0;
}

std::uint32_t CProjectItems::ParentOf(const TRow& row) const {
  if (row.record.streamParentId != 0) {
    return row.record.streamParentId;
  }
  // Of several streams without a parent the one with the lowest id is taken. The result is 0 when
  // there is none, which CreateLinkedStream refuses.
  CStatement root(m_db, "SELECT id FROM stream WHERE repository_id = ?1 AND parent_id IS NULL ORDER BY id LIMIT 1");
  root.Bind(1, m_repositoryId);
  return root.Step() ? static_cast<std::uint32_t>(root.Int(0)) : 0;
}

// Numbers are tried from 2 up until one is free: with "login" and "LOGIN-2" taken, "Login" becomes
// "Login-3".
std::string CProjectItems::UniqueStreamName(const std::string& name) const {
  for (int n = 1;; ++n) {
    const std::string candidate = n == 1 ? name : name + "-" + std::to_string(n);
    // Every stream and folder name of a repository differs by more than
    // case, since their paths share one name space.
    CStatement taken(m_db, "SELECT 1 FROM stream WHERE repository_id = ?1 AND name = ?2 COLLATE NOCASE");
    taken.Bind(1, m_repositoryId).Bind(2, candidate);
    if (!taken.Step()) {
      return candidate;
    }
  }
}

std::string CProjectItems::StreamPath(std::uint32_t stream) const {
  std::string path;
  for (long long id = stream; id != 0;) {
    CStatement one(m_db, "SELECT name, IFNULL(parent_id, 0) FROM stream WHERE id = ?1");
    one.Bind(1, id);
    if (!one.Step()) {
      break;
    }
    // The walk goes from the stream up to its root, so each name is put in front, giving a path
    // such as "main/dev".
    path = path.empty() ? one.Text(0) : one.Text(0) + "/" + path;
    id = one.Int(1);
  }
  return path;
}

std::uint8_t CProjectItems::Update(const WIRE::TStreamDataRecord& record, const TCaller& caller, const TLog& log) {
  TFilter filter;
  filter.kind = TFilter::kOne;
  filter.id = record.id;
  const std::vector<TRow> rows = Rows(filter);
  if (rows.empty()) {
    log("Project item " + std::to_string(record.id) + " not changed for " + caller.name + ": no such item");
    return TStatus::kFailed;
  }
  const TRow& row = rows.front();
  // Rights are judged by the stored row, not by the owner in the record sent, and before the
  // values, so a caller without them is denied whatever the record holds.
  if (!MayChange(row, caller)) {
    log("Project item '" + row.record.name + "' not changed for " + caller.name +
        ": not the owner, and without the right projects");
    return TStatus::kDenied;
  }
  if (record.name.empty() || record.name.size() > kMaxName || record.priority < 1 || record.priority > 5 ||
      record.state > kLastState) {
    log("Project item '" + row.record.name + "' not changed for " + caller.name + ": a value out of range");
    return TStatus::kFailed;
  }
  // The record has only a yes or no for the caller, and the store has one user id. If user 4 is
  // working on the item and user 7 sends no, 4 stays; if 7 sends yes, 7 takes the place of 4. A no
  // clears only the caller's own mark.
  std::uint32_t working = row.workingUserId;
  if (record.working) {
    working = caller.id;
  } else if (working == caller.id) {
    working = 0;
  }
  // The id alone is enough here, as Rows has already found the item in this repository. The owner,
  // the streams and the parents in the record are not taken over.
  CStatement(m_db,
             "UPDATE stream_data SET name = ?2, description = ?3, priority = ?4, state = ?5, working_user_id = ?6 "
             "WHERE id = ?1")
      .Bind(1, record.id)
      .Bind(2, record.name)
      .Bind(3, record.description)
      .Bind(4, record.priority)
      .Bind(5, record.state)
      .Bind(6, working)
      .Run();
  return TStatus::kOk;
}

std::uint8_t CProjectItems::CreateLinkedStream(std::uint32_t itemId, const TCaller& caller, const TLog& log,
                                               std::uint32_t& newStream) {
  // Cleared first, so that a refusal leaves 0 and not a value from the caller.
  newStream = 0;
  TFilter filter;
  filter.kind = TFilter::kOne;
  filter.id = itemId;
  const std::vector<TRow> rows = Rows(filter);
  const std::string what = rows.empty() ? std::to_string(itemId) : "'" + rows.front().record.name + "'";
  const std::string refused = "No linked stream made for project item " + what + " for " + caller.name + ": ";
  if (rows.empty()) {
    log(refused + "no such item");
    return TStatus::kFailed;
  }
  const TRow& row = rows.front();
  if (!MayChange(row, caller)) {
    log(refused + "not the owner, and without the right projects");
    return TStatus::kDenied;
  }
  if (row.record.streamId != 0) {
    log(refused + "it has one already");
    return TStatus::kFailed;
  }
  const std::uint32_t parent = ParentOf(row);
  if (parent == 0) {
    log(refused + "the repository has no stream");
    return TStatus::kFailed;
  }
  // The stream, its first changeset and the item's link belong together, so they are written in
  // one transaction. The refusals above return before it begins.
  CStoreTransaction transaction(m_db);
  CStatement(m_db, "INSERT INTO stream (name, repository_id, parent_id, description) VALUES (?1, ?2, ?3, '')")
      .Bind(1, UniqueStreamName(PathItem(row.record.name)))
      .Bind(2, m_repositoryId)
      .Bind(3, parent)
      .Run();
  // Must be read before Commit below writes the changeset, since a later insert would replace the
  // last id.
  newStream = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  CStatement head(m_db, "SELECT IFNULL(MAX(id), 0) FROM changeset WHERE stream_id = ?1");
  head.Bind(1, parent);
  // A parent without changesets gives 0, so whatever is submitted to it later counts as new.
  const long long parentHead = head.Step() ? head.Int(0) : 0;
  CChangeTable changes(m_db);
  std::vector<CChangeTable::TItem> items;
  for (const auto& [path, file] : changes.Files(parent)) {
    items.push_back({path, "add", file.content});
  }
  // The new stream starts with one changeset that adds each of the parent's files with its present
  // content.
  const std::uint32_t made = changes.Commit(newStream, "Created from " + StreamPath(parent), "", items);
  // These are the two marks for PendingMerges. Without the first, the copy itself would count as a
  // pending merge; without the second, the parent's older changesets could show as conflicts.
  CStatement(m_db,
             "UPDATE stream_data SET stream_id = ?2, link_changeset_id = ?3, link_parent_head = ?4 WHERE id = ?1")
      .Bind(1, itemId)
      .Bind(2, newStream)
      .Bind(3, made)
      .Bind(4, parentHead)
      .Run();
  transaction.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
