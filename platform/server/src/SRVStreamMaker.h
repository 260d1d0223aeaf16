#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// Streams and stream folders made from the command line (--stream,
// --seed-streams) and by the demo's seed. Names are unique in a
// repository ignoring case, because a stream's path and a folder's path
// share one name space: a name the repository holds stops the start.
class CStreamMaker {
public:
  explicit CStreamMaker(sqlite3* db) : m_db(db) {}

  // One stream (folder false) or stream folder in the folder of that name
  // (empty: the top level), made from the stream of that name (empty:
  // none) at its changeset of that number (0: its last one), so that its
  // history branches off where that changeset stands. Throws
  // EStartupError naming what is unknown or taken.
  void Add(const std::string& repository, bool folder, const std::string& name, const std::string& holder,
           const std::string& from, std::uint32_t fromChangeset = 0);
  // folders top-level folders holding streams streams evenly, in chains of
  // ten, each stream made from the one before and a chain's first from the
  // repository's root stream; all in one transaction.
  void Seed(const std::string& repository, std::uint32_t streams, std::uint32_t folders);

  // The id of the stream or folder of that name, ignoring case; 0 for none.
  long long IdOf(long long repository, const std::string& name) const;
  // A new row; a stream gets its root folder item with it. Returns its id.
  long long Insert(long long repository, const std::string& name, bool folder, long long holder, long long madeFrom,
                   long long lastParentRef);

private:
  long long Repository(const std::string& name) const;
  long long FolderOf(long long repository, const std::string& name) const;
  long long HeadOf(long long stream) const;
  bool HoldsChangeset(long long stream, std::uint32_t changeset) const;
  void Refuse(long long repository, const std::string& name) const;

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
