#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo's guide.txt on demo_test: six changesets by two clients, months
// apart, that insert, change, delete and append lines, so the annotated
// history shows each line with the changeset that last wrote it and the
// colourings have several changes, clients and times to tell apart.
class CGuideSeed {
public:
  explicit CGuideSeed(sqlite3* db) : m_db(db) {}
  // Into demo_test of the demo repository; nothing when the stream is
  // missing or already holds the file.
  void Add();

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
