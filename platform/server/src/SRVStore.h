#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SRVUser.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The server's SQLite store under the data directory: its schema version,
// the users of the login and the repositories. Every value reaches SQL as a
// bound parameter.
class CStore {
public:
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kFileName = "server.sqlite";

  // Creates the directory and the database when missing.
  explicit CStore(const std::string& dataDir);
  ~CStore();
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  int SchemaVersion() const;

  // The demo repository "demo" with its root stream "demo" and the child
  // stream "demo_dev", put into a store that holds no repository yet; a
  // store with repositories is left as it is. True when it seeded.
  bool SeedDemo();
  int RepositoryCount() const;
  // Stream names of a repository, parents before children.
  std::vector<std::string> StreamNames(const std::string& repository) const;

  // Adds the user or replaces the one of that name.
  void PutUser(const TUser& user);
  std::optional<TUser> FindUser(const std::string& name) const;

private:
  void Execute(const char* sql);
  void CreateSchema();
  // Runs one statement with text and integer parameters bound in order;
  // returns the new row's id.
  long long Insert(const char* sql, const std::vector<std::string>& texts, const std::vector<long long>& numbers);

  sqlite3* m_db = nullptr;
};

}  // namespace KOLVEX::SRV
