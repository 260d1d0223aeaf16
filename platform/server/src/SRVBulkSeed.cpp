/*
 * Fills a stream with numbered changesets and their items by two recursive SQL inserts that share
 * one transaction.
 */
#include "SRVBulkSeed.h"

#include <string>

#include "SRVChangeTable.h"
#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreTransaction.h"

namespace KOLVEX::SRV {

void CBulkSeed::Run(sqlite3* db, std::uint32_t streamId, std::uint32_t count, std::uint32_t items) {
  // Checked before anything is written: for an unknown stream the first insert would select no
  // rows, while the second does not look at the stream and would still add items.
  if (!CChangeTable(db).RepositoryOf(streamId)) {
    throw EStartupError("--seed-changesets " + std::to_string(streamId) + ": there is no such stream");
  }
  CStoreTransaction transaction(db);
  CStatement last(db, "SELECT IFNULL(MAX(id), 0) FROM changeset");
  // The highest number in any stream, 0 for an empty table: with base 40 and count 3 the
  // changesets become 41, 42 and 43.
  const long long base = last.Step() ? last.Int(0) : 0;
  CStatement(db,
             "WITH RECURSIVE n(i) AS (SELECT 1 WHERE ?2 > 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
             "INSERT INTO changeset (id, repository_id, stream_id, id_text, description, display_text) "
             "SELECT ?3 + i, s.repository_id, s.id, CAST(?3 + i AS TEXT), 'Bulk change ' || i, '' "
             "FROM n, stream s WHERE s.id = ?1")
      .Bind(1, streamId)
      .Bind(2, count)
      .Bind(3, base)
      .Run();
  // Every changeset is paired with every file, so count 3 and items 2 give six rows, with
  // positions from 0 and paths from f1.
  CStatement(db,
             "WITH RECURSIVE n(i) AS (SELECT 1 WHERE ?1 > 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1), "
             "k(j) AS (SELECT 1 WHERE ?2 > 0 UNION ALL SELECT j + 1 FROM k WHERE j < ?2) "
             "INSERT INTO change_item (changeset_id, position, path, action, content) "
             "SELECT ?3 + i, j - 1, 'bulk/f' || j || '.txt', 'edit', 'change ' || i || char(10) FROM n, k")
      .Bind(1, count)
      .Bind(2, items)
      .Bind(3, base)
      .Run();
  transaction.Commit();
}

}  // namespace KOLVEX::SRV
