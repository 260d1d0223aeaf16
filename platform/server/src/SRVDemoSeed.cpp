#include "SRVDemoSeed.h"

#include <cstdint>

#include "SRVChangesetClientTable.h"
#include "SRVCompareSeed.h"
#include "SRVGuideSeed.h"
#include "SRVIssueFormTable.h"
#include "SRVIssueSchema.h"
#include "SRVReleaseSeed.h"
#include "SRVStatement.h"
#include "SRVStreamFolderSeed.h"

namespace KOLVEX::SRV {

namespace {

// One row: the version of the seed the store holds.
const char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS demo_seed (id INTEGER PRIMARY KEY CHECK (id = 1), version INTEGER NOT NULL)";

// Step n brings a store of version n - 1 to version n. Step 1 is the first
// seed itself (CStore::SeedDemo), into an empty store only.
typedef void (*TStep)(sqlite3* db);

}  // namespace

CDemoSeed::CDemoSeed(sqlite3* db) : m_db(db) {
  CStatement::Exec(m_db, kCreateTable);
}

int CDemoSeed::StoredVersion() const {
  CStatement stored(m_db, "SELECT version FROM demo_seed WHERE id = 1");
  if (stored.Step()) {
    return static_cast<int>(stored.Int(0));
  }
  CStatement repositories(m_db, "SELECT COUNT(*), COUNT(CASE WHEN name = 'demo' THEN 1 END) FROM repository");
  if (!repositories.Step() || repositories.Int(0) == 0) {
    return 0;
  }
  return repositories.Int(1) > 0 ? 1 : -1;
}

bool CDemoSeed::AddLaterSteps() {
  static const TStep kSteps[kVersion - 1] = {&CDemoSeed::AddFileTypesAndPlugIns, &CDemoSeed::AddChangesetClients,
                                             &CDemoSeed::AddIssueWorkflow,       &CDemoSeed::AddStreamFolders,
                                             &CDemoSeed::AddCompareStreams,      &CDemoSeed::AddGuideHistory,
                                             &CDemoSeed::AddOldIssueForm,        &CDemoSeed::AddCompareSubFolder,
                                             &CDemoSeed::AddReleaseStream};
  const int stored = StoredVersion();
  if (stored < 1 || stored >= kVersion) {
    return false;
  }
  for (int version = stored + 1; version <= kVersion; ++version) {
    kSteps[version - 2](m_db);
  }
  RecordVersion();
  return true;
}

void CDemoSeed::RecordVersion() {
  CStatement(m_db, "INSERT INTO demo_seed (id, version) VALUES (1, ?1) ON CONFLICT(id) DO UPDATE SET version = ?1")
      .Bind(1, static_cast<long long>(kVersion))
      .Run();
}

// Version 2: the issue type, the file type and the plug-in the client's
// administration lists show.
void CDemoSeed::AddFileTypesAndPlugIns(sqlite3* db) {
  CStatement(db, "INSERT OR IGNORE INTO issue_type (name) VALUES ('Bug')").Run();
  CStatement(db, "INSERT OR IGNORE INTO plugin (name) VALUES ('indexer')").Run();
  CStatement(db,
             "INSERT OR IGNORE INTO file_type (type, description, filters, flags, properties) "
             "VALUES ('text/plain', 'Text', '*.txt', 'A', ?1)")
      .BindBlob(1, {0x00, 0x00})
      .Run();
}

// Version 3: the time and client of the demo's own changesets, which have
// no submitter; those a user submitted keep what their submit noted.
void CDemoSeed::AddChangesetClients(sqlite3* db) {
  CStatement demo(db, "SELECT id FROM repository WHERE name = 'demo'");
  if (demo.Step()) {
    CChangesetClientTable(db).SeedDemo(static_cast<std::uint32_t>(demo.Int(0)));
  }
}

// Version 4: the states, actions, fields and form of the issue type Bug.
void CDemoSeed::AddIssueWorkflow(sqlite3* db) { CIssueSchema::SeedDemo(db); }

// Version 5: the stream folders "releases" and "archive" and their streams.
void CDemoSeed::AddStreamFolders(sqlite3* db) { CStreamFolderSeed(db).Add(); }

// Version 6: the streams compare_left and compare_right, made from demo.
void CDemoSeed::AddCompareStreams(sqlite3* db) { CCompareSeed(db).Add(); }

// Version 7: demo_test's guide.txt and the six changesets that wrote it.
void CDemoSeed::AddGuideHistory(sqlite3* db) { CGuideSeed(db).Add(); }

// Version 8: Bug's form "General" as servers before 2006.2 describe forms.
void CDemoSeed::AddOldIssueForm(sqlite3* db) { CIssueFormTable::SeedDemo(db); }

// Version 9: the compare streams' folder dir/sub and its differing x.txt.
void CDemoSeed::AddCompareSubFolder(sqlite3* db) { CCompareSeed(db).AddSubFolder(); }

// Version 10: the stream demo_release and its changeset merged from
// demo_dev's changeset "a.txt, revision 5".
void CDemoSeed::AddReleaseStream(sqlite3* db) { CReleaseSeed(db).Add(); }

}  // namespace KOLVEX::SRV
