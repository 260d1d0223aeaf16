/*
 * Opens the SQLite database of a data directory, brings its tables to the current schema and
 * answers queries on users, repositories and streams over the single connection m_db. The
 * constructor runs in a fixed order: permissions, file, connection, mapping, schema; so a
 * constructed object has its full schema. The schema work and each demo seeding write inside a
 * CStoreTransaction, and an exception on the way undoes that whole step. SeedDemo has to run
 * before SeedDemoHeld in the same start, because it leaves in m_firstSeededChangeset the changeset
 * from which the later step names the submitter.
 */
#include "SRVStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "SRVChangeTable.h"
#include "SRVChangesetOrigin.h"
#include "SRVChangesetTally.h"
#include "SRVProjectItems.h"
#include "SRVChangeMoveTable.h"
#include "SRVChangesetClientTable.h"
#include "SRVSubmitTokenTable.h"
#include "SRVCurrentChangesetTable.h"
#include "SRVReviewSeed.h"
#include "SRVShelvesetTable.h"
#include "SRVDemoSeed.h"
#include "SRVKeptStatements.h"
#include "SRVChangeState.h"
#include "SRVExcludePaths.h"
#include "SRVIssueFileTable.h"
#include "SRVIssueSchema.h"
#include "SRVMergeRules.h"
#include "SRVIssueViewTable.h"
#include "SRVWorkspaceMergeTable.h"
#include "SRVStreamAccess.h"
#include "SRVIssueRequirements.h"
#include "SRVStreamProperties.h"
#include "SRVItemPermissions.h"
#include "SRVStreamWork.h"
#include "SRVFileTree.h"
#include "SRVWorkspaceTable.h"
#include "SRVFileMode.h"
#include "SRVPrincipalId.h"
#include "SRVPrivateDirectory.h"
#include "SRVRights.h"
#include "SRVStartupError.h"
#include "SRVStatement.h"
#include "SRVStoreMapping.h"

namespace KOLVEX::SRV {

namespace {

// Shared by MigrateFrom1 and CreateTables, so that a migrated store and a new one get the same
// user table. A column added here reaches neither a store whose user table already has an id
// column nor one of schema 2; such a store needs an ALTER TABLE as well.
constexpr const char* kUserColumns =
    "id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, description TEXT NOT NULL DEFAULT '', digest BLOB, "
    "locked INTEGER NOT NULL, expired INTEGER NOT NULL, password_login INTEGER NOT NULL, "
    "certificate INTEGER NOT NULL, unix_login INTEGER NOT NULL, rights INTEGER NOT NULL DEFAULT 0";

// Everyone holds every permission until someone sets the tables.
constexpr long long kEveryPermission = 0xFFFFFFFFLL;

}  // namespace

CStore::CStore(const std::string& dataDir) : m_dataDir(dataDir) {
  const std::string file = kFileName;
  // The three suffixes are those SQLite appends to the database's name for its rollback journal,
  // write-ahead log and shared memory. They hold pages of the store or an index to them, so they
  // are checked along with it, and before SQLite opens anything.
  m_permissionNote = CPrivateDirectory::Prepare(dataDir, {file, file + "-journal", file + "-wal", file + "-shm"});
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  // Made here rather than by SQLite, so that it is private whatever the
  // umask; SQLite gives its journals the store's mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, CFileMode::kPrivateFile);
  if (fd < 0) {
    throw EStartupError("cannot open store " + path + ": " + std::strerror(errno));
  }
  ::close(fd);
  // One thread serves every session, so the connection goes without a lock
  // of its own, which a long list would otherwise take for every value read.
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed;
    // it is null only when SQLite could not allocate one. The message is copied first because
    // closing frees it.
    const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw EStartupError("cannot open store " + path + ": " + why);
  }
  // A constructor that throws never gets its destructor run, so both handlers close the connection
  // themselves. A store failure is turned into EStartupError, since at this point it ends the
  // start and not one request; other exceptions pass on unchanged.
  try {
    CStoreMapping::Start(m_db);
    CreateSchema();
  } catch (const EStoreError& e) {
    sqlite3_close(m_db);
    throw EStartupError(e.what());
  } catch (...) {
    sqlite3_close(m_db);
    throw;
  }
}

CStore::~CStore() {
  // Kept statements go before the close, because sqlite3_close refuses a connection that still has
  // unfinalized statements.
  CKeptStatements::Forget(m_db);
  // The list of pending mappings is keyed by the connection's address. An entry left behind would
  // be taken for that of a later connection that happens to get the same address.
  CStoreMapping::Forget(m_db);
  sqlite3_close(m_db);
}

bool CStore::HasColumn(sqlite3* db, const char* table, const char* column) {
  CStatement info(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
  info.Bind(1, std::string(table)).Bind(2, std::string(column));
  return info.Step();
}

void CStore::CreateSchema() {
  // The version's table comes in the same write as the rest of the schema,
  // so that a new store is one flush to disk and never half made.
  CStoreTransaction transaction(m_db);
  // Comes before SchemaVersion, whose query cannot be prepared while the meta table is missing.
  CStatement::Exec(m_db, "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  // A new store has no version row and reads as 0, so it skips the migration. A store of schema 2
  // skips it too: CreateTables adds the columns it lacks. Only schema 1 needs a step of its own,
  // and that before CreateTables, whose CREATE TABLE IF NOT EXISTS would leave the old user table
  // as it is.
  const int version = SchemaVersion();
  if (version == 1) {
    MigrateFrom1();
  }
  CreateTables();
  // Written at every start, after the tables: the number is committed together with the schema it
  // stands for, or not at all.
  CStatement(m_db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('schema_version', ?1)")
      .Bind(1, kSchemaVersion)
      .Run();
  transaction.Commit();
}

// Schema 1 keyed users by name and knew no repository flags.
void CStore::MigrateFrom1() {
  // Users are copied into a new table because SQLite cannot add a primary key column to an
  // existing one. No id is given, so SQLite numbers the rows in the order they arrive: users "ann"
  // and "bob" become 1 and 2. The description falls back to its default, the empty string.
  if (!HasColumn(m_db, "user", "id")) {
    CStatement::Exec(m_db, "ALTER TABLE user RENAME TO user_v1");
    CStatement::Exec(m_db, (std::string("CREATE TABLE user (") + kUserColumns + ")").c_str());
    // They administered the store: every right there is.
    CStatement(m_db,
               "INSERT INTO user (name, digest, locked, expired, password_login, certificate, unix_login, "
               "rights) SELECT name, digest, locked, expired, password_login, certificate, unix_login, ?1 "
               "FROM user_v1 ORDER BY name")
        .Bind(1, static_cast<long long>(CRights::kAll))
        .Run();
    CStatement::Exec(m_db, "DROP TABLE user_v1");
  }
  // SQLite accepts a new NOT NULL column only with a default other than NULL; the repositories
  // already there read as having flags 2.
  if (!HasColumn(m_db, "repository", "flags")) {
    CStatement::Exec(m_db, "ALTER TABLE repository ADD COLUMN flags INTEGER NOT NULL DEFAULT 2");
  }
}

// Schema 3: stream folders. A store of schema 2 keeps its streams at the
// top level, parent_id still the stream each was made from.
void CStore::AddStreamFolderColumns() {
  // Goes by the columns present and not by the version number, so it can run at every start. New
  // stores depend on it as well: the CREATE TABLE for stream does not list these four columns.
  // folder_id stays nullable, since with foreign keys enforced SQLite adds a REFERENCES column
  // only when its default is NULL.
  static const char* const kColumns[][2] = {
      {"folder_id", "ALTER TABLE stream ADD COLUMN folder_id INTEGER REFERENCES stream(id)"},
      {"is_folder", "ALTER TABLE stream ADD COLUMN is_folder INTEGER NOT NULL DEFAULT 0"},
      {"merge_word", "ALTER TABLE stream ADD COLUMN merge_word INTEGER NOT NULL DEFAULT 0"},
      {"last_parent_ref", "ALTER TABLE stream ADD COLUMN last_parent_ref INTEGER NOT NULL DEFAULT 0"}};
  for (const auto& column : kColumns) {
    if (!HasColumn(m_db, "stream", column[0])) {
      CStatement::Exec(m_db, column[1]);
    }
  }
}

// Runs at every start, on new and existing stores alike, so each statement has to leave alone what
// is already there. IF NOT EXISTS does not compare columns: a column added to one of these
// definitions also needs a HasColumn check with an ALTER TABLE, as description has below.
void CStore::CreateTables() {
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS repository (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                   "flags INTEGER NOT NULL DEFAULT 2)");
  CStatement::Exec(
      m_db,
      "CREATE TABLE IF NOT EXISTS stream (id INTEGER PRIMARY KEY, "
      "repository_id INTEGER NOT NULL REFERENCES repository(id), parent_id INTEGER REFERENCES stream(id), "
      "name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '')");
  if (!HasColumn(m_db, "stream", "description")) {
    CStatement::Exec(m_db, "ALTER TABLE stream ADD COLUMN description TEXT NOT NULL DEFAULT ''");
  }
  AddStreamFolderColumns();
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS stream_data (id INTEGER PRIMARY KEY, "
                   "repository_id INTEGER NOT NULL REFERENCES repository(id), "
                   "kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 5), stream_id INTEGER NOT NULL DEFAULT 0, "
                   "version_id INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, description TEXT NOT NULL)");
  CStatement::Exec(m_db, (std::string("CREATE TABLE IF NOT EXISTS user (") + kUserColumns + ")").c_str());
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS user_group (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                   "description TEXT NOT NULL)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS group_member (group_id INTEGER NOT NULL, user_id INTEGER NOT NULL, "
                   "PRIMARY KEY (group_id, user_id))");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS access_entry (kind INTEGER NOT NULL, position INTEGER NOT NULL, "
                   "user_id INTEGER NOT NULL, permission INTEGER NOT NULL, PRIMARY KEY (kind, position))");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS event (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                   "properties BLOB NOT NULL)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS custom_action (id INTEGER PRIMARY KEY, repository_id INTEGER NOT NULL, "
                   "stream_id INTEGER NOT NULL, is_action INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, "
                   "availability INTEGER NOT NULL)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS file_type (type TEXT PRIMARY KEY, description TEXT NOT NULL, "
                   "filters TEXT NOT NULL, flags TEXT NOT NULL, properties BLOB NOT NULL)");
  CStatement::Exec(m_db, "CREATE TABLE IF NOT EXISTS access_seeded (kind INTEGER PRIMARY KEY)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS plugin (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                   "running INTEGER NOT NULL DEFAULT 0)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS repository_option (repository_id INTEGER PRIMARY KEY, "
                   "initial_project TEXT NOT NULL, issue_ref_format TEXT NOT NULL, option3 INTEGER NOT NULL)");
  CStatement::Exec(m_db,
                   "CREATE TABLE IF NOT EXISTS repository_access (repository_id INTEGER NOT NULL, "
                   "list INTEGER NOT NULL, position INTEGER NOT NULL, user_id INTEGER NOT NULL, "
                   "permission INTEGER NOT NULL, PRIMARY KEY (repository_id, list, position))");
  CChangeTable::CreateTables(m_db);
  CWorkspaceTable::CreateTables(m_db);
  CFileTree::CreateTables(m_db);
  CChangeState::CreateTables(m_db);
  CItemPermissions::CreateTables(m_db);
  CStreamWork::CreateTables(m_db);
  CExcludePaths::CreateTables(m_db);
  CChangesetOrigin::CreateTables(m_db);
  CProjectItems::CreateTables(m_db);
  CMergeRules::CreateTables(m_db);
  CWorkspaceMergeTable::CreateTables(m_db);
  CIssueViewTable::CreateTables(m_db);
  CStreamProperties::CreateTables(m_db);
  CIssueRequirements::CreateTables(m_db);
  // Needs the stream_permission table, where the lists go, and also user and user_group, which are
  // read to tell a group's entry from a user's. All of them are made above.
  CStreamAccess::MoveOlderLists(m_db);
  CChangesetClientTable::CreateTables(m_db);
  CSubmitTokenTable::CreateTables(m_db);
  CChangeMoveTable::CreateTables(m_db);
  CChangesetTally::CreateTables(m_db);
  CShelvesetTable::CreateTables(m_db);
  CCurrentChangesetTable::CreateTables(m_db);
  CIssueSchema::CreateTables(m_db);
  CIssueFileTable::CreateTables(m_db);
  // access_seeded remembers that a kind got its first entry. The insert changes one row the first
  // time and none later, so a table that someone has emptied or narrowed since does not get the
  // entry for everyone back at the next start.
  for (long long kind : {0LL, 1LL}) {
    CStatement seeded(m_db, "INSERT OR IGNORE INTO access_seeded (kind) VALUES (?1)");
    seeded.Bind(1, kind).Run();
    if (seeded.Changes() == 1) {
      CStatement(m_db, "INSERT INTO access_entry (kind, position, user_id, permission) VALUES (?1, 0, 0, ?2)")
          .Bind(1, kind)
          .Bind(2, kEveryPermission)
          .Run();
    }
  }
}

std::uint32_t CStore::NextChangesetId() const {
  // MAX over an empty table is NULL, so the first number is 1; with 41 as the highest id the
  // result is 42.
  CStatement next(m_db, "SELECT IFNULL(MAX(id), 0) + 1 FROM changeset");
  return next.Step() ? static_cast<std::uint32_t>(next.Int(0)) : 1;
}

bool CStore::SeedDemo() {
  CDemoSeed seed(m_db);
  CStoreTransaction transaction(m_db);
  // Read inside the transaction and before any seeding, so that it marks where this start's
  // changesets begin.
  const std::uint32_t first = NextChangesetId();
  if (seed.StoredVersion() != 0) {
    const bool added = seed.AddLaterSteps();
    transaction.Commit();
    // The later steps can add things other than changesets. With 41 as the highest id, first is
    // 42: if the next number is still 42 afterwards, no changeset was made and the field stays 0;
    // if it has moved to 45, changesets 42 to 44 are new and the field becomes 42.
    m_firstSeededChangeset = added && NextChangesetId() != first ? first : 0;
    return added;
  }
  CStatement(m_db, "INSERT INTO repository (name, flags) VALUES ('demo', 2)").Run();
  const long long repository = CStatement::LastInsertId(m_db);
  CStatement(m_db, "INSERT INTO stream (name, repository_id) VALUES ('demo', ?1)").Bind(1, repository).Run();
  const long long root = CStatement::LastInsertId(m_db);
  // Index 0 is demo_dev and index 1 demo_test, the order in which they are handed to the changeset
  // seed. Each id is read straight after its insert, since the next insert on the connection
  // replaces it.
  long long children[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    CStatement(m_db, "INSERT INTO stream (name, repository_id, parent_id) VALUES (?3, ?1, ?2)")
        .Bind(1, repository)
        .Bind(2, root)
        .Bind(3, std::string(i == 0 ? "demo_dev" : "demo_test"))
        .Run();
    children[i] = CStatement::LastInsertId(m_db);
  }
  CChangeTable(m_db).SeedDemo(static_cast<std::uint32_t>(repository), static_cast<std::uint32_t>(root),
                              static_cast<std::uint32_t>(children[0]), static_cast<std::uint32_t>(children[1]));
  // A new demo store takes the same later steps as an older one, so both end with the same
  // content.
  seed.AddLaterSteps();
  transaction.Commit();
  // Set only after the commit, so a seed that was rolled back leaves no number behind.
  m_firstSeededChangeset = first;
  return true;
}

void CStore::SeedDemoHeld() {
  CStatement dev(m_db,
                 "SELECT s.id FROM stream s JOIN repository r ON r.id = s.repository_id "
                 "WHERE r.name = 'demo' AND s.name = 'demo_dev'");
  // Without the demo's development stream there is nothing to attach the held work to, and the
  // store is left untouched.
  if (!dev.Step()) {
    return;
  }
  const auto devId = static_cast<std::uint32_t>(dev.Int(0));
  CStoreTransaction transaction(m_db);
  const std::uint32_t lead = CShelvesetTable(m_db).SeedDemo(devId);
  // The seed runs before any user is made, so its changesets were stamped
  // with no submitter; lead exists from here on.
  if (m_firstSeededChangeset != 0 && lead != 0) {
    CChangesetClientTable(m_db).NameSubmitter(m_firstSeededChangeset, lead, "lead@buildhost");
  }
  CCurrentChangesetTable(m_db).SeedDemo(devId, lead, CChangesetClientTable::kDemoStart + 9 * 3600);
  // Still inside the transaction, so the lock is stored together with the changesets or not at
  // all.
  LockReleaseNotes(lead);
  transaction.Commit();
}

bool CStore::SeedDemoReview(const std::string& user) {
  // The changeset is found by its description, so one that has been reworded counts as gone.
  // Should several match, the one with the lowest id is taken.
  CStatement review(m_db,
                    "SELECT h.id, h.repository_id FROM shelveset h JOIN stream s ON s.id = h.stream_id "
                    "JOIN repository r ON r.id = s.repository_id WHERE r.name = 'demo' AND s.name = 'demo_dev' "
                    "AND h.kind = 1 AND h.description = 'Tidy dir/sub/c.txt' ORDER BY h.id LIMIT 1");
  CStatement owner(m_db, "SELECT id FROM user WHERE name = ?1");
  owner.Bind(1, user);
  // Checked before the changeset, so that an unknown user is reported even when there is no
  // changeset left to review. A missing changeset alone is no failure and gives true.
  if (!owner.Step()) {
    return false;
  }
  if (!review.Step()) {
    return true;
  }
  CStoreTransaction transaction(m_db);
  CReviewSeed seed(m_db);
  seed.AddWorkflow();
  // Column 1 is the repository and column 0 the changeset, so the two are passed in the reverse of
  // the order they are selected in.
  seed.AddIssue(static_cast<std::uint32_t>(review.Int(1)), static_cast<std::uint32_t>(review.Int(0)),
                static_cast<std::uint32_t>(owner.Int(0)));
  transaction.Commit();
  return true;
}

// The release's notes, locked by lead from the build machine. The tree
// names the file's item (made when the tree is first read).
void CStore::LockReleaseNotes(std::uint32_t lead) {
  CStatement rel(m_db,
                 "SELECT s.id FROM stream s JOIN repository r ON r.id = s.repository_id "
                 "WHERE r.name = 'demo' AND s.name = 'demo_rel'");
  // lead is 0 when the caller has no such user; a lock is not taken in nobody's name.
  if (lead == 0 || !rel.Step()) {
    return;
  }
  const auto relId = static_cast<std::uint32_t>(rel.Int(0));
  for (const CFileTree::TItem& item : *CFileTree(m_db).Snapshot(relId)) {
    if (!item.folder && !item.deleted && item.path == "notes.txt") {
      CChangeState(m_db).Lock(relId, item.id, lead, "lead@buildhost");
    }
  }
}

bool CStore::AddProjectItem(const std::string& repository, std::uint32_t kind, const std::string& name,
                            const std::string& description) {
  // The row is built from the repository's own row: an unknown name selects nothing, inserts
  // nothing and gives false. A kind outside 0 to 5 breaks the table's CHECK, which is an error and
  // not a false.
  CStatement insert(m_db,
                    "INSERT INTO stream_data (repository_id, kind, name, description) "
                    "SELECT id, ?2, ?3, ?4 FROM repository WHERE name = ?1");
  insert.Bind(1, repository).Bind(2, static_cast<long long>(kind)).Bind(3, name).Bind(4, description).Run();
  return insert.Changes() == 1;
}

int CStore::RepositoryCount() const {
  CStatement count(m_db, "SELECT COUNT(*) FROM repository");
  return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

std::vector<std::string> CStore::StreamNames(const std::string& repository) const {
  std::vector<std::string> names;
  // Ordering by id puts parents first because a stream is inserted after the parent it refers to:
  // demo, then demo_dev, then demo_test. An unknown repository gives an empty list.
  CStatement streams(m_db,
                     "SELECT s.name FROM stream s JOIN repository r ON r.id = s.repository_id "
                     "WHERE r.name = ?1 ORDER BY s.id");
  streams.Bind(1, repository);
  while (streams.Step()) {
    names.push_back(streams.Text(0));
  }
  return names;
}

void CStore::PutUser(const TUser& user) {
  // Only fixed text is joined into the statement: kNextPrincipalId is an SQL expression that picks
  // the id of a new user. On a name already taken the SET list decides what changes; id and
  // description are not in it, so an existing user keeps both.
  const std::string sql = std::string(
                              "INSERT INTO user (id, name, description, digest, locked, expired, password_login, "
                              "certificate, unix_login, rights) VALUES (") +
                          kNextPrincipalId +
                          ", ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                          "ON CONFLICT(name) DO UPDATE SET digest = excluded.digest, locked = excluded.locked, "
                          "expired = excluded.expired, password_login = excluded.password_login, "
                          "certificate = excluded.certificate, unix_login = excluded.unix_login, "
                          "rights = excluded.rights";
  CStatement put(m_db, sql.c_str());
  put.Bind(1, user.name).Bind(2, user.description);
  put.BindBlob(3, std::vector<std::uint8_t>(user.digest.begin(), user.digest.end()));
  // The order has to match the columns of the INSERT: locked goes to ?4 and so on up to unixLogin
  // at ?8, with rights following as ?9.
  const bool flags[] = {user.locked, user.expired, user.passwordLogin, user.certificate, user.unixLogin};
  for (int i = 0; i < 5; ++i) {
    put.Bind(4 + i, flags[i] ? 1 : 0);
  }
  put.Bind(9, user.rights);
  try {
    put.Run();
  } catch (const EStoreError& e) {
    throw EStartupError(e.what());
  }
}

std::optional<TUser> CStore::FindUser(const std::string& name) const {
  CStatement find(m_db,
                  "SELECT id, digest, locked, expired, password_login, certificate, unix_login, rights, description "
                  "FROM user WHERE name = ?1");
  find.Bind(1, name);
  if (!find.Step()) {
    return std::nullopt;
  }
  TUser user;
  user.id = static_cast<std::uint32_t>(find.Int(0));
  user.name = name;
  const std::vector<std::uint8_t> digest = find.Blob(1);
  // A digest of any other length, including none, counts as no password. The caller then gets the
  // same empty result as for an unknown name, so a user that is returned has hasDigest set.
  user.hasDigest = digest.size() == user.digest.size();
  if (!user.hasDigest) {
    // No password: nothing can log in as this user.
    return std::nullopt;
  }
  std::copy(digest.begin(), digest.end(), user.digest.begin());
  // Locked and expired users are returned like others, with the flags set; turning them away is up
  // to the caller.
  user.locked = find.Int(2) != 0;
  user.expired = find.Int(3) != 0;
  user.passwordLogin = find.Int(4) != 0;
  user.certificate = find.Int(5) != 0;
  user.unixLogin = find.Int(6) != 0;
  user.rights = static_cast<std::uint32_t>(find.Int(7));
  user.description = find.Text(8);
  return user;
}

int CStore::SchemaVersion() const {
  // 0 stands for a store without a version row, as a new one is until CreateSchema writes it.
  CStatement version(m_db, "SELECT value FROM meta WHERE key = 'schema_version'");
  return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

}  // namespace KOLVEX::SRV
