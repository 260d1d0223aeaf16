#include "SRVFileTree.h"

#include <zlib.h>

#include <map>

#include "SRVStatement.h"
#include "SRVStoreError.h"
#include "SRVStoreTransaction.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

void CFileTree::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS file_item (id INTEGER PRIMARY KEY, stream_id INTEGER NOT NULL, "
                   "path TEXT NOT NULL, folder INTEGER NOT NULL, UNIQUE (stream_id, path))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS blob (sha1 BLOB PRIMARY KEY, size INTEGER NOT NULL, "
                   "pieces INTEGER NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS blob_piece (sha1 BLOB NOT NULL, position INTEGER NOT NULL, "
                   "data BLOB NOT NULL, PRIMARY KEY (sha1, position))");
}

namespace {

std::vector<std::uint8_t> Bytes(const WIRE::TRaw20& raw) {
  return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct TTouch {
  std::uint32_t changesetId;
  bool deleted;
  std::string content;
};

// Every item the stream's changesets wrote, path by path, in their order;
// only that path's when one is given.
std::map<std::string, std::vector<TTouch>> History(sqlite3* db, std::uint32_t streamId,
                                                   const std::string* pPath = nullptr) {
  std::map<std::string, std::vector<TTouch>> history;
  CStatement rows(db,
                  "SELECT i.path, i.action, i.content, c.id FROM change_item i JOIN changeset c "
                  "ON c.id = i.changeset_id WHERE c.stream_id = ?1 AND (?2 = 0 OR i.path = ?3) "
                  "ORDER BY c.id, i.position");
  rows.Bind(1, streamId).Bind(2, pPath != nullptr ? 1LL : 0LL).Bind(3, pPath != nullptr ? *pPath : std::string());
  while (rows.Step()) {
    history[rows.Text(0)].push_back({static_cast<std::uint32_t>(rows.Int(3)), rows.Text(1) == "delete", rows.Text(2)});
  }
  return history;
}

}  // namespace

std::string CFileTree::MimeTypeOf(const std::string& path) {
  const std::string suffix = ".txt";
  if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return "text/plain";
  }
  return "application/octet-stream";
}

std::uint32_t CFileTree::ItemId(std::uint32_t streamId, const std::string& path, bool folder) {
  CStatement(m_db, "INSERT OR IGNORE INTO file_item (stream_id, path, folder) VALUES (?1, ?2, ?3)")
      .Bind(1, streamId)
      .Bind(2, path)
      .Bind(3, folder ? 1 : 0)
      .Run();
  CStatement find(m_db, "SELECT id FROM file_item WHERE stream_id = ?1 AND path = ?2");
  find.Bind(1, streamId).Bind(2, path);
  if (!find.Step()) {
    throw EStoreError("no id for '" + path + "'");
  }
  return static_cast<std::uint32_t>(find.Int(0));
}

WIRE::TRaw20 CFileTree::PutBlob(const std::string& bytes) {
  const WIRE::TRaw20 sha1 = WIRE::CSHA1::Of(bytes.data(), bytes.size());
  CStatement known(m_db, "SELECT 1 FROM blob WHERE sha1 = ?1");
  known.BindBlob(1, Bytes(sha1));
  if (known.Step()) {
    return sha1;
  }
  const std::size_t pieces = bytes.empty() ? 0 : (bytes.size() + kPieceSize - 1) / kPieceSize;
  for (std::size_t n = 0; n < pieces; ++n) {
    const std::size_t size = std::min<std::size_t>(kPieceSize, bytes.size() - n * kPieceSize);
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(bytes.data() + n * kPieceSize),
                 static_cast<uLong>(size)) != Z_OK) {
      throw EStoreError("a revision does not compress");
    }
    packed.resize(packedSize);
    CStatement(m_db, "INSERT INTO blob_piece (sha1, position, data) VALUES (?1, ?2, ?3)")
        .BindBlob(1, Bytes(sha1))
        .Bind(2, static_cast<long long>(n))
        .BindBlob(3, packed)
        .Run();
  }
  CStatement(m_db, "INSERT INTO blob (sha1, size, pieces) VALUES (?1, ?2, ?3)")
      .BindBlob(1, Bytes(sha1))
      .Bind(2, static_cast<long long>(bytes.size()))
      .Bind(3, static_cast<long long>(pieces))
      .Run();
  return sha1;
}

std::optional<std::vector<std::uint8_t>> CFileTree::Piece(const WIRE::TRaw20& sha1, std::uint32_t index) const {
  CStatement find(m_db,
                  "SELECT p.data, b.size FROM blob_piece p JOIN blob b ON b.sha1 = p.sha1 "
                  "WHERE p.sha1 = ?1 AND p.position = ?2");
  find.BindBlob(1, Bytes(sha1)).Bind(2, index);
  if (!find.Step()) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> packed = find.Blob(0);
  const long long total = find.Int(1);
  const long long rest = total - static_cast<long long>(index) * kPieceSize;
  uLongf size = static_cast<uLongf>(std::min<long long>(kPieceSize, rest));
  std::vector<std::uint8_t> piece(size);
  if (rest <= 0 || uncompress(piece.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) {
    throw EStoreError("a stored piece does not inflate");
  }
  piece.resize(size);
  return piece;
}

std::uint32_t CFileTree::Head(std::uint32_t streamId) const {
  CStatement find(m_db, "SELECT MAX(id) FROM changeset WHERE stream_id = ?1");
  find.Bind(1, streamId);
  return find.Step() ? static_cast<std::uint32_t>(find.Int(0)) : 0;
}

std::vector<CFileTree::TItem> CFileTree::Items(std::uint32_t streamId) {
  CStoreTransaction transaction(m_db);
  const std::map<std::string, std::vector<TTouch>> history = History(m_db, streamId);
  // Folders by path: whether a live file lies below, and the last changeset.
  std::map<std::string, std::pair<bool, std::uint32_t>> folders;
  folders[""] = {true, 0};
  std::vector<TItem> files;
  for (const auto& [path, touches] : history) {
    TItem file;
    file.path = path;
    file.deleted = touches.back().deleted;
    file.mimeType = MimeTypeOf(path);
    file.last.revision = static_cast<std::uint32_t>(touches.size());
    file.last.changesetId = touches.back().changesetId;
    if (!file.deleted) {
      file.last.sha1 = PutBlob(touches.back().content);
      file.last.size = static_cast<std::uint32_t>(touches.back().content.size());
    }
    for (std::string folder = ParentOf(path);; folder = ParentOf(folder)) {
      auto& state = folders[folder];
      state.first = state.first || !file.deleted;
      state.second = std::max(state.second, file.last.changesetId);
      if (folder.empty()) {
        break;
      }
    }
    files.push_back(file);
  }
  std::vector<TItem> items;
  for (const auto& [path, state] : folders) {
    TItem folder;
    folder.path = path;
    folder.folder = true;
    folder.deleted = !state.first && !path.empty();
    folder.last.changesetId = state.second;
    items.push_back(folder);
  }
  items.insert(items.end(), files.begin(), files.end());
  std::map<std::string, std::uint32_t> folderIds;
  for (TItem& item : items) {
    item.id = ItemId(streamId, item.path, item.folder);
    if (item.folder) {
      folderIds[item.path] = item.id;
    }
    item.parentId = item.path.empty() ? 0 : folderIds[ParentOf(item.path)];
  }
  transaction.Commit();
  return items;
}

std::optional<CFileTree::TRevision> CFileTree::Revision(std::uint32_t streamId, std::uint32_t fileId,
                                                        std::uint32_t revision) {
  CStatement find(m_db, "SELECT path FROM file_item WHERE id = ?1 AND stream_id = ?2 AND folder = 0");
  find.Bind(1, fileId).Bind(2, streamId);
  if (!find.Step() || revision == 0) {
    return std::nullopt;
  }
  const std::string path = find.Text(0);
  const auto history = History(m_db, streamId, &path);
  const auto it = history.find(path);
  if (it == history.end() || revision > it->second.size() || it->second[revision - 1].deleted) {
    return std::nullopt;
  }
  const TTouch& touch = it->second[revision - 1];
  CStoreTransaction transaction(m_db);
  TRevision result;
  result.revision = revision;
  result.changesetId = touch.changesetId;
  result.sha1 = PutBlob(touch.content);
  result.size = static_cast<std::uint32_t>(touch.content.size());
  transaction.Commit();
  return result;
}

}  // namespace KOLVEX::SRV
