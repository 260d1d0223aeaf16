#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's two streams for comparing snapshots, made from demo:
// compare_left and compare_right, about a hundred files each, differing in
// every way a comparison tells: changed, added and removed files, a folder
// on one side where the other has a file of its name, names that differ
// only in case, and a folder whose files are all the same. compare_left
// has two changesets, so its snapshot at the first is not its latest.
class CCompareSeed {
public:
  explicit CCompareSeed(sqlite3* db) : m_db(db) {}
  // Into the demo repository; nothing when it is missing or already has them.
  void Add();
  // The folder dir/sub on both streams, its x.txt differing between them:
  // a folder two levels down to pick, and a path of several items for a
  // list without folders. A stream that already holds a dir/sub/x.txt
  // keeps its own.
  void AddSubFolder();

private:
  void CommitLeft(long long stream);
  void CommitRight(long long stream);
  void CommitSubFolder(long long stream, const char* content);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
