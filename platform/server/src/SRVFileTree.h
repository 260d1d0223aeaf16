#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"

struct sqlite3;

namespace KOLVEX::SRV {

// A stream's folders and files as the workspaces see them, from what the
// stream's changesets wrote (CChangeTable): every folder and file of a
// stream keeps one id for good, deleted ones included, and every revision
// of a file its bytes once, as zlib pieces under the bytes' SHA-1.
// What the changesets wrote is indexed once (each revision's digest and
// size in tree_revision), the first time a stream is asked for after a new
// changeset; a listing reads the index, never the contents.
class CFileTree {
public:
  // The most bytes of one piece of a revision: what one reply holds after
  // its status, the total size, the digest and the piece's count.
  static constexpr std::uint32_t kPieceSize = 65472;

  struct TRevision {
    std::uint32_t revision = 0;
    std::uint32_t changesetId = 0;
    WIRE::TRaw20 sha1{};
    std::uint32_t size = 0;
  };
  struct TItem {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    // From the stream's root, '/' between items; "" is the root folder.
    std::string path;
    bool folder = false;
    bool deleted = false;
    // A file's last revision (of its deletion, for a deleted file); a
    // folder's changeset is the last one that touched a file below it.
    TRevision last;
    std::string mimeType;
  };

  explicit CFileTree(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // Every item of the stream, the root folder first, parents before their
  // children; deleted items keep their place.
  std::vector<TItem> Items(std::uint32_t streamId);
  // The same, shared: built once per state of the stream, so that the
  // pages of one long answer do not build it again.
  std::shared_ptr<const std::vector<TItem>> Snapshot(std::uint32_t streamId);
  // The stream's last changeset, 0 when it has none.
  std::uint32_t Head(std::uint32_t streamId) const;
  // A revision of a file of the stream; nothing for an unknown one.
  std::optional<TRevision> Revision(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t revision);
  // The file's revisions from that one down, newest first, as far as they
  // go without a gap or a deletion: what Revision gives for each, read in
  // one pass. Empty for an unknown file or revision.
  std::vector<TRevision> RevisionsDown(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t revision);
  // Every revision of the file from that one down to its first, newest
  // first, leaving out the ones that deleted it: what Revision gives for
  // each, read in one pass, so that a long history costs one statement.
  std::vector<TRevision> RevisionsBelow(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t revision);
  // Hands the n-th piece of the bytes with that digest, inflated, to the
  // callback, straight from the store when it is kept as it is; false for
  // an unknown piece.
  bool Piece(const WIRE::TRaw20& sha1, std::uint32_t index,
             const std::function<void(const std::uint8_t*, std::size_t)>& bytes) const;
  // A piece as the store keeps it, to be inflated later, perhaps on
  // another thread (the store's handle stays on this one).
  struct TStoredPiece {
    std::vector<std::uint8_t> data;
    long long total = 0;
    std::uint32_t index = 0;
    bool raw = false;
  };
  // False for an unknown piece.
  bool StoredPiece(const WIRE::TRaw20& sha1, std::uint32_t index, TStoredPiece& piece) const;
  // Appends the piece's bytes; throws EStoreError as Piece does.
  static void AppendPiece(const TStoredPiece& piece, std::string& bytes);
  // Keeps the bytes (once per digest) and answers their digest.
  WIRE::TRaw20 PutBlob(const std::string& bytes);

  static std::string MimeTypeOf(const std::string& path);

  // Every item of the stream as it was after the changeset (its last
  // changeset at most): the folders as they are now, each file with the
  // last revision it had then, one that did not exist yet deleted with
  // revision 0 (SRVFileTreeAt.cpp).
  std::vector<TItem> ItemsAt(std::uint32_t streamId, std::uint32_t changesetId);

private:
  // The file's path in the stream, with the stream's revisions indexed up
  // to now; nothing for an unknown file.
  std::optional<std::string> IndexedPath(std::uint32_t streamId, std::uint32_t fileId);
  // Hands the file's revisions from that one down to its first, newest
  // first, each with whether it deleted the file, to visit until it
  // answers false; nothing for an unknown file or revision.
  using TRevisionRow = std::function<bool(const TRevision&, bool deleted)>;
  void EachRevisionDown(std::uint32_t streamId, std::uint32_t fileId, std::uint32_t revision,
                        const TRevisionRow& visit);
  // Hands the stored bytes of the piece, its blob's size and whether it is
  // kept as it is to found, while the row is read; false for an unknown
  // piece.
  using TFoundPiece = std::function<void(const std::uint8_t*, std::size_t, long long, bool)>;
  bool FindPiece(const WIRE::TRaw20& sha1, std::uint32_t index, const TFoundPiece& found) const;
  // Checks a stored piece against its blob's size and hands on its bytes,
  // inflated unless kept as they are.
  static void Unpack(const std::uint8_t* stored, std::size_t storedSize, long long total, std::uint32_t index,
                     bool raw, const std::function<void(const std::uint8_t*, std::size_t)>& bytes);

  struct TMark {
    std::uint32_t changesetId = 0;
    std::uint32_t changesets = 0;
    long long token = 0;
  };
  // Brings the stream's index up to its last changeset and answers how far
  // it reaches.
  TMark Index(std::uint32_t streamId);
  TMark ReadMark(std::uint32_t streamId, bool indexed) const;
  std::vector<TItem> Build(std::uint32_t streamId);
  // The ids of the stream's items by path, new paths given theirs.
  std::vector<std::uint32_t> ItemIds(std::uint32_t streamId, const std::vector<TItem>& items);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
