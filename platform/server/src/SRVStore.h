#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SRVUser.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The server's SQLite store under the data directory: its schema, the
// users of the login, the repositories and the tables the enumerations
// serve (docs/local-server.md). Every value reaches SQL as a bound
// parameter.
class CStore {
public:
  static constexpr int kSchemaVersion = 3;
  static constexpr const char* kFileName = "server.sqlite";

  // Creates the directory (0700) and the database (0600) when missing,
  // tightens them when they are wider, and brings a store of an older
  // schema up to this one.
  explicit CStore(const std::string& dataDir);
  ~CStore();
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  int SchemaVersion() const;
  // What the start tightened (CPrivateDirectory), for the log; empty when
  // everything was private already.
  const std::string& PermissionNote() const { return m_permissionNote; }
  sqlite3* Handle() const { return m_db; }
  const std::string& DataDir() const { return m_dataDir; }

  // The demo repository "demo" with its root stream "demo" and the child
  // streams "demo_dev" and "demo_test" with their files and changesets, the
  // merge rule from "demo_dev" to "demo", the issue type "Bug", the file
  // type "text/plain" and the plug-in "indexer", put into a store that
  // holds no repository yet. A demo store of an older seed gets what the
  // later seeds add, only by adding (CDemoSeed); a store of the user's own,
  // without the demo repository, is left as it is. True when it added.
  bool SeedDemo();
  // The demo's user lead with its shelved, review and held changesets and
  // its lock on demo_rel's notes.txt, seeded after the users of the command
  // line, which keep the first ids. The changesets this start's seed made
  // from lead@buildhost name lead as their submitter; those an older store
  // held already keep theirs.
  void SeedDemoHeld();
  // The issue type Review and the review issue of demo_dev's review
  // changeset "Tidy dir/sub/c.txt", the user's; each once, and nothing
  // once that changeset is gone. False for an unknown user.
  bool SeedDemoReview(const std::string& user);
  // Adds a project item to the repository of that name; false when there
  // is none.
  bool AddProjectItem(const std::string& repository, std::uint32_t kind, const std::string& name,
                      const std::string& description);
  int RepositoryCount() const;
  static bool HasColumn(sqlite3* db, const char* table, const char* column);
  // Stream names of a repository, parents before children.
  std::vector<std::string> StreamNames(const std::string& repository) const;

  // Adds the user or replaces the one of that name, keeping its id.
  void PutUser(const TUser& user);
  std::optional<TUser> FindUser(const std::string& name) const;

private:
  void LockReleaseNotes(std::uint32_t lead);
  std::uint32_t NextChangesetId() const;
  void CreateSchema();
  void CreateTables();
  void AddStreamFolderColumns();
  void MigrateFrom1();

  sqlite3* m_db = nullptr;
  std::string m_dataDir;
  std::string m_permissionNote;
  // The first changeset the demo seed made in this start; 0 when it made
  // none.
  std::uint32_t m_firstSeededChangeset = 0;
};

}  // namespace KOLVEX::SRV
