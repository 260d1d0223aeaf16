#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's stream demo_release, made from demo, whose one changeset
// "Merged from demo_dev" took in demo_dev's changeset "a.txt, revision 5"
// whole: a changeset with a merged-from tree, and one with a merged-to
// tree, to open.
class CReleaseSeed {
public:
  explicit CReleaseSeed(sqlite3* db) : m_db(db) {}
  // Into the demo repository; nothing when it or demo_dev's changeset is
  // missing, or the stream is there already.
  void Add();

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
