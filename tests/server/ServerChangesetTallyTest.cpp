// The item count and merge mark kept on each changeset row agree with the
// items (a move's two counted once), merges and integrations, whoever writes those, and a store from
// before the two columns gets them filled when it is opened.

#include <gtest/gtest.h>

#include <string>

#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

using TEST::CTempDir;

// Every changeset whose kept values differ from what its rows say, as
// "id:kept count/counted,kept mark/found".
std::string Disagreeing(sqlite3* db) {
  // Columns 1 and 3 are the kept values, 2 and 4 the same facts worked out anew. A move is stored
  // as two items, so one is taken off per move: 2 items and 1 move count as 1. A merge counts
  // through a log row of one of the three kinds or through an integration into the changeset; a
  // 'manual' row alone does not set the mark.
  CStatement rows(db,
                  "SELECT c.id, c.item_count, (SELECT COUNT(*) FROM change_item i WHERE i.changeset_id = c.id) - "
                  "(SELECT COUNT(*) FROM change_move v WHERE v.changeset_id = c.id), "
                  "c.merge_change, EXISTS (SELECT 1 FROM merge_log m WHERE m.changeset_id = c.id AND m.kind IN "
                  "('quick', 'clobber', 'auto')) OR EXISTS (SELECT 1 FROM integration g WHERE g.dest_changeset = "
                  "c.id) FROM changeset c ORDER BY c.id");
  std::string out;
  while (rows.Step()) {
    if (rows.Int(1) != rows.Int(2) || rows.Int(3) != rows.Int(4)) {
      // Changeset 3 with 5 kept, 4 counted and no merge either way reads "3:5/4,0/0 ". An empty
      // result therefore means that all rows agree.
      out += std::to_string(rows.Int(0)) + ":" + std::to_string(rows.Int(1)) + "/" + std::to_string(rows.Int(2)) +
             "," + std::to_string(rows.Int(3)) + "/" + std::to_string(rows.Int(4)) + " ";
    }
  }
  return out;
}

// Returns -1 when the query gives no row, which no count or mark can be.
long long One(sqlite3* db, const char* sql) {
  CStatement row(db, sql);
  return row.Step() ? row.Int(0) : -1;
}

TEST(ServerChangesetTally, DirectWritesOfItemsMergesAndIntegrationsKeepTheRowsTrue) {
  CTempDir dir;
  CStore store(dir.Path());
  store.SeedDemo();
  sqlite3* db = store.Handle();
  // The writes build on one another, so their order matters: the item inserted at position 100 is
  // later moved to changeset 3, and the merge logged for 4 is moved to 5, which had only a
  // 'manual' row. Both the old and the new changeset have to be brought up to date then.
  const char* const writes[] = {
      "INSERT INTO change_item (changeset_id, position, path, action, content) VALUES (1, 100, 'x', 'edit', '')",
      "DELETE FROM change_item WHERE changeset_id = 2",
      "UPDATE change_item SET changeset_id = 3 WHERE changeset_id = 1 AND position = 100",
      "INSERT INTO merge_log (kind, source_stream_id, dest_stream_id, refs, rollback, changeset_id, detail) "
      "VALUES ('quick', 1, 2, '', 0, 4, '')",
      "INSERT INTO merge_log (kind, source_stream_id, dest_stream_id, refs, rollback, changeset_id, detail) "
      "VALUES ('manual', 1, 2, '', 0, 5, '')",
      "UPDATE merge_log SET changeset_id = 5 WHERE changeset_id = 4",
      "INSERT OR REPLACE INTO integration (dest_changeset, source_changeset, items) VALUES (1, 2, 1)",
      "DELETE FROM integration",
      "DELETE FROM merge_log",
      "INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
      "VALUES (1, 2, 'n', 'new', '')",
      // A move pairs a delete and an add into one item.
      "INSERT INTO change_move (changeset_id, from_path, to_path) VALUES (3, 'x', 'y')",
      "DELETE FROM change_move",
  };
  for (const char* write : writes) {
    CStatement::Exec(db, write);
    // Checked after each statement, so a failure names the write that broke the agreement and
    // cannot be hidden by a later one.
    EXPECT_EQ(Disagreeing(db), "") << write;
  }
  // The last write removed the move again, so the kept count has to be back at the plain number of
  // items; left as it was, it would be one too low.
  EXPECT_EQ(One(db, "SELECT item_count FROM changeset WHERE id = 3"),
            One(db, "SELECT COUNT(*) FROM change_item WHERE changeset_id = 3"));
  // Guards against the comparison above passing because both sides are 0.
  EXPECT_GT(One(db, "SELECT item_count FROM changeset WHERE id = 3"), 0);
}

TEST(ServerChangesetTally, AStoreWithoutTheColumnsGetsThemFilledWhenOpened) {
  CTempDir dir;
  {
    // The inner block closes this store before the same directory is opened again below; the
    // reopening is what is being tested.
    CStore store(dir.Path());
    store.SeedDemo();
    sqlite3* db = store.Handle();
    // Gives changeset 2 a merge that must be found from the log alone, since the column holding
    // its mark is dropped further down.
    CStatement::Exec(db,
                     "INSERT INTO merge_log (kind, source_stream_id, dest_stream_id, refs, rollback, changeset_id, "
                     "detail) VALUES ('clobber', 1, 2, '', 0, 2, '')");
    // The triggers go first because SQLite refuses to drop a column that a trigger still mentions.
    // Their absence also means that the second opening has to put them back.
    for (const char* trigger : {"change_item_counted", "change_item_uncounted", "change_item_moved",
                                "change_move_counted", "change_move_uncounted",
                                "changeset_tally", "merge_log_tally_INSERT", "merge_log_tally_DELETE",
                                "merge_log_tally_UPDATE", "integration_tally_INSERT", "integration_tally_DELETE",
                                "integration_tally_UPDATE"}) {
      CStatement::Exec(db, (std::string("DROP TRIGGER ") + trigger).c_str());
    }
    CStatement::Exec(db, "ALTER TABLE changeset DROP COLUMN item_count");
    CStatement::Exec(db, "ALTER TABLE changeset DROP COLUMN merge_change");
  }
  CStore store(dir.Path());
  sqlite3* db = store.Handle();
  EXPECT_EQ(Disagreeing(db), "");
  // Agreement alone would hold if no merge were found at all, so a mark known to be set and a
  // count known not to be zero are checked as well.
  EXPECT_EQ(One(db, "SELECT merge_change FROM changeset WHERE id = 2"), 1);
  EXPECT_GT(One(db, "SELECT item_count FROM changeset WHERE id = 1"), 0);
  // Filling the columns once is not enough: this write comes after the reopening, and the kept
  // count follows it only if the triggers were made again.
  CStatement::Exec(db, "DELETE FROM change_item WHERE changeset_id = 1");
  EXPECT_EQ(Disagreeing(db), "");
}

}  // namespace
}  // namespace KOLVEX::SRV
