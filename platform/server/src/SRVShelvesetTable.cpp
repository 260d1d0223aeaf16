/*
 * Keeps changesets that stay on the server in two SQLite tables, a head row per changeset and a
 * row per item, and reads them back as wire records. Add writes the head row first, since its row
 * id becomes the changeset's number and the key its items are stored under. Item bytes go to the
 * file tree's blob store and the item row holds just their digests, which Content later joins back
 * to the blobs. Reads match the repository and kind as well as the number, so a number from
 * elsewhere finds nothing.
 */
#include "SRVShelvesetTable.h"

#include <map>

#include "SRVChangesetClientTable.h"
#include "SRVChangesetSummary.h"
#include "SRVFileTree.h"
#include "SRVPrincipalId.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// The statement binds blobs from a vector, so the fixed-size digest is copied into one.
std::vector<std::uint8_t> Bytes(const WIRE::TRaw20& sha1) { return {sha1.begin(), sha1.end()}; }

// What Items takes from the stream's listing for a path: the item's own id and its folder's.
struct TListed {
  std::uint32_t id = 0;
  std::uint32_t parentId = 0;
};

}  // namespace

// Can run against a store that has the tables already: they are left as they are, so a column
// added to this text does not reach an existing table.
void CShelvesetTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS shelveset (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "stream_id INTEGER NOT NULL, kind INTEGER NOT NULL, description TEXT NOT NULL, "
                   "client_name TEXT NOT NULL, owner_user_id INTEGER NOT NULL DEFAULT 0, "
                   "owner_workspace_id INTEGER NOT NULL DEFAULT 0, time INTEGER NOT NULL)");
  // The primary key allows a position once per changeset. The two digests may be NULL, which
  // stands for a side with no bytes kept, while the other columns must have a value or take their
  // default.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS shelveset_item (shelveset_id INTEGER NOT NULL, "
                   "position INTEGER NOT NULL, type INTEGER NOT NULL, path TEXT NOT NULL, "
                   "rename_path TEXT NOT NULL DEFAULT '', file_id INTEGER NOT NULL DEFAULT 0, "
                   "base_revision INTEGER NOT NULL DEFAULT 0, lock_flags INTEGER NOT NULL DEFAULT 0, "
                   "mime_type TEXT NOT NULL DEFAULT '', new_sha1 BLOB, server_sha1 BLOB, "
                   "PRIMARY KEY (shelveset_id, position))");
}

std::vector<WIRE::TChangesetSummaryRecord> CShelvesetTable::List(std::uint32_t repositoryId, TKind kind,
                                                                 std::uint32_t streamId) const {
  std::vector<WIRE::TChangesetSummaryRecord> list;
  // The item count is a subquery, so a changeset without items is still listed, with 0. A ?3 of 0
  // turns the stream filter off: 0 lists the whole repository, 7 just the rows whose stream_id is
  // 7. ReadHeld gets the bare statement, so the order of the columns must fit what it reads.
  CStatement rows(m_db,
                  "SELECT s.id, s.description, s.time, "
                  "(SELECT COUNT(*) FROM shelveset_item i WHERE i.shelveset_id = s.id), s.stream_id, "
                  "s.client_name, s.owner_user_id, s.owner_workspace_id FROM shelveset s "
                  "WHERE s.repository_id = ?1 AND s.kind = ?2 AND (?3 = 0 OR s.stream_id = ?3) ORDER BY s.id");
  rows.Bind(1, repositoryId).Bind(2, static_cast<long long>(kind)).Bind(3, streamId);
  while (rows.Step()) {
    list.push_back(CChangesetSummary::ReadHeld(rows));
  }
  return list;
}

std::vector<WIRE::TChangeItemRecord> CShelvesetTable::Items(std::uint32_t repositoryId, TKind kind,
                                                            std::uint32_t id) const {
  // Item rows carry neither repository nor kind, so this lookup is what guards the second query.
  // An unknown number gives the same empty list as a changeset without items.
  CStatement head(m_db, "SELECT stream_id, time FROM shelveset WHERE id = ?1 AND repository_id = ?2 AND kind = ?3");
  head.Bind(1, id).Bind(2, repositoryId).Bind(3, static_cast<long long>(kind));
  if (!head.Step()) {
    return {};
  }
  const auto streamId = static_cast<std::uint32_t>(head.Int(0));
  const auto time = static_cast<std::uint32_t>(head.Int(1));
  // The stream's listing names the files the items stand for, and their
  // folders, by the ids the workspaces know.
  std::map<std::string, TListed> listed;
  for (const CFileTree::TItem& item : *CFileTree(m_db).Snapshot(streamId)) {
    listed[item.path] = {item.id, item.parentId};
  }
  std::vector<WIRE::TChangeItemRecord> items;
  CStatement rows(m_db,
                  "SELECT position, type, path, rename_path, file_id, base_revision, lock_flags, mime_type "
                  "FROM shelveset_item WHERE shelveset_id = ?1 ORDER BY position");
  rows.Bind(1, id);
  while (rows.Step()) {
    WIRE::TChangeItemRecord record;
    record.changesetId = id;
    record.changesetText = std::to_string(id);
    record.position = static_cast<std::uint32_t>(rows.Int(0));
    record.type = static_cast<std::uint16_t>(rows.Int(1));
    record.path = rows.Text(2);
    record.renamePath = rows.Text(3);
    const auto found = listed.find(record.path);
    // A stored file id wins. A stored 0 means none, and the path is then looked up in the stream's
    // listing, giving 0 if it is not there. Add does not write file_id, so its rows hold the
    // default 0 and take the lookup.
    record.fileId = rows.Int(4) != 0 ? static_cast<std::uint32_t>(rows.Int(4))
                                     : (found != listed.end() ? found->second.id : 0);
    // The folder is not stored with the item, so a path missing from the listing has folder 0 even
    // when its file id is known.
    record.folderId = found != listed.end() ? found->second.parentId : 0;
    record.baseRevision = static_cast<std::uint32_t>(rows.Int(5));
    record.lockFlags = static_cast<std::uint32_t>(rows.Int(6));
    record.mimeType = rows.Text(7).empty() ? CFileTree::MimeTypeOf(record.path) : rows.Text(7);
    record.time = time;
    items.push_back(record);
  }
  return items;
}

std::optional<CShelvesetTable::TContent> CShelvesetTable::Content(std::uint32_t repositoryId, TKind kind,
                                                                  std::uint32_t id, std::uint32_t position,
                                                                  bool serverSide) const {
  // A column name cannot be bound as a value, so the side is chosen between two fixed texts. The
  // inner join on blob drops an item whose digest is NULL or has no blob row: asking for the
  // server side of an item added without one ends in nullopt. The join on shelveset checks
  // repository and kind.
  CStatement row(m_db, serverSide ? "SELECT i.server_sha1, b.size, i.path FROM shelveset_item i "
                                    "JOIN shelveset s ON s.id = i.shelveset_id JOIN blob b ON b.sha1 = i.server_sha1 "
                                    "WHERE s.id = ?1 AND s.repository_id = ?2 AND s.kind = ?3 AND i.position = ?4"
                                  : "SELECT i.new_sha1, b.size, i.path FROM shelveset_item i "
                                    "JOIN shelveset s ON s.id = i.shelveset_id JOIN blob b ON b.sha1 = i.new_sha1 "
                                    "WHERE s.id = ?1 AND s.repository_id = ?2 AND s.kind = ?3 AND i.position = ?4");
  row.Bind(1, id).Bind(2, repositoryId).Bind(3, static_cast<long long>(kind)).Bind(4, position);
  if (!row.Step()) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> sha1 = row.Blob(0);
  // A blob column can hold any length, and the copy below writes into a fixed array, so another
  // size must be turned away first.
  if (sha1.size() != WIRE::TRaw20().size()) {
    return std::nullopt;
  }
  TContent content;
  std::copy(sha1.begin(), sha1.end(), content.sha1.begin());
  content.size = static_cast<std::uint32_t>(row.Int(1));
  content.path = row.Text(2);
  return content;
}

std::uint32_t CShelvesetTable::Add(std::uint32_t streamId, TKind kind, const std::string& description,
                                   const std::string& clientName, std::uint32_t ownerUserId,
                                   std::uint32_t ownerWorkspaceId, std::uint32_t time, const std::vector<TItem>& items) {
  // The row is selected from the stream, so the repository number comes from there and cannot
  // disagree with the stream. The stream must exist for a head row to be written.
  CStatement(m_db,
             "INSERT INTO shelveset (repository_id, stream_id, kind, description, client_name, owner_user_id, "
             "owner_workspace_id, time) SELECT repository_id, id, ?2, ?3, ?4, ?5, ?6, ?7 FROM stream WHERE id = ?1")
      .Bind(1, streamId)
      .Bind(2, static_cast<long long>(kind))
      .Bind(3, description)
      .Bind(4, clientName)
      .Bind(5, ownerUserId)
      .Bind(6, ownerWorkspaceId)
      .Bind(7, time)
      .Run();
  // Has to be read before anything else is inserted on this connection, as the blobs and items
  // below may change the last row id.
  const auto id = static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
  CFileTree tree(m_db);
  std::uint32_t position = 0;
  for (const TItem& item : items) {
    CStatement insert(m_db,
                      "INSERT INTO shelveset_item (shelveset_id, position, type, path, rename_path, base_revision, "
                      "lock_flags, mime_type, new_sha1, server_sha1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // Counted up before it is bound, so positions follow the order of the vector from 1: three
    // items get 1, 2 and 3.
    insert.Bind(1, id).Bind(2, ++position).Bind(3, item.type).Bind(4, item.path).Bind(5, item.renamePath);
    insert.Bind(6, item.baseRevision).Bind(7, item.lockFlags);
    insert.Bind(8, item.mimeType.empty() ? CFileTree::MimeTypeOf(item.path) : item.mimeType);
    insert.BindBlob(9, Bytes(tree.PutBlob(item.newBytes)));
    // Bytes given here win over a digest. With neither, parameter 10 stays unbound, which SQLite
    // stores as NULL, and Content then has no server side to return.
    if (item.serverBytes) {
      insert.BindBlob(10, Bytes(tree.PutBlob(*item.serverBytes)));
    } else if (item.serverSha1) {
      insert.BindBlob(10, Bytes(*item.serverSha1));
    }
    insert.Run();
  }
  return id;
}

std::uint32_t CShelvesetTable::SeedDemo(std::uint32_t devStreamId) {
  // kNextPrincipalId becomes part of the SQL text and is not a bound value. The temporary string
  // behind c_str() lives to the end of the whole expression, so past Run.
  CStatement(m_db,
             (std::string("INSERT OR IGNORE INTO user (id, name, description, digest, locked, expired, "
                          "password_login, certificate, unix_login, rights) VALUES (") +
              kNextPrincipalId + ", 'lead', '', NULL, 0, 0, 1, 0, 1, 0)")
                 .c_str())
      .Run();
  // The insert above may have been ignored, so the id is read back by name and not taken from the
  // last insert.
  CStatement lead(m_db, "SELECT id FROM user WHERE name = 'lead'");
  const std::uint32_t leadId = lead.Step() ? static_cast<std::uint32_t>(lead.Int(0)) : 0;
  // After the demo's six changesets, an hour apart too.
  const std::uint32_t time = CChangesetClientTable::kDemoStart + 6 * 3600;
  const std::string client = "lead@buildhost";
  Add(devStreamId, kShelved, "Try a longer greeting", client, 0, 0, time,
      {{WIRE::TChangeItemRecord::kEdit, "a.txt", "", 5, 0, "a 5, and a longer greeting\n", std::nullopt, "", std::nullopt}});
  Add(devStreamId, kShelved, "Move b.txt", client, leadId, 0, time + 3600,
      {{WIRE::TChangeItemRecord::kEdit, "dir/b.txt", "dir/b2.txt", 1, 1, "dir b\n", std::nullopt, "", std::nullopt}});
  // The one demo item with server bytes, so Content can answer for both of its sides. It is two
  // hours after the first changeset, the second being one hour after.
  Add(devStreamId, kReview, "Tidy dir/sub/c.txt", client, 0, 0, time + 2 * 3600,
      {{WIRE::TChangeItemRecord::kEdit, "dir/sub/c.txt", "", 1, 0, "dir sub c, tidied\n", std::string("dir sub c\n"), "", std::nullopt}});
  return leadId;
}

}  // namespace KOLVEX::SRV
