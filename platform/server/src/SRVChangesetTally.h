#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// What every changeset summary shows of a changeset's items and merges,
// kept on the changeset row (`item_count`, `merge_change`) so that a list of
// many changesets reads them without a look-up per row. Triggers write them
// in the statement that writes `change_item`, `merge_log` or `integration`,
// so every writer, in whatever transaction it runs, keeps them true; a
// store from before them gets them filled once.
class CChangesetTally {
public:
  // After the tables of changesets, merges and integrations exist.
  static void CreateTables(sqlite3* db);
};

}  // namespace KOLVEX::SRV
