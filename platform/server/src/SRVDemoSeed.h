#pragma once

struct sqlite3;

namespace KOLVEX::SRV {

// The demo seed's version and the steps that later seeds add. A store the
// first seed filled records the seed's version; `--seed-demo` on a demo
// store of an older version runs each later step, which only adds what is
// missing (never changing or removing a row, so what the user made in the
// demo stays), and records the new version. A store that holds
// repositories but not the demo repository is the user's own and is left
// alone. Whoever grows the seed adds a step here and bumps kVersion.
class CDemoSeed {
public:
  static constexpr int kVersion = 10;

  explicit CDemoSeed(sqlite3* db);

  // The version the store records: 0 for an empty store, 1 for a demo
  // store of the seeds before versions were recorded, -1 for a store that
  // is not a demo store.
  int StoredVersion() const;
  // Runs the steps after the stored version and records kVersion; true
  // when a step ran. Inside the caller's transaction.
  bool AddLaterSteps();
  // Records kVersion after the first seed.
  void RecordVersion();

private:
  static void AddFileTypesAndPlugIns(sqlite3* db);
  static void AddChangesetClients(sqlite3* db);
  static void AddIssueWorkflow(sqlite3* db);
  static void AddStreamFolders(sqlite3* db);
  static void AddCompareStreams(sqlite3* db);
  static void AddGuideHistory(sqlite3* db);
  static void AddOldIssueForm(sqlite3* db);
  static void AddCompareSubFolder(sqlite3* db);
  static void AddReleaseStream(sqlite3* db);

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
