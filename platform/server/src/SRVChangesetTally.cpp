#include "SRVChangesetTally.h"

#include <string>

#include "SRVStatement.h"
#include "SRVStore.h"

namespace KOLVEX::SRV {

namespace {

// The item count of the changeset X: a move's delete and add count as one.
std::string CountOf(const std::string& x) {
  return "((SELECT COUNT(*) FROM change_item i WHERE i.changeset_id = " + x +
         ") - (SELECT COUNT(*) FROM change_move v WHERE v.changeset_id = " + x + "))";
}

// Whether a quick merge, a clobber or an automatic merge wrote the
// changeset X, or an integration took changes into it.
std::string MergeOf(const std::string& x) {
  return "(EXISTS (SELECT 1 FROM merge_log m WHERE m.changeset_id = " + x +
         " AND m.kind IN ('quick', 'clobber', 'auto')) OR EXISTS (SELECT 1 FROM integration g "
         "WHERE g.dest_changeset = " + x + "))";
}

void AddColumn(sqlite3* db, const char* column, const std::string& value) {
  if (CStore::HasColumn(db, "changeset", column)) {
    return;
  }
  CStatement::Exec(db, (std::string("ALTER TABLE changeset ADD COLUMN ") + column + " INTEGER NOT NULL DEFAULT 0")
                           .c_str());
  CStatement::Exec(db, (std::string("UPDATE changeset SET ") + column + " = " + value).c_str());
}

void Trigger(sqlite3* db, const std::string& name, const std::string& event, const std::string& body) {
  CStatement::Exec(db, ("CREATE TRIGGER IF NOT EXISTS " + name + " AFTER " + event + " BEGIN " + body + " END")
                           .c_str());
}

std::string SetMerge(const std::string& x) {
  return "UPDATE changeset SET merge_change = " + MergeOf(x) + " WHERE id = " + x + ";";
}

// The items are written with plain inserts and deletes (never a REPLACE,
// whose removal fires no delete trigger), so counting by one is exact.
void CountTriggers(sqlite3* db) {
  const std::string more = "UPDATE changeset SET item_count = item_count + 1 WHERE id = NEW.changeset_id;";
  const std::string fewer = "UPDATE changeset SET item_count = item_count - 1 WHERE id = OLD.changeset_id;";
  Trigger(db, "change_item_counted", "INSERT ON change_item", more);
  Trigger(db, "change_item_uncounted", "DELETE ON change_item", fewer);
  Trigger(db, "change_item_moved", "UPDATE OF changeset_id ON change_item", fewer + more);
  // A move pairs two of the items into one.
  Trigger(db, "change_move_counted", "INSERT ON change_move",
          "UPDATE changeset SET item_count = item_count - 1 WHERE id = NEW.changeset_id;");
  Trigger(db, "change_move_uncounted", "DELETE ON change_move",
          "UPDATE changeset SET item_count = item_count + 1 WHERE id = OLD.changeset_id;");
}

void MergeTriggers(sqlite3* db) {
  for (const char* event : {"INSERT", "DELETE", "UPDATE"}) {
    const std::string on = std::string(event) + " ON ";
    const std::string suffix = std::string("_") + event;
    const bool hasNew = std::string(event) != "DELETE";
    const bool hasOld = std::string(event) != "INSERT";
    Trigger(db, "merge_log_tally" + suffix, on + "merge_log",
            (hasOld ? SetMerge("OLD.changeset_id") : "") + (hasNew ? SetMerge("NEW.changeset_id") : ""));
    Trigger(db, "integration_tally" + suffix, on + "integration",
            (hasOld ? SetMerge("OLD.dest_changeset") : "") + (hasNew ? SetMerge("NEW.dest_changeset") : ""));
  }
}

}  // namespace

void CChangesetTally::CreateTables(sqlite3* db) {
  AddColumn(db, "item_count", CountOf("changeset.id"));
  AddColumn(db, "merge_change", MergeOf("changeset.id"));
  CountTriggers(db);
  MergeTriggers(db);
  // A changeset row written after rows that name it starts with them.
  Trigger(db, "changeset_tally", "INSERT ON changeset",
          "UPDATE changeset SET item_count = " + CountOf("NEW.id") + ", merge_change = " + MergeOf("NEW.id") +
              " WHERE id = NEW.id;");
}

}  // namespace KOLVEX::SRV
