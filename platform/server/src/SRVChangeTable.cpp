/*
 * Stores changesets as ordered lists of file items and works out a stream's files by replaying
 * them. Commit writes a changeset with its items in one transaction, and Files walks the items in
 * order of changeset number and position to find each path's content and revision. No current
 * state of a file is stored, so the numbers have to rise in the order of submitting and the
 * positions in the order of the items. Merge paths and the merge log are plain rows written beside
 * this.
 */
#include "SRVChangeTable.h"

#include "SRVMergeRules.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

void CChangeTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS changeset (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "stream_id INTEGER NOT NULL, id_text TEXT NOT NULL, description TEXT NOT NULL, "
                   "display_text TEXT NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS change_item (changeset_id INTEGER NOT NULL, position INTEGER NOT NULL, "
                   "path TEXT NOT NULL, action TEXT NOT NULL, content TEXT NOT NULL, "
                   "PRIMARY KEY (changeset_id, position))");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS merge_path (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "source_stream_id INTEGER NOT NULL, dest_stream_id INTEGER NOT NULL)");
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS merge_log (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
                   "source_stream_id INTEGER NOT NULL, dest_stream_id INTEGER NOT NULL, refs TEXT NOT NULL, "
                   "rollback INTEGER NOT NULL, changeset_id INTEGER NOT NULL, detail TEXT NOT NULL)");
  // A file history asks for the merge that wrote each revision.
  CStatement::Exec(db, "CREATE INDEX IF NOT EXISTS merge_log_changeset ON merge_log (changeset_id)");
}

namespace {

// Reads by column index, so the order here has to match the SELECT list of kChangesetColumns.
CChangeTable::TChangeset Row(const CStatement& row) {
  CChangeTable::TChangeset c;
  c.id = static_cast<std::uint32_t>(row.Int(0));
  c.repositoryId = static_cast<std::uint32_t>(row.Int(1));
  c.streamId = static_cast<std::uint32_t>(row.Int(2));
  c.idText = row.Text(3);
  c.description = row.Text(4);
  c.displayText = row.Text(5);
  return c;
}

// Ends in a blank, as the callers append their WHERE clause directly.
constexpr const char* kChangesetColumns = "SELECT id, repository_id, stream_id, id_text, description, display_text "
                                          "FROM changeset ";

}  // namespace

std::optional<CChangeTable::TChangeset> CChangeTable::FindByText(std::uint32_t streamId,
                                                                 const std::string& idText) const {
  CStatement find(m_db, (std::string(kChangesetColumns) + "WHERE stream_id = ?1 AND id_text = ?2").c_str());
  find.Bind(1, streamId).Bind(2, idText);
  return find.Step() ? std::optional<TChangeset>(Row(find)) : std::nullopt;
}

std::optional<CChangeTable::TChangeset> CChangeTable::Find(std::uint32_t id) const {
  CStatement find(m_db, (std::string(kChangesetColumns) + "WHERE id = ?1").c_str());
  find.Bind(1, id);
  return find.Step() ? std::optional<TChangeset>(Row(find)) : std::nullopt;
}

std::vector<CChangeTable::TItem> CChangeTable::Items(std::uint32_t changesetId) const {
  std::vector<TItem> items;
  CStatement rows(m_db, "SELECT path, action, content FROM change_item WHERE changeset_id = ?1 ORDER BY position");
  rows.Bind(1, changesetId);
  while (rows.Step()) {
    items.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
  }
  return items;
}

// Replays the stream from its first changeset, so the cost grows with its whole history up to the
// limit. After the demo's seed, a.txt of the dev stream has one add and four edits, which gives
// the content of the last edit and revision 5.
CChangeTable::TFiles CChangeTable::Files(std::uint32_t streamId, std::uint32_t upTo) const {
  TFiles files;
  std::map<std::string, std::uint32_t> revisions;
  CStatement rows(m_db,
                  "SELECT i.path, i.action, i.content FROM change_item i JOIN changeset c ON c.id = i.changeset_id "
                  "WHERE c.stream_id = ?1 AND c.id <= ?2 ORDER BY c.id, i.position");
  // Bound in 64 bits, kLatest stays 4294967295 and lies above the ids in use; as a signed 32-bit
  // number it would be -1 and no changeset would match.
  rows.Bind(1, streamId).Bind(2, static_cast<long long>(upTo));
  while (rows.Step()) {
    const std::string path = rows.Text(0);
    // The counter is kept apart from the files so that it survives a delete, which counts as a
    // revision too. A path that is added, deleted and added again comes out at revision 3, not 1.
    const std::uint32_t revision = ++revisions[path];
    if (rows.Text(1) == "delete") {
      files.erase(path);
    } else {
      files[path] = {rows.Text(2), revision};
    }
  }
  return files;
}

std::optional<std::string> CChangeTable::ContentBefore(std::uint32_t streamId, const std::string& path,
                                                       std::uint32_t changesetId) const {
  // The number before need not belong to this stream, as all streams share one numbering: the
  // replay takes the stream's changesets up to it. changesetId has to be at least 1, since 0 - 1
  // wraps round to kLatest.
  const TFiles files = Files(streamId, changesetId - 1);
  const auto it = files.find(path);
  return it == files.end() ? std::nullopt : std::optional<std::string>(it->second.content);
}

std::optional<std::uint32_t> CChangeTable::RepositoryOf(std::uint32_t streamId) const {
  CStatement find(m_db, "SELECT repository_id FROM stream WHERE id = ?1", CStatement::TKept{});
  find.Bind(1, streamId);
  return find.Step() ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(find.Int(0))) : std::nullopt;
}

// The stream has to exist, because the repository's id is taken from its row. The items are stored
// as given: nothing here checks that an edited or deleted path exists in the stream.
std::uint32_t CChangeTable::Commit(std::uint32_t streamId, const std::string& description,
                                   const std::string& displayText, const std::vector<TItem>& items) {
  CStoreTransaction transaction(m_db);
  CStatement(m_db,
             "INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
             "SELECT repository_id, id, '', ?2, ?3 FROM stream WHERE id = ?1")
      .Bind(1, streamId)
      .Bind(2, description)
      .Bind(3, displayText)
      .Run();
  // Read before the items are inserted, since each of those inserts changes SQLite's last row id.
  // The UPDATE that follows leaves it alone.
  const long long id = CStatement::LastInsertId(m_db);
  // The ID text is the number, which is known only once the row is there; the INSERT therefore
  // starts with an empty text. Changeset 12 gets "12".
  CStatement(m_db, "UPDATE changeset SET id_text = ?2 WHERE id = ?1").Bind(1, id).Bind(2, std::to_string(id)).Run();
  // Positions count from 0 in the order of the list. Readers sort by them, so when a path occurs
  // twice in one changeset, the later item decides.
  long long position = 0;
  for (const TItem& item : items) {
    CStatement(m_db,
               "INSERT INTO change_item (changeset_id, position, path, action, content) VALUES (?1, ?2, ?3, ?4, ?5)",
               CStatement::TKept{})
        .Bind(1, id)
        .Bind(2, position++)
        .Bind(3, item.path)
        .Bind(4, item.action)
        .Bind(5, item.content)
        .Run();
  }
  // Ends the transaction only now, so that no reader meets a changeset with an empty ID text or
  // with part of its items.
  transaction.Commit();
  return static_cast<std::uint32_t>(id);
}

void CChangeTable::AddMergePath(std::uint32_t repositoryId, std::uint32_t sourceStreamId,
                                std::uint32_t destStreamId) {
  CStatement(m_db, "INSERT INTO merge_path (repository_id, source_stream_id, dest_stream_id) VALUES (?1, ?2, ?3)")
      .Bind(1, repositoryId)
      .Bind(2, sourceStreamId)
      .Bind(3, destStreamId)
      .Run();
}

// Adds a row for a merge already done and writes no files itself; changesetId ties the row to the
// changeset, which the index on that column makes quick to find.
void CChangeTable::LogMerge(const std::string& kind, std::uint32_t sourceStreamId, std::uint32_t destStreamId,
                            const std::string& references, bool rollback, std::uint32_t changesetId,
                            const std::string& detail) {
  CStatement(m_db,
             "INSERT INTO merge_log (kind, source_stream_id, dest_stream_id, refs, rollback, changeset_id, detail) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, kind)
      .Bind(2, sourceStreamId)
      .Bind(3, destStreamId)
      .Bind(4, references)
      .Bind(5, rollback ? 1 : 0)
      .Bind(6, changesetId)
      .Bind(7, detail)
      .Run();
}

// The items go first: they are found through the repository's changeset rows, and once those are
// gone the subselect matches nothing and the items would stay behind.
void CChangeTable::DeleteRepository(std::uint32_t repositoryId) {
  CStatement(m_db,
             "DELETE FROM change_item WHERE changeset_id IN (SELECT id FROM changeset WHERE repository_id = ?1)")
      .Bind(1, repositoryId)
      .Run();
  CStatement(m_db, "DELETE FROM changeset WHERE repository_id = ?1").Bind(1, repositoryId).Run();
  CStatement(m_db, "DELETE FROM merge_path WHERE repository_id = ?1").Bind(1, repositoryId).Run();
}

// The order of the commits fixes their numbers. In an empty table the dev stream gets 1 to 5 and
// the test stream 6, while the root stream gets no changeset here.
void CChangeTable::SeedDemo(std::uint32_t repositoryId, std::uint32_t root, std::uint32_t dev, std::uint32_t test) {
  Commit(dev, "The first files", "",
         {{"a.txt", "add", "a 1\n"},
          {"dir/a.txt", "add", "dir a\n"},
          {"dir/b.txt", "add", "dir b\n"},
          {"dir/sub/c.txt", "add", "dir sub c\n"}});
  // The add above was revision 1 of a.txt and each pass touches it once, so the loop's number is
  // the revision that Files reports: the last pass writes "a 5" as revision 5.
  for (int revision = 2; revision <= 5; ++revision) {
    Commit(dev, "a.txt, revision " + std::to_string(revision), "",
           {{"a.txt", "edit", "a " + std::to_string(revision) + "\n"}});
  }
  Commit(test, "The test file", "", {{"t.txt", "add", "t 1\n"}});
  AddMergePath(repositoryId, dev, root);
  CMergeRules::SeedDemo(m_db, repositoryId, root, dev, test);
}

}  // namespace KOLVEX::SRV
