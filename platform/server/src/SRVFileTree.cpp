/*
 * Turns the changes recorded by a stream's changesets into numbered file revisions, stored
 * contents and item listings. Index reads the new changes, has PutBlob keep each content and
 * writes the revisions together with a mark of how far it got. Snapshot calls Index, then reuses a
 * cached listing whose mark still matches or has Build make one, in which ItemIds gives each path
 * its id. Revision lookups go through IndexedPath, which also brings the index up to date.
 * Contents are read back by digest and piece number alone, through FindPiece and Unpack.
 * CreateTables has to have run on the store before.
 */
#include "SRVFileTree.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>

#include "SRVStatement.h"
#include "SRVStoreError.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

// Each statement leaves an existing table alone, so this can run on a new store and on one in use.
// The unique stream and path in file_item give a path one id per stream; the key of tree_revision
// is the order in which Build and the revision lookups read it.
void CFileTree::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS file_item (id INTEGER PRIMARY KEY, stream_id INTEGER NOT NULL, "
                   "path TEXT NOT NULL, folder INTEGER NOT NULL, UNIQUE (stream_id, path))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS blob (sha1 BLOB PRIMARY KEY, size INTEGER NOT NULL, "
                   "pieces INTEGER NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS blob_piece (sha1 BLOB NOT NULL, position INTEGER NOT NULL, "
                   "data BLOB NOT NULL, raw INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (sha1, position))");
  // Stores made before every piece was packed.
  bool hasRaw = false;
  {
    // The inner block ends this query before the table it asks about is altered.
    CStatement column(db, "SELECT 1 FROM pragma_table_info('blob_piece') WHERE name = 'raw'");
    hasRaw = column.Step();
  }
  if (!hasRaw) {
    // Rows already there get raw = 0, so Unpack goes on inflating them.
    CStatement::Exec(db, "ALTER TABLE blob_piece ADD COLUMN raw INTEGER NOT NULL DEFAULT 0");
  }
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS tree_revision (stream_id INTEGER NOT NULL, path TEXT NOT NULL, "
                   "revision INTEGER NOT NULL, changeset_id INTEGER NOT NULL, deleted INTEGER NOT NULL, "
                   "sha1 BLOB, size INTEGER NOT NULL, PRIMARY KEY (stream_id, path, revision))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS tree_mark (stream_id INTEGER PRIMARY KEY, changeset_id INTEGER NOT NULL, "
                   "changesets INTEGER NOT NULL, token INTEGER NOT NULL)");
}

namespace {

std::vector<std::uint8_t> Bytes(const WIRE::TRaw20& raw) {
  return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

// "a/b/c.txt" gives "a/b", "a" gives "", and "" gives "" again, so a loop climbing with this has
// to stop at the root itself.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Bytes of any other length than a digest's give all zeros; the missing digest of a deletion ends
// up so.
WIRE::TRaw20 Raw(const std::vector<std::uint8_t>& bytes) {
  WIRE::TRaw20 raw{};
  if (bytes.size() == raw.size()) {
    std::copy(bytes.begin(), bytes.end(), raw.begin());
  }
  return raw;
}

// The last listing built, per database and stream, with the index state it
// was built from.
struct TSnapshot {
  sqlite3* db = nullptr;
  std::uint32_t streamId = 0;
  std::uint32_t changesetId = 0;
  std::uint32_t changesets = 0;
  // Tells apart two indexings that reach the same changeset with the same count, such as before
  // and after a stream was indexed anew.
  long long token = 0;
  std::shared_ptr<const std::vector<CFileTree::TItem>> items;
};

// One list for the whole process, so that a listing outlives the CFileTree that built it and
// serves the next one on the same database handle.
std::vector<TSnapshot>& Snapshots() {
  static std::vector<TSnapshot> s_snapshots;
  return s_snapshots;
}

}  // namespace

std::string CFileTree::MimeTypeOf(const std::string& path) {
  const std::string suffix = ".txt";
  // The length is checked first, since the subtraction would wrap for a path shorter than the
  // suffix. The comparison minds case: "a.TXT" is not text/plain.
  if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return "text/plain";
  }
  return "application/octet-stream";
}

// The blob row is what marks a content as known, and it is written after all of its pieces. Index
// calls this inside its transaction, so pieces, blob row and revision are committed together.
WIRE::TRaw20 CFileTree::PutBlob(const std::string& bytes) {
  const WIRE::TRaw20 sha1 = WIRE::CSHA1::Of(bytes.data(), bytes.size());
  CStatement known(m_db, "SELECT 1 FROM blob WHERE sha1 = ?1");
  known.BindBlob(1, Bytes(sha1));
  if (known.Step()) {
    return sha1;
  }
  // Rounded up: 65472 bytes make one piece, 65473 make two, the second of one byte. Empty content
  // has a blob row and no pieces, so asking for its piece 0 finds nothing.
  const std::size_t pieces = bytes.empty() ? 0 : (bytes.size() + kPieceSize - 1) / kPieceSize;
  for (std::size_t n = 0; n < pieces; ++n) {
    const std::size_t size = std::min<std::size_t>(kPieceSize, bytes.size() - n * kPieceSize);
    const Bytef* piece = reinterpret_cast<const Bytef*>(bytes.data() + n * kPieceSize);
    // In, the room in the buffer; out, the bytes used. compressBound gives room for the worst
    // case, so bytes that do not shrink still fit before they are compared with their plain size.
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, piece, static_cast<uLong>(size), Z_BEST_SPEED) != Z_OK) {
      throw EStoreError("a revision does not compress");
    }
    // Bytes that do not shrink are kept as they are: serving them then
    // costs no inflating.
    const bool raw = packedSize >= size;
    if (raw) {
      packed.assign(piece, piece + size);
    } else {
      packed.resize(packedSize);
    }
    CStatement(m_db, "INSERT INTO blob_piece (sha1, position, data, raw) VALUES (?1, ?2, ?3, ?4)")
        .BindBlob(1, Bytes(sha1))
        .Bind(2, static_cast<long long>(n))
        .BindBlob(3, packed)
        .Bind(4, raw ? 1 : 0)
        .Run();
  }
  CStatement(m_db, "INSERT INTO blob (sha1, size, pieces) VALUES (?1, ?2, ?3)")
      .BindBlob(1, Bytes(sha1))
      .Bind(2, static_cast<long long>(bytes.size()))
      .Bind(3, static_cast<long long>(pieces))
      .Run();
  return sha1;
}

namespace {

// One piece of a blob, with the blob's size and whether the piece is kept
// as it is.
const char* const kPieceSelect =
    "SELECT p.data, b.size, p.raw FROM blob_piece p JOIN blob b ON b.sha1 = p.sha1 "
    "WHERE p.sha1 = ?1 AND p.position = ?2";

}  // namespace

// The stored bytes belong to the row being read, so they are good only during the callback; a
// caller that needs them later copies them, as StoredPiece does. The join also requires the blob
// row, which supplies the total size.
bool CFileTree::FindPiece(const WIRE::TRaw20& sha1, std::uint32_t index, const TFoundPiece& found) const {
  CStatement find(m_db, kPieceSelect, CStatement::TKept());
  find.BindBlob(1, Bytes(sha1)).Bind(2, index);
  if (!find.Step()) {
    return false;
  }
  std::size_t storedSize = 0;
  const std::uint8_t* stored = find.BlobData(0, storedSize);
  found(stored, storedSize, find.Int(1), find.Int(2) != 0);
  return true;
}

bool CFileTree::Piece(const WIRE::TRaw20& sha1, std::uint32_t index,
                      const std::function<void(const std::uint8_t*, std::size_t)>& bytes) const {
  // Kept as it is: no copy on the way to the reply.
  return FindPiece(sha1, index, [&](const std::uint8_t* stored, std::size_t storedSize, long long total, bool raw) {
    Unpack(stored, storedSize, total, index, raw, bytes);
  });
}

// Copies the bytes along with all that Unpack needs to restore them: total, index and the raw
// flag. Nothing is checked or inflated yet, so a damaged piece shows only in AppendPiece. For an
// unknown piece the argument is left untouched.
bool CFileTree::StoredPiece(const WIRE::TRaw20& sha1, std::uint32_t index, TStoredPiece& piece) const {
  return FindPiece(sha1, index, [&](const std::uint8_t* stored, std::size_t storedSize, long long total, bool raw) {
    piece.data.assign(stored, stored + storedSize);
    piece.total = total;
    piece.index = index;
    piece.raw = raw;
  });
}

void CFileTree::AppendPiece(const TStoredPiece& piece, std::string& bytes) {
  Unpack(piece.data.data(), piece.data.size(), piece.total, piece.index, piece.raw,
         [&bytes](const std::uint8_t* data, std::size_t size) {
           bytes.append(reinterpret_cast<const char*>(data), size);
         });
}

// The plain size of a piece is not stored but worked out from the blob's size and the piece's
// index. Unpacked bytes are handed over from a local buffer, so the callback may use them only
// until it returns.
void CFileTree::Unpack(const std::uint8_t* stored, std::size_t storedSize, long long total, std::uint32_t index,
                       bool raw, const std::function<void(const std::uint8_t*, std::size_t)>& bytes) {
  // For a total of 100000, piece 0 has 65472 bytes and piece 1 the remaining 34528; piece 2 would
  // leave less than nothing and is refused. The subtraction is signed so that this shows as a
  // negative number instead of wrapping.
  const long long rest = total - static_cast<long long>(index) * kPieceSize;
  uLongf size = static_cast<uLongf>(std::min<long long>(kPieceSize, rest));
  if (rest <= 0 || (raw && storedSize != size)) {
    throw EStoreError("a stored piece does not have its size");
  }
  if (raw) {
    bytes(stored, storedSize);
    return;
  }
  // The buffer has exactly the expected size, so a piece that inflates to more than that fails
  // instead of overrunning.
  std::vector<std::uint8_t> piece(size);
  if (uncompress(piece.data(), &size, stored, static_cast<uLong>(storedSize)) != Z_OK) {
    throw EStoreError("a stored piece does not inflate");
  }
  bytes(piece.data(), size);
}

std::uint32_t CFileTree::Head(std::uint32_t streamId) const {
  CStatement find(m_db, "SELECT MAX(id) FROM changeset WHERE stream_id = ?1");
  find.Bind(1, streamId);
  return find.Step() ? static_cast<std::uint32_t>(find.Int(0)) : 0;
}

// The stream's state now (its last changeset and how many it has) and as
// far as the index reaches, with the indexing's token.
CFileTree::TMark CFileTree::ReadMark(std::uint32_t streamId, bool indexed) const {
  CStatement find(m_db, indexed ? "SELECT changeset_id, changesets, token FROM tree_mark WHERE stream_id = ?1"
                                : "SELECT COALESCE(MAX(id), 0), COUNT(*), 0 FROM changeset WHERE stream_id = ?1");
  find.Bind(1, streamId);
  TMark mark;
  if (find.Step()) {
    mark.changesetId = static_cast<std::uint32_t>(find.Int(0));
    mark.changesets = static_cast<std::uint32_t>(find.Int(1));
    mark.token = find.Int(2);
  }
  return mark;
}

// Does nothing but two small reads when the mark is current, which is why each lookup can afford
// to call it. Otherwise it adds only the changesets above the mark, or starts over when older ones
// are gone.
CFileTree::TMark CFileTree::Index(std::uint32_t streamId) {
  TMark now = ReadMark(streamId, false);
  TMark mark = ReadMark(streamId, true);
  // The count matters beside the last id: of changesets 3, 7 and 9, losing 3 leaves the last at 9
  // but the count at 2.
  if (mark.changesetId == now.changesetId && mark.changesets == now.changesets) {
    return mark;
  }
  CStoreTransaction transaction(m_db);
  // Changesets only ever get higher numbers: when fewer than indexed lie at
  // or below the mark, some went (a repository deleted), and the stream is
  // indexed again from its first.
  CStatement below(m_db, "SELECT COUNT(*) FROM changeset WHERE stream_id = ?1 AND id <= ?2");
  below.Bind(1, streamId).Bind(2, mark.changesetId);
  if (!below.Step() || below.Int(0) != mark.changesets) {
    // Ids in file_item and stored blobs stay, so paths keep their ids and contents already known
    // are not packed again. This has to come before the revision numbers are read below: with the
    // rows gone, each path starts again at 1.
    CStatement(m_db, "DELETE FROM tree_revision WHERE stream_id = ?1").Bind(1, streamId).Run();
    mark.changesetId = 0;
  }
  // The last revision number given to each path, from which new ones count on.
  std::map<std::string, std::uint32_t> revisions;
  CStatement known(m_db, "SELECT path, MAX(revision) FROM tree_revision WHERE stream_id = ?1 GROUP BY path");
  known.Bind(1, streamId);
  while (known.Step()) {
    revisions[known.Text(0)] = static_cast<std::uint32_t>(known.Int(1));
  }
  // One content at a time: a stream's history may be far larger than memory.
  CStatement rows(m_db,
                  "SELECT i.path, i.action, i.content, c.id FROM change_item i JOIN changeset c "
                  "ON c.id = i.changeset_id WHERE c.stream_id = ?1 AND c.id > ?2 ORDER BY c.id, i.position");
  // From the mark on, in changeset order and then by position, as the order of the rows decides
  // the revision numbers.
  rows.Bind(1, streamId).Bind(2, mark.changesetId);
  while (rows.Step()) {
    const std::string path = rows.Text(0);
    const bool deleted = rows.Text(1) == "delete";
    CStatement add(m_db,
                   "INSERT INTO tree_revision (stream_id, path, revision, changeset_id, deleted, sha1, size) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // A path not met before starts at 0 in the map, so its first revision is 1. A deletion takes a
    // number too: add, delete and add again give 1, 2 and 3.
    add.Bind(1, streamId).Bind(2, path).Bind(3, ++revisions[path]).Bind(4, rows.Int(3)).Bind(5, deleted ? 1 : 0);
    if (deleted) {
      // Parameter 6 stays unbound, which SQLite stores as NULL: a deletion has no digest.
      add.Bind(7, 0LL);
    } else {
      const std::string content = rows.Text(2);
      add.BindBlob(6, Bytes(PutBlob(content))).Bind(7, static_cast<long long>(content.size()));
    }
    add.Run();
  }
  // The shift comes before the xor. Two 32-bit values, one moved up by 31 bits, stay below 2 to
  // the 63rd, so the token is not negative and fits SQLite's integer.
  now.token = static_cast<long long>(std::random_device()()) << 31 ^ static_cast<long long>(std::random_device()());
  CStatement(m_db,
             "INSERT OR REPLACE INTO tree_mark (stream_id, changeset_id, changesets, token) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, streamId)
      .Bind(2, now.changesetId)
      .Bind(3, now.changesets)
      .Bind(4, now.token)
      .Run();
  transaction.Commit();
  return now;
}

// Answers one id per item, in the order of the items, which Build relies on to match them by
// position. The known ids are read in one query; only paths without one cost an insert.
std::vector<std::uint32_t> CFileTree::ItemIds(std::uint32_t streamId, const std::vector<TItem>& items) {
  std::map<std::string, std::uint32_t> ids;
  CStatement known(m_db, "SELECT path, id FROM file_item WHERE stream_id = ?1");
  known.Bind(1, streamId);
  while (known.Step()) {
    ids[known.Text(0)] = static_cast<std::uint32_t>(known.Int(1));
  }
  std::vector<std::uint32_t> result;
  result.reserve(items.size());
  for (const TItem& item : items) {
    auto it = ids.find(item.path);
    if (it == ids.end()) {
      CStatement(m_db, "INSERT INTO file_item (stream_id, path, folder) VALUES (?1, ?2, ?3)")
          .Bind(1, streamId)
          .Bind(2, item.path)
          .Bind(3, item.folder ? 1 : 0)
          .Run();
      it = ids.emplace(item.path, static_cast<std::uint32_t>(CStatement::LastInsertId(m_db))).first;
    }
    result.push_back(it->second);
  }
  return result;
}

// Works from tree_revision alone, so Index has to have run. The result holds the folders in path
// order, then the files in path order; folders exist only as the parents of paths, since no row
// describes one.
std::vector<CFileTree::TItem> CFileTree::Build(std::uint32_t streamId) {
  // Each path's last revision: the rows come in path order, revisions rising.
  std::map<std::string, TItem> last;
  CStatement rows(m_db,
                  "SELECT path, revision, changeset_id, deleted, sha1, size FROM tree_revision "
                  "WHERE stream_id = ?1 ORDER BY path, revision");
  rows.Bind(1, streamId);
  while (rows.Step()) {
    // Later rows of a path overwrite the earlier ones, so the highest revision remains.
    TItem& file = last[rows.Text(0)];
    file.deleted = rows.Int(3) != 0;
    file.last.revision = static_cast<std::uint32_t>(rows.Int(1));
    file.last.changesetId = static_cast<std::uint32_t>(rows.Int(2));
    file.last.sha1 = file.deleted ? WIRE::TRaw20{} : Raw(rows.Blob(4));
    file.last.size = file.deleted ? 0 : static_cast<std::uint32_t>(rows.Int(5));
  }
  // Folders by path: whether a live file lies below, and the last changeset.
  std::map<std::string, std::pair<bool, std::uint32_t>> folders;
  // The root is there even for a stream without files, and starts as live so that it never counts
  // as deleted.
  folders[""] = {true, 0};
  std::vector<TItem> files;
  files.reserve(last.size());
  for (auto& [path, file] : last) {
    file.path = path;
    file.mimeType = MimeTypeOf(path);
    // Visits every folder above the file: "a/b/c.txt" updates "a/b", "a" and the root. The check
    // for the root stands after the update, so the root is updated too before the loop ends.
    for (std::string folder = ParentOf(path);; folder = ParentOf(folder)) {
      auto& state = folders[folder];
      // One live file anywhere below keeps a folder alive; a folder whose files are all deleted is
      // listed as deleted.
      state.first = state.first || !file.deleted;
      state.second = std::max(state.second, file.last.changesetId);
      if (folder.empty()) {
        break;
      }
    }
    files.push_back(std::move(file));
  }
  std::vector<TItem> items;
  items.reserve(folders.size() + files.size());
  for (const auto& [path, state] : folders) {
    TItem folder;
    folder.path = path;
    folder.folder = true;
    folder.deleted = !state.first && !path.empty();
    folder.last.changesetId = state.second;
    items.push_back(folder);
  }
  std::move(files.begin(), files.end(), std::back_inserter(items));
  CStoreTransaction transaction(m_db);
  // Listing a stream can write: paths seen for the first time get their ids here, in one
  // transaction for all.
  const std::vector<std::uint32_t> ids = ItemIds(streamId, items);
  transaction.Commit();
  std::map<std::string, std::uint32_t> folderIds;
  for (std::size_t n = 0; n < items.size(); ++n) {
    TItem& item = items[n];
    item.id = ids[n];
    if (item.folder) {
      folderIds[item.path] = item.id;
    }
    // The parent's id is already in the map: folders precede files, and "a" sorts before "a/b" as
    // its prefix. The root, having no parent, gets 0.
    item.parentId = item.path.empty() ? 0 : folderIds[ParentOf(item.path)];
  }
  return items;
}

// The caller shares ownership of the listing, so it stays valid after the cache has dropped or
// replaced it.
std::shared_ptr<const std::vector<CFileTree::TItem>> CFileTree::Snapshot(std::uint32_t streamId) {
  const TMark mark = Index(streamId);
  std::vector<TSnapshot>& snapshots = Snapshots();
  for (const TSnapshot& snapshot : snapshots) {
    if (snapshot.db == m_db && snapshot.streamId == streamId && snapshot.changesetId == mark.changesetId &&
        snapshot.changesets == mark.changesets && snapshot.token == mark.token) {
      return snapshot.items;
    }
  }
  auto items = std::make_shared<const std::vector<TItem>>(Build(streamId));
  // The outdated listing of this stream goes first, so a stream has one entry at most and
  // replacing it does not push out another stream's.
  snapshots.erase(std::remove_if(snapshots.begin(), snapshots.end(),
                                 [&](const TSnapshot& s) { return s.db == m_db && s.streamId == streamId; }),
                  snapshots.end());
  // A few streams' listings at most: the oldest goes first.
  constexpr std::size_t kKept = 8;
  if (snapshots.size() >= kKept) {
    // Oldest by when it was built, not by when it was last used, because a hit does not move an
    // entry.
    snapshots.erase(snapshots.begin());
  }
  snapshots.push_back({m_db, streamId, mark.changesetId, mark.changesets, mark.token, items});
  return items;
}

// Copies the whole listing, for callers that want one of their own.
std::vector<CFileTree::TItem> CFileTree::Items(std::uint32_t streamId) { return *Snapshot(streamId); }

std::optional<std::string> CFileTree::IndexedPath(std::uint32_t streamId, std::uint32_t fileId) {
  // A folder's id, or a file's id from another stream, finds nothing. Ids are given out when a
  // listing is built, so a file not listed yet has none to ask for.
  CStatement find(m_db, "SELECT path FROM file_item WHERE id = ?1 AND stream_id = ?2 AND folder = 0");
  find.Bind(1, fileId).Bind(2, streamId);
  if (!find.Step()) {
    return std::nullopt;
  }
  std::string path = find.Text(0);
  Index(streamId);
  return path;
}

std::optional<CFileTree::TRevision> CFileTree::Revision(std::uint32_t streamId, std::uint32_t fileId,
                                                        std::uint32_t revision) {
  const std::optional<std::string> path = IndexedPath(streamId, fileId);
  if (!path || revision == 0) {
    return std::nullopt;
  }
  CStatement row(m_db,
                 "SELECT changeset_id, deleted, sha1, size FROM tree_revision "
                 "WHERE stream_id = ?1 AND path = ?2 AND revision = ?3");
  row.Bind(1, streamId).Bind(2, *path).Bind(3, revision);
  // A revision that deleted the file is answered like an unknown one, with nothing.
  if (!row.Step() || row.Int(1) != 0) {
    return std::nullopt;
  }
  TRevision result;
  result.revision = revision;
  result.changesetId = static_cast<std::uint32_t>(row.Int(0));
  result.sha1 = Raw(row.Blob(2));
  result.size = static_cast<std::uint32_t>(row.Int(3));
  return result;
}

// Deletions are handed on with their flag, since the two callers treat them differently. A number
// above the file's last revision is no error here: the rows simply start at the last one.
void CFileTree::EachRevisionDown(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t revision,
                                 const TRevisionRow& visit) {
  const std::optional<std::string> path = IndexedPath(streamId, fileId);
  if (!path || revision == 0) {
    return;
  }
  CStatement rows(m_db,
                  "SELECT revision, changeset_id, deleted, sha1, size FROM tree_revision "
                  "WHERE stream_id = ?1 AND path = ?2 AND revision BETWEEN 1 AND ?3 ORDER BY revision DESC");
  rows.Bind(1, streamId).Bind(2, *path).Bind(3, revision);
  while (rows.Step()) {
    TRevision row;
    row.revision = static_cast<std::uint32_t>(rows.Int(0));
    row.changesetId = static_cast<std::uint32_t>(rows.Int(1));
    const bool deleted = rows.Int(2) != 0;
    row.sha1 = Raw(rows.Blob(3));
    row.size = static_cast<std::uint32_t>(rows.Int(4));
    if (!visit(row, deleted)) {
      return;
    }
  }
}

std::vector<CFileTree::TRevision> CFileTree::RevisionsDown(std::uint32_t streamId, std::uint32_t fileId,
                                                           std::uint32_t revision) {
  std::vector<TRevision> revisions;
  std::uint32_t expected = revision;
  EachRevisionDown(streamId, fileId, revision, [&](const TRevision& row, bool deleted) {
    // With revision 3 a deletion, asking from 5 gives 5 and 4. Asking from 9 when the last is 5
    // gives nothing, as the first row is not the one expected.
    if (row.revision != expected || deleted) {
      return false;
    }
    revisions.push_back(row);
    // After revision 1 this reaches 0 and ends the walk.
    return --expected >= 1;
  });
  return revisions;
}

std::vector<CFileTree::TRevision> CFileTree::RevisionsBelow(std::uint32_t streamId, std::uint32_t fileId,
                                                            std::uint32_t revision) {
  std::vector<TRevision> revisions;
  EachRevisionDown(streamId, fileId, revision, [&](const TRevision& row, bool deleted) {
    // Skips a deletion and goes on: with revision 3 a deletion, asking from 5 gives 5, 4, 2 and 1.
    if (!deleted) {
      revisions.push_back(row);
    }
    return true;
  });
  return revisions;
}

}  // namespace KOLVEX::SRV
