#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's stream folders: "releases" at the top level holding the stream
// demo_rel (made from demo_dev at its fifth changeset, with files of every
// kind the client lists) and the folder "archive", which holds the empty
// stream demo_old (made from demo).
class CStreamFolderSeed {
public:
  explicit CStreamFolderSeed(sqlite3* db) : m_db(db) {}
  // Into the demo repository; nothing when it is missing or already has them.
  void Add();

private:
  void CommitReleaseFiles(long long stream);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
