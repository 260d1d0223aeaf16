/*
 * Keeps merge rules, the state of changesets on those rules and the links left by merges in
 * SQLite, over a connection the class does not own. Rule reads share one SELECT whose columns are
 * mapped by position, so the pending count is worked out on each read and not stored. States hang
 * on the pair of stream ids, not on the rule's id. A merge writes a link and drops the state, and
 * the feature check later reads those links. CreateTables must have run first, and writes check
 * neither rights nor state values, which is left to callers such as CMergeStateSource.
 */
#include "SRVMergeRules.h"

#include "SRVChangeTable.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

namespace {

// Rule() reads these columns by index 0 to 6, so a column added or moved here must be matched
// there. The text ends in a space because each query appends its own WHERE clause.
constexpr const char* kRuleColumns =
    "SELECT p.id, p.source_stream_id, p.dest_stream_id, p.flags, p.include_filter, p.exclude_filter, "
    "(SELECT COUNT(*) FROM merge_state s WHERE s.source = p.source_stream_id AND s.destination = p.dest_stream_id "
    "AND s.state = 1) FROM merge_path p ";

// The statement must be standing on a row of kRuleColumns, meaning that Step() has just returned
// true.
WIRE::TMergePathRecord Rule(const CStatement& row) {
  WIRE::TMergePathRecord rule;
  rule.id = static_cast<std::uint32_t>(row.Int(0));
  rule.sourceStreamId = static_cast<std::uint32_t>(row.Int(1));
  rule.destStreamId = static_cast<std::uint32_t>(row.Int(2));
  rule.flags = static_cast<std::uint32_t>(row.Int(3));
  // A NULL filter is left out of the record instead of being set to empty text, so Has() can tell
  // unset from empty when the rule is written back.
  if (!row.IsNull(4)) {
    rule.filters.SetText(WIRE::TMergePathRecord::kIncludeFilter, row.Text(4));
  }
  if (!row.IsNull(5)) {
    rule.filters.SetText(WIRE::TMergePathRecord::kExcludeFilter, row.Text(5));
  }
  rule.pendingCount = static_cast<std::uint32_t>(row.Int(6));
  return rule;
}

// Takes the first row only and expects every parameter to be bound already.
std::optional<WIRE::TMergePathRecord> One(CStatement& find) {
  return find.Step() ? std::optional<WIRE::TMergePathRecord>(Rule(find)) : std::nullopt;
}

// A filter that is not set is stored as NULL, so that it reads back unset.
void BindFilter(CStatement& statement, int index, const WIRE::TMergePathRecord& rule, std::uint16_t key) {
  // No else branch is needed: SQLite reads a parameter that was never bound as NULL. This holds
  // because the callers prepare a new statement for each write.
  if (rule.filters.Has(key)) {
    statement.Bind(index, rule.filters.GetText(key));
  }
}

}  // namespace

// Can be run again on a store that is already up to date. It alters merge_path but does not create
// it, so that table has to exist beforehand.
void CMergeRules::CreateTables(sqlite3* db) {
  // The question is closed before the schema changes below: a statement
  // still open on its row leaves the index replaced further down locked.
  const bool hasFlags = CStatement(db, "SELECT 1 FROM pragma_table_info('merge_path') WHERE name = 'flags'").Step();
  // The flags column answers for all three. SQLite accepts a new NOT NULL column only with a
  // default that is not NULL, and rules already stored get flags 0 and no filters from this step.
  if (!hasFlags) {
    CStatement::Exec(db, "ALTER TABLE merge_path ADD COLUMN flags INTEGER NOT NULL DEFAULT 0");
    CStatement::Exec(db, "ALTER TABLE merge_path ADD COLUMN include_filter TEXT");
    CStatement::Exec(db, "ALTER TABLE merge_path ADD COLUMN exclude_filter TEXT");
  }
  // The state is outside the primary key, so a changeset has one state per pair of streams and
  // PutState replaces it instead of adding a second row.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS merge_state (refno INTEGER NOT NULL, source INTEGER NOT NULL, "
                   "destination INTEGER NOT NULL, state INTEGER NOT NULL, PRIMARY KEY (refno, source, destination))");
  // A rule's changesets in one state, and their count, are found by the
  // rule's streams: without it every rule listed or counted reads the whole
  // table, and so do the changesets it joins.
  // With the changeset last, a rule's list walks the index newest first
  // and needs no sort of its rows; it serves the counts as the three
  // streams' columns alone did, which an older store's index is replaced by.
  CStatement::Exec(db, "DROP INDEX IF EXISTS merge_state_rule");
  CStatement::Exec(db,
                   "CREATE INDEX IF NOT EXISTS merge_state_listed ON merge_state (source, destination, state, refno)");
  // One row per pair of changesets. A changeset may still have several sources, and one source may
  // reach several destinations.
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS integration (dest_changeset INTEGER NOT NULL, "
                   "source_changeset INTEGER NOT NULL, items INTEGER NOT NULL, "
                   "PRIMARY KEY (dest_changeset, source_changeset))");
  // Where a changeset went is asked of its source column: without it each
  // step of a merged-to tree reads the whole table.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS integration_source ON integration (source_changeset)");
}

// An id that exists in another repository gives the same empty result as an unknown one, so
// callers can use this to test that a rule belongs to theirs.
std::optional<WIRE::TMergePathRecord> CMergeRules::Find(std::uint32_t repositoryId, std::uint32_t id) const {
  CStatement find(m_db, (std::string(kRuleColumns) + "WHERE p.repository_id = ?1 AND p.id = ?2").c_str());
  find.Bind(1, repositoryId).Bind(2, id);
  return One(find);
}

// The repository is not part of this lookup. A caller serving one repository has to test the
// result, as CMergeStateSource::Check does by passing the id found to Find.
std::optional<WIRE::TMergePathRecord> CMergeRules::FindPair(std::uint32_t sourceStreamId,
                                                            std::uint32_t destStreamId) const {
  CStatement find(m_db,
                  (std::string(kRuleColumns) + "WHERE p.source_stream_id = ?1 AND p.dest_stream_id = ?2").c_str());
  find.Bind(1, sourceStreamId).Bind(2, destStreamId);
  return One(find);
}

std::vector<WIRE::TMergePathRecord> CMergeRules::List(std::uint32_t repositoryId, std::uint32_t destStreamId,
                                                      std::uint32_t sourceStreamId) const {
  // A zero argument makes its own condition true for every row. With destination 7 and source 0,
  // the second condition keeps rules into stream 7 and the third lets them all through.
  CStatement rows(m_db, (std::string(kRuleColumns) +
                         "WHERE p.repository_id = ?1 AND (?2 = 0 OR p.dest_stream_id = ?2) "
                         "AND (?3 = 0 OR p.source_stream_id = ?3) ORDER BY p.id")
                            .c_str());
  rows.Bind(1, repositoryId).Bind(2, destStreamId).Bind(3, sourceStreamId);
  std::vector<WIRE::TMergePathRecord> rules;
  while (rows.Step()) {
    rules.push_back(Rule(rows));
  }
  return rules;
}

// The id and pending count in the record are not read: the database assigns the first, and the
// second is counted from merge_state.
std::uint32_t CMergeRules::Insert(std::uint32_t repositoryId, const WIRE::TMergePathRecord& rule) {
  CStatement insert(m_db,
                    "INSERT INTO merge_path (repository_id, source_stream_id, dest_stream_id, flags, include_filter, "
                    "exclude_filter) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  insert.Bind(1, repositoryId).Bind(2, rule.sourceStreamId).Bind(3, rule.destStreamId).Bind(4, rule.flags);
  BindFilter(insert, 5, rule, WIRE::TMergePathRecord::kIncludeFilter);
  BindFilter(insert, 6, rule, WIRE::TMergePathRecord::kExcludeFilter);
  insert.Run();
  // The connection remembers only its latest insert, so this has to be read before anything else
  // is inserted on it.
  return static_cast<std::uint32_t>(CStatement::LastInsertId(m_db));
}

// The stream ids in the record are ignored, so a rule cannot be moved to other streams this way. A
// filter missing from the record clears the stored one, so pass the complete rule and not just
// what changed. An unknown id updates nothing.
void CMergeRules::UpdateFlagsAndFilters(const WIRE::TMergePathRecord& rule) {
  CStatement update(m_db, "UPDATE merge_path SET flags = ?2, include_filter = ?3, exclude_filter = ?4 WHERE id = ?1");
  update.Bind(1, rule.id).Bind(2, rule.flags);
  BindFilter(update, 3, rule, WIRE::TMergePathRecord::kIncludeFilter);
  BindFilter(update, 4, rule, WIRE::TMergePathRecord::kExcludeFilter);
  update.Run();
}

// The record needs its stream ids as well as its id, since the states are found by the streams.
// Links in integration stay, as they record merges that took place.
void CMergeRules::Delete(const WIRE::TMergePathRecord& rule) {
  CStatement(m_db, "DELETE FROM merge_state WHERE source = ?1 AND destination = ?2")
      .Bind(1, rule.sourceStreamId)
      .Bind(2, rule.destStreamId)
      .Run();
  CStatement(m_db, "DELETE FROM merge_path WHERE id = ?1").Bind(1, rule.id).Run();
}

// Only the three key fields are used and the record's own state is ignored. An empty result means
// that the changeset has no record on this pair of streams.
std::optional<std::uint16_t> CMergeRules::StateOf(const WIRE::TMergePathChangeRecord& key) const {
  CStatement find(m_db, "SELECT state FROM merge_state WHERE refno = ?1 AND source = ?2 AND destination = ?3");
  find.Bind(1, key.refNo).Bind(2, key.sourceStreamId).Bind(3, key.destStreamId);
  return find.Step() ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(find.Int(0))) : std::nullopt;
}

// Adds or overwrites without telling which it did. A caller that must tell an add from an update
// asks StateOf first.
void CMergeRules::PutState(const WIRE::TMergePathChangeRecord& state) {
  CStatement(m_db, "INSERT OR REPLACE INTO merge_state (refno, source, destination, state) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, state.refNo)
      .Bind(2, state.sourceStreamId)
      .Bind(3, state.destStreamId)
      .Bind(4, state.state)
      .Run();
}

// Removing a record that is not there does nothing, so Merged can call this without looking first.
void CMergeRules::RemoveState(const WIRE::TMergePathChangeRecord& key) {
  CStatement(m_db, "DELETE FROM merge_state WHERE refno = ?1 AND source = ?2 AND destination = ?3")
      .Bind(1, key.refNo)
      .Bind(2, key.sourceStreamId)
      .Bind(3, key.destStreamId)
      .Run();
}

// A second link for the same pair replaces the item count and does not add to it: 3 followed by 5
// leaves 5.
void CMergeRules::Link(std::uint32_t destChangesetId, std::uint32_t sourceChangesetId, std::uint32_t items) {
  CStatement(m_db, "INSERT OR REPLACE INTO integration (dest_changeset, source_changeset, items) VALUES (?1, ?2, ?3)")
      .Bind(1, destChangesetId)
      .Bind(2, sourceChangesetId)
      .Bind(3, items)
      .Run();
}

void CMergeRules::Merged(std::uint32_t sourceChangesetId, std::uint32_t sourceStreamId, std::uint32_t destStreamId,
                         std::uint32_t destChangesetId, std::uint32_t items) {
  // Link takes the destination first, the reverse of this method's order. Source changeset 12
  // merged as changeset 40 gives the row (40, 12).
  Link(destChangesetId, sourceChangesetId, items);
  WIRE::TMergePathChangeRecord key;
  key.refNo = sourceChangesetId;
  key.sourceStreamId = sourceStreamId;
  key.destStreamId = destStreamId;
  // The key's state was never filled in, which is fine because RemoveState matches on the other
  // three fields only.
  RemoveState(key);
}

// The literal changeset numbers below hold only on a freshly seeded store, and the rule from dev
// to root must already be there, since it is updated and not inserted.
void CMergeRules::SeedDemo(sqlite3* db, std::uint32_t repositoryId, std::uint32_t root, std::uint32_t dev,
                           std::uint32_t test) {
  CChangeTable changes(db);
  CMergeRules rules(db);
  const std::uint32_t first = 1;
  const std::uint32_t merged =
      changes.Commit(root, "Merged change 1 from '/demo/demo_dev'", "", changes.Items(first));
  rules.Link(merged, first, static_cast<std::uint32_t>(changes.Items(first).size()));
  CStatement(db, "UPDATE merge_path SET flags = ?3 WHERE source_stream_id = ?1 AND dest_stream_id = ?2")
      .Bind(1, dev)
      .Bind(2, root)
      .Bind(3, WIRE::TMergePathRecord::kPending)
      .Run();
  // Both streams get a different text for the same path, so the demo has a file whose two sides
  // disagree.
  changes.Commit(root, "Edit b on demo", "", {{"dir/b.txt", "edit", "dir b on demo\n"}});
  const std::uint32_t editB = changes.Commit(dev, "Edit b on dev", "", {{"dir/b.txt", "edit", "dir b on dev\n"}});
  const std::pair<std::uint32_t, std::uint16_t> states[] = {{2, WIRE::TMergePathChangeRecord::kPending},
                                                            {3, WIRE::TMergePathChangeRecord::kPending},
                                                            {4, WIRE::TMergePathChangeRecord::kExcluded},
                                                            {editB, WIRE::TMergePathChangeRecord::kPending}};
  for (const auto& [refNo, state] : states) {
    rules.PutState({refNo, dev, root, state});
  }
  WIRE::TMergePathRecord second;
  second.sourceStreamId = test;
  second.destStreamId = root;
  rules.Insert(repositoryId, second);
}

// The subqueries find the rows through stream and changeset. Once those rows were gone they would
// match nothing, and the records here would be left behind.
void CMergeRules::DeleteRepository(sqlite3* db, std::uint32_t repositoryId) {
  CStatement(db, "DELETE FROM merge_state WHERE source IN (SELECT id FROM stream WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(db,
             "DELETE FROM integration WHERE dest_changeset IN (SELECT id FROM changeset WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(db, "DELETE FROM stream_permission WHERE stream_id IN (SELECT id FROM stream WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
}

// Suppose the target holds changesets 3, 8 and 10. If the feature took 8, the base is 8 and 10
// makes it out of date. If it took 10 but not 8, the base is 10 and the skipped 8 does not count.
// If it took none and its own first changeset is 9, the base is 9 and 10 counts again. A feature
// with neither links nor changesets has base 0, so any changeset of the target counts.
bool CMergeRules::FeatureIsOutOfDate(std::uint32_t sourceStreamId, std::uint32_t targetStreamId) const {
  CStatement feature(m_db,
                     "SELECT 1 FROM stream_data f JOIN stream_data v ON v.id = f.version_id "
                     "WHERE f.kind = 2 AND f.stream_id = ?1 AND v.stream_id = ?2 AND f.repository_id = v.repository_id");
  feature.Bind(1, sourceStreamId).Bind(2, targetStreamId);
  // A stream is never out of date against itself, and a pair that is not a feature and its
  // version's stream ends here, before the costlier query.
  if (sourceStreamId == targetStreamId || !feature.Step()) {
    return false;
  }
  // Links go from the target's changeset into one of the feature's.
  CStatement missed(m_db,
                    "WITH taken AS (SELECT g.source_changeset AS id FROM integration g "
                    "JOIN changeset d ON d.id = g.dest_changeset WHERE d.stream_id = ?1), "
                    "base AS (SELECT COALESCE((SELECT MAX(t.id) FROM taken t JOIN changeset s ON s.id = t.id "
                    "WHERE s.stream_id = ?2), (SELECT MIN(id) FROM changeset WHERE stream_id = ?1), 0) AS id) "
                    "SELECT 1 FROM changeset c, base WHERE c.stream_id = ?2 AND c.id > base.id "
                    "AND c.id NOT IN (SELECT id FROM taken)");
  missed.Bind(1, sourceStreamId).Bind(2, targetStreamId);
  return missed.Step();
}

}  // namespace KOLVEX::SRV
